/*
 * Picks clips for a pet state, at random or by place in the list. The pickers go through Clips,
 * which turns both a missing state and an empty list into null, so they can index without a
 * further check.
 */
#include "pets/companion/pet_animation_set.h"

#include "platform/random.h"

const char* PetStateName(PetState state) {
    static constexpr const char* kNames[kPetStateCount] = {"Idle",    "Running",   "Falling", "Sliding",
                                                           "Jumping", "Celebrate", "Eat"};
    const auto i = static_cast<int32_t>(state);
    return i >= 0 && i < kPetStateCount ? kNames[i] : "?";
}

const std::vector<PetClip>* PetAnimationSet::Clips(PetState state) const {
    const auto it = AllcharacterStateToAnimation.find(state);
    return it == AllcharacterStateToAnimation.end() || it->second.empty() ? nullptr : &it->second;
}

PetClip PetAnimationSet::GetAnimationState(PetState state) const {
    const auto* clips = Clips(state);
    if (!clips) return nullptr;
    // The size is passed as the upper bound, which relies on Range leaving that bound out.
    return (*clips)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips->size())))];
}

PetClip PetAnimationSet::GetFirstAnimationState(PetState state) const {
    const auto* clips = Clips(state);
    return clips ? clips->front() : nullptr;
}

PetClip PetAnimationSet::GetAnimationStateExceptFirstOne(PetState state) const {
    const auto* clips = Clips(state);
    if (!clips) return nullptr;
    if (clips->size() == 1) return clips->front();
    // Three clips give index 1 or 2. A single clip is returned above, since Range(1, 1) would hold
    // no index.
    return (*clips)[static_cast<size_t>(engine::Random::Range(1, static_cast<int>(clips->size())))];
}

PetClip PetAnimationSet::GetLastAnimationState(PetState state) const {
    const auto* clips = Clips(state);
    return clips ? clips->back() : nullptr;
}
