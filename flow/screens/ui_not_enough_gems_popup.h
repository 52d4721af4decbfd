#pragma once
// The answer to a revive the gems do not cover: a big gem, no words, gone after a tap or two
// seconds. When it goes, the revive offer's ring starts again.
#include "foundation/game_event.h"
#include "ui/ui_view.h"

class UINotEnoughGemsPopup : public Trevik::UI::UIPopup {
public:
    static constexpr double kSeconds = 2;
    GameEvent* dismissed = nullptr;

    void Awake() override;
    void OnBackButton() override { CloseSoon(); }
    void ClosingCompleted() override;

private:
    engine::Task CloseLater();
};
