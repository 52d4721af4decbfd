#pragma once
// Identity assets of the runner's actions (move left, move right, jump, slide). Two actions are
// the same action only when they are the same object; the name is for logs and traces.
#include <string>

class ActionType {
public:
    explicit ActionType(std::string assetName = "") : name(std::move(assetName)) {}
    ActionType(const ActionType&) = delete;
    ActionType& operator=(const ActionType&) = delete;

    std::string name;
};

/// The name for logs; "none" when there is no action.
inline std::string NameOf(const ActionType* action) {
    return action ? action->name : std::string("none");
}
