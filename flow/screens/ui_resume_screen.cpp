/*
 * Turns the shared resume timer into a wheel, a number and tick sounds, then raises one event at
 * zero; it never changes the timer itself.
 */
#include "flow/screens/ui_resume_screen.h"

#include <algorithm>

#include "flow/screens/screen_effects.h"
#include "foundation/shared_assets.h"
#include "ui/number_format.h"

void UIResumeScreen::Awake() {
    counter = Label("counter");
    countDownWheel = Element("countDownWheel");
    if (!ShowMainScreenEvent) ShowMainScreenEvent = &SharedAssets::Event(SharedNames::ShowMainScreenEvent);
    if (!resumeTimer) resumeTimer = &SharedAssets::Float(SharedNames::ResumeTimer);
}

void UIResumeScreen::Update() {
    if (done_ || !resumeTimer) return;
    const float v = resumeTimer->RuntimeValue;
    if (v > 0) {
        if (countDownWheel) countDownWheel->fill = v / kSeconds;
        // One tick per whole second: at 3 it shows 3 and the threshold drops to 2, then a reading
        // of 1.98 shows 2.
        if (v <= nextTick_) {
            if (counter)
                counter->SetNumber(Trevik::UI::RoundHalfEven(std::max(v, 0.0f)), Trevik::UI::NumberStyle::F0);
            screen_effects::PlaySound(soundEffect);
            nextTick_ -= 1;
        }
        return;
    }
    // Latched so that later frames, which still read 0, do not raise the event again.
    done_ = true;
    if (counter) counter->SetNumber(0, Trevik::UI::NumberStyle::F0);
    if (countDownWheel) countDownWheel->fill = 0;
    screen_effects::PlaySound(soundEffect);
    screen_effects::Raise(ShowMainScreenEvent);
}
