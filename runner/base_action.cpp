/*
 * Gives actions without their own Process an error instead of motion.
 */
#include "runner/base_action.h"

#include "foundation/logger.h"

engine::Task BaseAction::Process(InfiniteRunnerCharacterController&) {
    Logger::LogError("BaseAction has no motion of its own");
    return engine::Task();
}
