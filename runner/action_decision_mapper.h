#pragma once
// Turns swipe events into the pending action decision, unless input is locked or the action is
// restricted (tutorials and scripted segments restrict actions for a while).
#include <vector>

#include "foundation/shared_variables.h"
#include "platform/scene.h"
#include "runner/action_decision.h"
#include "runner/action_type.h"

class ActionDecisionMapper : public engine::Component {
public:
    ActionDecision* actionDecision = nullptr;
    /// False blocks all input (InputHandler::LockInputs).
    BoolVariable* characterControllsEnabled = nullptr;
    std::vector<const ActionType*> RestrictedActions;

    /// Answers a swipe event: the action becomes the pending decision.
    void MapAction(const ActionType* action);
    void AddRestriction(const ActionType* action);
    void RemoveRestriction(const ActionType* action);
};
