/*
 * Takes a life for each hit that is not shielded and tells the listener when none is left. The
 * listener is dropped before it is called, so further hits stay silent until Initilise supplies a
 * new one.
 */
#include "flow/game_rule.h"

void BaseGameRule::Initilise(std::function<void()> metEndConditionListener) {
    metEndCondition = std::move(metEndConditionListener);
}

void BaseGameRule::NotifyConditionMet() {
    if (!metEndCondition) return;
    auto listener = std::move(metEndCondition);
    metEndCondition = nullptr;  // forget first: the listener may re-arm the rule
    listener();
}

void StandardGameRule::Initilise(std::function<void()> metEndConditionListener) {
    BaseGameRule::Initilise(std::move(metEndConditionListener));
    currentLive = maxLive;
}

void StandardGameRule::LiveLost() {
    if (avoidCollision && avoidCollision->RuntimeValue()) return;
    currentLive -= 1;
    if (currentLive <= 0) NotifyConditionMet();
}
