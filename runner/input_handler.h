#pragma once
// Locks and unlocks the runner's input path. Locking does not stop swipe detection; it makes the
// decision mapper drop the decisions.
//   LockInputs   <- the run is lost, scripted sequences
//   UnLockInputs <- the run starts or resumes
#include "foundation/shared_variables.h"
#include "platform/scene.h"

namespace Trevik::Input::Swipe {

class InputHandler : public engine::Component {
public:
    BoolVariable* characterControllsEnabled = nullptr;

    void LockInputs() {
        if (characterControllsEnabled) characterControllsEnabled->SetRuntimeValue(false);
    }
    void UnLockInputs() {
        if (characterControllsEnabled) characterControllsEnabled->SetRuntimeValue(true);
    }
};

}  // namespace Trevik::Input::Swipe
