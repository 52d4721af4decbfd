#pragma once
// Collects the transitions under a view and plays them: the opening ones as soon as the view is
// built, the closing ones when the view closes (the view waits until the last has finished).
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/shared_variables.h"
#include "platform/scene.h"
#include "platform/tasks.h"

namespace Trevik::UI {

class UITransitionBase;

/// Shows one of two arrows by a shared direction (tab changes slide left or right).
class ScreenTranitionDirection : public engine::Component {
public:
    BoolVariable* option = nullptr;
    engine::GameObject* rightToLeft = nullptr;
    engine::GameObject* leftToRight = nullptr;
    /// leftToRight while the option is true, rightToLeft while it is false.
    void UpdateDirection();
};

class UITransitionManager : public engine::Component {
public:
    std::vector<UITransitionBase*> transitions;
    /// Told when every closing transition has finished.
    std::function<void()> OnAllCloseFinished;

    /// Collects the transitions below and plays forward each opening one whose element is active.
    void Awake() override;
    /// Plays every closing transition whose element is active and ends, a frame at least after
    /// starting, once all of them have finished (the closing view awaits it).
    engine::Task StartCloseTransition();

private:
    uint64_t closeRound_ = 0;  // the latest close
    int closeFinished_ = 0;    // its transitions finished so far
};

}  // namespace Trevik::UI
