#pragma once
// A pet's moods and the clips that show them. Every pet model plays one set: a list of clips per
// state, chosen at random where a state has several (Idle mostly plays its first clip).
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/animation.h"

enum class PetState : int32_t {
    Idle = 0,
    Running = 1,
    Falling = 2,
    Sliding = 3,
    Jumping = 4,
    Celebrate = 5,
    Eat = 6,
};
inline constexpr int32_t kPetStateCount = 7;

/// "Idle", "Running", ... (the names content files and traces use); "?" beyond Eat.
const char* PetStateName(PetState state);

using PetClip = std::shared_ptr<const engine::AnimationClip>;

struct PetAnimationSet {
    std::map<PetState, std::vector<PetClip>> AllcharacterStateToAnimation;

    /// Any of the state's clips; null when it has none.
    PetClip GetAnimationState(PetState state) const;
    /// The state's first clip, or null.
    PetClip GetFirstAnimationState(PetState state) const;
    /// One of the clips after the first; the only clip when there is one; null when there is none.
    PetClip GetAnimationStateExceptFirstOne(PetState state) const;
    /// The state's last clip, or null.
    PetClip GetLastAnimationState(PetState state) const;

private:
    const std::vector<PetClip>* Clips(PetState state) const;
};
