#pragma once
// The one pending decision between the input and the character controller. Only one decision
// waits at a time: a later swipe replaces an earlier one.
#include "runner/action_type.h"

class ActionDecision {
public:
    const ActionType* ActionToDo = nullptr;

    /// Read and clear.
    const ActionType* ConsumeAction() {
        const ActionType* a = ActionToDo;
        ActionToDo = nullptr;
        return a;
    }
    /// A decision is a run-time value only: loading or saving the asset clears it.
    void OnAfterLoad() { ActionToDo = nullptr; }
};
