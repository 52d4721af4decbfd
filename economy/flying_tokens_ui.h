#pragma once
// The token fly-in on the screen that shows the pet-token bar: icons fly from where the tokens
// were won and the bar fills step by step from the balance before the grant.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "economy/reward_icon_flight.h"
#include "platform/scene.h"
#include "platform/ui.h"

class FlyingTokensUI : public engine::Component {
public:
    engine::UiElement* spawnPoint = nullptr;
    engine::Vec2 tokenOriginalPos{0, 0};
    /// Where the icons land (the token bar's icon).
    engine::UiElement* counterIcon = nullptr;
    /// The flying-icon pool (one icon is never used).
    std::vector<engine::UiElement*> tokenIcons;
    IconFlightSettings flight;
    /// Sets the pet-token bar to a token count.
    std::function<void(int32_t tokens)> setTokenBar;
    std::string spawnSound, counterSound, finalSound;

    /// Shows a grant of `grantedTokens` flying in (the balance already holds them).
    void StartFlyingTokenSequence(int32_t grantedTokens);
    bool IsFlying();

private:
    engine::Task RunItemAnimationSequence(int32_t grantedTokens);
    void StopFlying();

    engine::TaskHandle sequence_;
    std::vector<engine::TaskHandle> flights_;
};
