#pragma once
// The on-screen timer of the running power-up: a badge for the kind and a bar covering the time
// already used. Hidden until set up; when the power-up's time reads exactly 0 it reports the
// time-out and hides itself.
#include <optional>

#include "platform/scene.h"
#include "platform/ui.h"
#include "run_objects/pick_ups/pick_up_info.h"
#include "run_objects/power_ups/power_up_look_up.h"

class GameEvent;

class PowerUpTimer : public engine::Component {
public:
    engine::UiElement* fillTimer = nullptr;
    engine::UiElement* iconImage = nullptr;
    /// The bar's track, drawn in the kind's colour under the fill (optional).
    engine::UiElement* fillTrack = nullptr;
    /// The whole bar; the fill covers fill * width of it from the right end.
    engine::UiRect fillArea;
    /// Kept by value: the table it came from may change later.
    std::optional<PickUpInfo> pickUpInfo;
    GameEvent* powerUpTimedOutEvent = nullptr;

    void Awake() override;
    void Update() override;

    void Setup(const PickUpInfo& info, GameEvent* timedOut, const PowerUpIcon& sprite);
    /// Fraction of the bar covered, 0..1.
    void SetFill(float fill);
    float fill() const { return fill_; }

private:
    void ShowBadgePicture(int icon);
    float fill_ = 0;
    engine::GameObject* badgePicture_ = nullptr;
};
