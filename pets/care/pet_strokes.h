#pragma once
// Strokes on the pet screen: the pet reacts to touches on its petting parts. The first touch of a
// part only marks it as seen; each later touch of it counts a stroke, once, until the marks are
// reset (the finger left the pet). A part left untouched for a second is forgotten; one under a
// resting finger is kept, so that resting strokes once however long it lasts.
#include <cstdint>
#include <string>
#include <vector>

class PetStrokes {
public:
    static constexpr int32_t swipeAmount = 1;
    static constexpr float forgetSeconds = 1.0f;

    /// A touch on the part named `boneName`: true when it counts as a stroke.
    bool BoneTouched(const std::string& boneName);
    /// The finger is off the pet: every part may be stroked again.
    void ResetTouches();
    /// Time passes: parts left untouched for a second are forgotten.
    void Advance(float seconds);

    size_t parts() const { return touchCounter.size(); }

private:
    struct TouchCounterInfo {
        std::string name;
        float timer = 0;
        bool touched = false;
        int32_t count = 0;
    };
    std::vector<TouchCounterInfo> touchCounter;
};
