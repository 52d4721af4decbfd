/*
 * Keeps a small list of recently touched parts and decides which touches count as strokes.
 */
#include "pets/care/pet_strokes.h"

#include <algorithm>

bool PetStrokes::BoneTouched(const std::string& boneName) {
    const auto it = std::find_if(touchCounter.begin(), touchCounter.end(),
                                 [&](const TouchCounterInfo& c) { return c.name == boneName; });
    if (it == touchCounter.end()) {
        // Touched stays false here, so the very next call for this part can already count.
        touchCounter.push_back({boneName, 0, false, 0});
        return false;
    }
    if (it->touched) return false;
    // From here until ResetTouches further touches are ignored and Advance leaves the timer at
    // zero.
    it->timer = 0;
    it->touched = true;
    if (++it->count < swipeAmount) return false;
    it->count = 0;
    return true;
}

void PetStrokes::ResetTouches() {
    for (TouchCounterInfo& c : touchCounter) c.touched = false;
}

void PetStrokes::Advance(float seconds) {
    // A part under a resting finger is not forgotten, so that resting strokes once.
    for (TouchCounterInfo& c : touchCounter)
        if (!c.touched) c.timer += seconds;
    std::erase_if(touchCounter, [](const TouchCounterInfo& c) { return c.timer >= forgetSeconds; });
}
