#pragma once
// The trigger pieces of a portal: `EnterPortal` on the approach area before the portal and
// `Portal` at its mouth. Each fires once, the first time anything enters it.
#include <functional>
#include <vector>

#include "platform/physics.h"
#include "platform/scene.h"

class OnceTrigger : public engine::Component {
public:
    std::vector<std::function<void()>> OnTriggered;
    bool activated = false;

    void OnTriggerEnter(engine::Collider&) override { Fire(); }
    void Fire() {
        if (activated) return;
        activated = true;
        for (const auto& response : OnTriggered)
            if (response) response();
    }
};

class Portal : public OnceTrigger {};
class EnterPortal : public OnceTrigger {};
