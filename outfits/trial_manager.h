#pragma once
// The outfit trial's run counters in the game scene. Nothing offers a trial yet; the counters
// still count, so that the offer finds them right when it comes.
//
// Bindings: RunStarted <- the run-start event.
#include "platform/scene.h"

class TrialManager : public engine::Component {
public:
    /// Runs counted before the counter starts again.
    static constexpr int32_t kRunsBeforeOffer = 30;

    void Start() override { CheckPopupConditions(); }
    /// At scene start: after 30 counted runs the counter returns to 0.
    void CheckPopupConditions();
    /// A run starts: one run less in the trial; counted towards an offer while no trial runs.
    void RunStarted();
};
