/*
 * Runs a countdown that a new flash restarts and that drives the overlay's alpha.
 */
#include "app/scenes/screen_flash.h"

#include <algorithm>

#include "platform/time.h"

void ScreenFlash::Flash() {
    left_ = kSeconds;
    if (!overlay) return;
    overlay->alpha = kPeakAlpha;
    overlay->gameObject()->SetActive(true);
}

void ScreenFlash::Update() {
    if (left_ <= 0 || !overlay) return;
    // The clamp lands on exactly 0, which the hiding test below relies on.
    left_ = std::max(0.0f, left_ - engine::Time::unscaledDeltaTime());
    // Linear: with 0.15 s left, 0.6 * 0.15 / 0.3 = 0.3.
    overlay->alpha = kPeakAlpha * left_ / kSeconds;
    if (left_ == 0) overlay->gameObject()->SetActive(false);
}
