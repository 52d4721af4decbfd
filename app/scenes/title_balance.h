#pragma once
// The title's balances: the player's gems and pet tokens in two pills at the top. They read the
// store when they come to life and again whenever the reveal has counted gems (hardCurrencyAdded)
// or tokens (tokensAdded), so a reward claimed on the title shows in them as soon as it is counted.
#include "platform/scene.h"

namespace Trevik::UI {
class UILabel;
}

class TitleBalances : public engine::Component {
public:
    Trevik::UI::UILabel* gems = nullptr;
    Trevik::UI::UILabel* tokens = nullptr;

    void Start() override { Refresh(); }
    void Refresh();
};

/// Builds both pills under `parent` and binds their refresh to the reveal's events.
TitleBalances* BuildTitleBalances(engine::Scene& scene, engine::Transform* parent);
