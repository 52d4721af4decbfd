#pragma once
// A brief white flash over the whole run screen (the shield clearing the track ahead). It fades
// on real time, so a pause straight after it does not leave the screen white.
#include "platform/scene.h"
#include "platform/ui.h"

class ScreenFlash : public engine::Component {
public:
    static constexpr float kPeakAlpha = 0.6f;
    static constexpr float kSeconds = 0.3f;

    /// The full-screen white element, built hidden; shown only while a flash runs.
    engine::UiElement* overlay = nullptr;

    void Update() override;
    void Flash();
    bool flashing() const { return left_ > 0; }

private:
    float left_ = 0;
};
