/*
 * Maps animation states to names and back through one table, so both directions agree; a new state
 * needs a row in it.
 */
#include "runner/runner_animation_state.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<RunnerAnimationState, const char*>, 7> kNames{{
    {RunnerAnimationState::Running, "Running"},
    {RunnerAnimationState::Falling, "Falling"},
    {RunnerAnimationState::JumpingSpin, "JumpingSpin"},
    {RunnerAnimationState::JumpingAll, "JumpingAll"},
    {RunnerAnimationState::SlideJump, "SlideJump"},
    {RunnerAnimationState::Sliding, "Sliding"},
    {RunnerAnimationState::Landing, "Landing"},
}};
}  // namespace

const char* RunnerAnimationStateName(RunnerAnimationState state) {
    for (const auto& [s, name] : kNames)
        if (s == state) return name;
    // A state without a row gets the running name rather than null, so the result can be used as a
    // string without a test.
    return "Running";
}

std::optional<RunnerAnimationState> RunnerAnimationStateFromName(std::string_view name) {
    for (const auto& [s, n] : kNames)
        if (name == n) return s;
    return std::nullopt;
}
