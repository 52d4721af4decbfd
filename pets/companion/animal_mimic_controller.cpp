/*
 * Turns a pet's state into animation. Beside a runner, Update reads the character's state each
 * frame and starts a task that passes it to ChangeState after the delay; elsewhere callers use
 * ChangeState directly. ChangeState drops repeats, tells the observers, then picks the idle,
 * celebration or move playback. Idle and celebration carry on by themselves through callbacks at
 * the end of their clips.
 */
#include "pets/companion/animal_mimic_controller.h"

#include <utility>
#include <vector>

#include "platform/random.h"
#include "platform/time.h"
#include "runner/infinite_runner_character_controller.h"

namespace {
struct StateObservers {
    int next = 1;
    std::vector<std::pair<int, std::function<void(const std::string&, PetState)>>> list;
};
StateObservers& Observers() {
    // One list shared by every controller, built on first use; ids count up from 1 and are not
    // reused.
    static StateObservers observers;
    return observers;
}
}  // namespace

int AnimalMimicController::AddStateObserver(std::function<void(const std::string&, PetState)> observer) {
    auto& o = Observers();
    o.list.emplace_back(o.next, std::move(observer));
    return o.next++;
}

void AnimalMimicController::RemoveStateObserver(int id) {
    auto& list = Observers().list;
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void AnimalMimicController::Setup(const InfiniteRunnerCharacterController* player,
                                  const MimicControllerSettings& mimic) {
    characterController = player;
    mimicSettings = mimic;
}

void AnimalMimicController::Start() {
    // The state is already Idle by default, but firstAnimation is still false, so this call gets
    // through and starts the first clip.
    ChangeState(PetState::Idle);
}

void AnimalMimicController::Update() {
    if (!characterController) return;
    PetState wanted;
    if (!WantedState(wanted)) return;
    if (engine::Time::deltaTime() <= 0) return;
    // Each frame has its own task, so short-lived states are replayed too. With a delay of 0.2
    // seconds at 60 frames a second, about 12 are waiting at once.
    tasks().Start(ChangeStateLater(wanted));
}

bool AnimalMimicController::WantedState(PetState& wanted) const {
    const auto& state = characterController->State();
    if (!state.OccupiedActions.empty()) {
        // The latest action decides. One without a mapping leaves the pet in its present state and
        // does not fall back to the ground and air rules below.
        const auto it = actionToCharacterState.find(state.OccupiedActions.back());
        if (it == actionToCharacterState.end()) return false;
        wanted = it->second;
        return true;
    }
    if (!state.IsAlive)
        wanted = PetState::Idle;
    else if (state.IsGround)
        wanted = state.IsRunning ? PetState::Running : PetState::Idle;
    else
        wanted = PetState::Falling;
    return true;
}

engine::Task AnimalMimicController::ChangeStateLater(PetState wanted) {
    co_await engine::WaitSeconds(mimicSettings.delay);
    ChangeState(wanted);
}

void AnimalMimicController::ChangeState(PetState newState) {
    // The delayed tasks ask for the same state frame after frame; without this check a run would
    // restart its clip each time.
    if (newState == currentState && firstAnimation) return;
    currentState = newState;
    firstAnimation = true;
    // Loops over a copy, so an observer may add or remove observers while being told.
    for (const auto& [id, observer] : std::vector(Observers().list)) observer(traceName, newState);
    const auto value = static_cast<int32_t>(newState);
    // The state is recorded and announced even when no animation can be played for it.
    if (!currentAnimationSet || value < 0 || value > static_cast<int32_t>(PetState::Eat)) return;
    switch (newState) {
        case PetState::Idle:
            PlayIdle();
            break;
        case PetState::Celebrate:
            PlayCelebrate();
            break;
        default:
            PlayMove(currentAnimationSet->GetAnimationState(newState));
    }
}

engine::AnimationPlayback AnimalMimicController::PlayFromStart(const PetClip& clip,
                                                               std::function<void()> onEnd) {
    if (!clip || !animationPlayer) return {};
    currentClip = clip;
    currentPlayback = animationPlayer->Play(clip, 0, std::move(onEnd));
    return currentPlayback;
}

void AnimalMimicController::PlayIdle() {
    // Also reached from the end of an idle clip, when the state may have moved on; then the loop
    // stops here.
    if (currentState != PetState::Idle || !currentAnimationSet) return;
    // About four loops in five use the first clip.
    const PetClip clip = engine::Random::value() < 0.8f
                             ? currentAnimationSet->GetFirstAnimationState(PetState::Idle)
                             : currentAnimationSet->GetAnimationStateExceptFirstOne(PetState::Idle);
    PlayFromStart(clip, [this] { PlayIdle(); });
}

void AnimalMimicController::PlayCelebrate() {
    const PetClip clip =
        currentAnimationSet ? currentAnimationSet->GetFirstAnimationState(PetState::Celebrate) : nullptr;
    if (!clip || !animationPlayer) {
        // The state is Celebrate when ChangeState leads here, so the change to Idle is not dropped
        // as a repeat.
        ChangeState(PetState::Idle);
        return;
    }
    PlayFromStart(clip, [this] { ChangeState(PetState::Idle); });
}

engine::AnimationPlayback AnimalMimicController::PlayMove(const PetClip& clip) {
    if (!clip || !animationPlayer) return {};
    // A clip replaced at 0.4 of its cycle hands 0.4 to the new one; with nothing playing the move
    // starts at 0.
    const float at =
        animationPlayer->IsPlaying(currentPlayback) ? animationPlayer->NormalizedTime(currentPlayback) : 0;
    currentClip = clip;
    currentPlayback = animationPlayer->Play(clip, at);
    return currentPlayback;
}
