#pragma once
// The pet meter on the in-run screen: a bar that fills with the tokens towards the next pet,
// bouncing its icon and flashing with each change; when full, the icon becomes the carrier. The
// icon shows the bonus pet when the worn outfit boosts tokens. Its animations run on real time,
// so they play while the game is paused.
//
// Bindings: SetTokenFillBar <- petTokenMeterUpdated; SetupPetIcon <- the worn outfit changing.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

/// Where the bar stands for `amount` tokens towards a pet costing `cost`.
struct PetMeterFill {
    /// The bars' fill, from 0.03 (empty) to 0.97 (full).
    float fill = 0.03f;
    /// The meter is full: the carrier shows instead of the pet.
    bool full = false;
};
PetMeterFill MeterFillFor(int32_t cost, int32_t amount);

class PetUITokenBar : public engine::Component {
public:
    static constexpr float cutOff = 0.03f;

    /// The pick-up kind whose outfit bonus shows the bonus pet.
    std::string bonusTokenType = "token";
    /// The pick-up kinds the worn outfit boosts (its outfit row's list, read in place), or null.
    std::function<const std::vector<std::string>*()> wornOutfitBonuses;
    /// Tokens collected and the next pet's cost.
    std::function<int32_t()> tokens;
    std::function<int32_t()> cost;

    /// The fill bars: their width is the fill times `barWidth`.
    engine::UiElement* tokenFillBar = nullptr;
    engine::UiElement* flashBar = nullptr;
    float barWidth = 0;
    engine::UiElement* petIcon = nullptr;
    engine::UiElement* bonusPetIcon = nullptr;
    engine::UiElement* carrier = nullptr;
    engine::UiElement* currentPetIcon = nullptr;
    /// Shown while the meter is full (optional).
    engine::GameObject* fullText = nullptr;

    void Start() override;
    void SetupPetIcon();
    void SetTokenFillBar();
    void ManuelTokenFillAmount(int32_t amount);
    void Bounce();
    void FlashBar();

    PetMeterFill shown() const { return shown_; }

private:
    void Show(engine::UiElement* icon, bool on);
    PetMeterFill shown_;
};
