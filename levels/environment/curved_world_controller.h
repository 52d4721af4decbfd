#pragma once
// The gentle sway of the whole track: swings the world bend's sideways amount from side to side,
// each swing after a random pause, over a random time, with a random easing. The swings are a
// task of this component and stop with it; the track is straight again once it goes.
#include "levels/environment/curved_world_values.h"
#include "platform/render.h"
#include "platform/scene.h"

class CurvedWorld_TrevikController : public engine::Component {
public:
    CurvedWorldValues curveValues_X;
    /// The current swing's target, time, pause and easing.
    float desiredCurveX = 0;
    float desiredDurationX = 0;
    float desiredDelayX = 0;
    engine::Ease desiredEaseX = engine::Ease::Linear;
    /// Where the bend starts growing (the node holding the game camera); may be null.
    engine::Transform* pivot = nullptr;
    /// The bend facility this controller drives (the frame's environment by default).
    engine::WorldBend* bend = nullptr;

    void Start() override { StartCurve(); }
    void LateUpdate() override;
    void OnDestroy() override;

    void StartCurve();
    float CurrentAmount() const;

private:
    engine::WorldBend& Bend() const;
    engine::Task Swing();
    engine::TaskHandle swing_;
};
