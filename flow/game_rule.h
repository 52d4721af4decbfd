#pragma once
// The rule that decides when a run is lost. The standard rule counts lives; hits while the
// avoid-collision switch is on (the shield) cost nothing.
#include <functional>

#include "foundation/shared_variables.h"
#include "platform/scene.h"

class BaseGameRule : public engine::Component {
public:
    /// Store the listener that hears the end condition (reported at most once per Initilise).
    virtual void Initilise(std::function<void()> metEndConditionListener);
    virtual void NotifyConditionMet();

protected:
    std::function<void()> metEndCondition;
};

class StandardGameRule : public BaseGameRule {
public:
    int32_t currentLive = 0;
    int32_t maxLive = 1;
    BoolVariable* avoidCollision = nullptr;

    void Initilise(std::function<void()> metEndConditionListener) override;
    /// Answers the runner's hard hit.
    void LiveLost();
};
