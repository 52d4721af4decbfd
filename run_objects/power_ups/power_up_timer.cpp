#include "run_objects/power_ups/power_up_timer.h"

#include <algorithm>

#include "foundation/game_event.h"
#include "foundation/shared_variables.h"
#include "ui/ui_icons.h"

void PowerUpTimer::Awake() {
    // An object first woken by being shown has already been set up and must stay visible.
    if (!pickUpInfo) gameObject()->SetActive(false);
}

void PowerUpTimer::Update() {
    if (!pickUpInfo || !pickUpInfo->pickUpTimer) return;
    const float left = pickUpInfo->pickUpTimer->RuntimeValue;
    SetFill(1 - left);
    if (left == 0) {
        if (powerUpTimedOutEvent) powerUpTimedOutEvent->Raise();
        gameObject()->SetActive(false);
    }
}

void PowerUpTimer::Setup(const PickUpInfo& info, GameEvent* timedOut, const PowerUpIcon& sprite) {
    pickUpInfo = info;
    powerUpTimedOutEvent = timedOut;
    if (iconImage) {
        iconImage->color = sprite.color;
        // The kind's picture fills its badge; the short label stands in only without one.
        iconImage->text = sprite.icon < 0 ? sprite.label : "";
        ShowBadgePicture(sprite.icon);
    }
    if (fillTrack) fillTrack->color = sprite.color;
    if (fillTimer) {
        // The used part: the kind's colour, darkened and see-through over the track.
        const engine::Color& c = sprite.color;
        fillTimer->color = engine::Color(c.r * 0.35f, c.g * 0.35f, c.b * 0.35f, 0.8f);
    }
    SetFill(info.pickUpTimer ? 1 - info.pickUpTimer->RuntimeValue : 0);
}

void PowerUpTimer::ShowBadgePicture(int icon) {
    if (badgePicture_) engine::Destroy(badgePicture_);
    badgePicture_ = nullptr;
    if (icon < 0) return;
    // A square picture centred on the pill, clear of its rounded ends.
    const engine::UiRect& badge = iconImage->rect;
    const float size = badge.h * 0.84f;
    badgePicture_ = Trevik::UI::BuildIcon(*gameObject()->scene(), iconImage->transform(), icon,
                                          {(badge.w - size) * 0.5f, (badge.h - size) * 0.5f, size, size},
                                          iconImage->sortOrder + 1);
}

void PowerUpTimer::SetFill(float fill) {
    fill_ = std::clamp(fill, 0.0f, 1.0f);
    if (!fillTimer) return;
    const float used = fillArea.w * fill_;
    fillTimer->rect = {fillArea.x + fillArea.w - used, fillArea.y, used, fillArea.h};
}
