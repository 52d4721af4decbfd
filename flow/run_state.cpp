/*
 * Holds one process-wide run state, None until first set, and turns states into text.
 */
#include "flow/run_state.h"

namespace {
RunState g_runState = RunState::None;
}  // namespace

RunState CurrentRunState() {
    return g_runState;
}

void SetRunState(RunState state) {
    g_runState = state;
}

const char* RunStateName(RunState state) {
    switch (state) {
        case RunState::None:
            return "none";
        case RunState::Running:
            return "running";
        case RunState::Paused:
            return "paused";
        case RunState::Ended:
            return "ended";
    }
    // Reached only by a value outside the four enumerators, such as a cast number.
    return "none";
}

const char* RunStateName() {
    return RunStateName(g_runState);
}
