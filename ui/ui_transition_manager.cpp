#include "ui/ui_transition_manager.h"

#include "ui/ui_transition.h"

namespace Trevik::UI {

void ScreenTranitionDirection::UpdateDirection() {
    const bool leftward = option && option->RuntimeValue();
    if (leftToRight) leftToRight->SetActive(leftward);
    if (rightToLeft) rightToLeft->SetActive(!leftward);
}

void UITransitionManager::Awake() {
    transitions.clear();
    gameObject()->GetComponentsInChildren(transitions);
    for (UITransitionBase* t : transitions)
        if (!t->outTransition && t->gameObject()->activeInHierarchy()) t->Transition(true);
}

engine::Task UITransitionManager::StartCloseTransition() {
    if (auto* direction = gameObject()->GetComponentInChildren<ScreenTranitionDirection>())
        direction->UpdateDirection();
    // Each close is a round of its own: a transition finishing for an earlier round (whose wait was
    // stopped or replaced) does not count towards this one. The callbacks hold only this manager
    // and the round, small enough to be kept without the heap; the transitions sit below the
    // manager, so they go before it does.
    const uint64_t round = ++closeRound_;
    closeFinished_ = 0;
    int started = 0;
    for (UITransitionBase* t : transitions) {
        if (!t->outTransition || !t->gameObject()->activeInHierarchy()) continue;
        ++started;
        t->OnTransitionFinished = [this, round] {
            if (round == closeRound_) ++closeFinished_;
        };
        t->Transition(true);
    }
    do {
        co_await engine::NextFrame();
    } while (round != closeRound_ || closeFinished_ < started);
    if (OnAllCloseFinished) OnAllCloseFinished();
}

}  // namespace Trevik::UI
