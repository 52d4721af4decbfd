#pragma once
// The character's animation states that scripted passages ask for while they move the runner or
// its substitute (the character's own animation leaves it alone while `isManuel` is set).
#include <optional>
#include <string_view>

enum class RunnerAnimationState { Running, Falling, JumpingSpin, JumpingAll, SlideJump, Sliding, Landing };

const char* RunnerAnimationStateName(RunnerAnimationState state);
/// The state of exactly that name, or nothing.
std::optional<RunnerAnimationState> RunnerAnimationStateFromName(std::string_view name);
