/*
 * Gates each action on the input switch and a restriction list before storing it as the pending
 * decision. Actions are compared by address, not by name.
 */
#include "runner/action_decision_mapper.h"

#include <algorithm>

#include "foundation/logger.h"

void ActionDecisionMapper::MapAction(const ActionType* action) {
    if (!actionDecision || !action) return;
    // A missing switch blocks input just as a false one does.
    if (!characterControllsEnabled || !characterControllsEnabled->RuntimeValue()) return;
    if (std::find(RestrictedActions.begin(), RestrictedActions.end(), action) != RestrictedActions.end())
        return;
    actionDecision->ActionToDo = action;
}

void ActionDecisionMapper::AddRestriction(const ActionType* action) {
    // Each action is listed once, so a single removal lifts the restriction however often it was
    // added.
    if (std::find(RestrictedActions.begin(), RestrictedActions.end(), action) != RestrictedActions.end()) {
        Logger::LogWarning("Action " + NameOf(action) + " is already restricted");
        return;
    }
    RestrictedActions.push_back(action);
}

void ActionDecisionMapper::RemoveRestriction(const ActionType* action) {
    auto it = std::find(RestrictedActions.begin(), RestrictedActions.end(), action);
    if (it == RestrictedActions.end()) {
        Logger::LogWarning("Action " + NameOf(action) + " is not yet registered as restricted action");
        return;
    }
    RestrictedActions.erase(it);
}
