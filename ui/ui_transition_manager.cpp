#include "ui/ui_transition_manager.h"

#include <memory>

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
    // Shared with the transitions' callbacks, which may outlive this wait.
    auto finished = std::make_shared<int>(0);
    int started = 0;
    for (UITransitionBase* t : transitions) {
        if (!t->outTransition || !t->gameObject()->activeInHierarchy()) continue;
        ++started;
        t->OnTransitionFinished = [finished] { ++*finished; };
        t->Transition(true);
    }
    do {
        co_await engine::NextFrame();
    } while (*finished < started);
    if (OnAllCloseFinished) OnAllCloseFinished();
}

}  // namespace Trevik::UI
