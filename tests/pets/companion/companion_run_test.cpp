// The companion beside a character: it keeps level along the track, follows a lane change a
// delay later, mirrors the character's actions as pet states a delay later, and its clips play as
// each state asks (idle loops afresh, a celebration ends in idle, moves keep their step). The
// character here is a bare controller whose place and state the test sets frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pets/companion/animal_mimic_controller.h"
#include "pets/companion/companion_content.h"
#include "pets/companion/runner_pet_manager.h"
#include "pets/pet_data.h"
#include "pets/pet_local_data.h"
#include "platform/log.h"
#include "platform/time.h"
#include "runner/infinite_runner_character_controller.h"
#include "support/engine_fixture.h"

namespace {

// A clip of `seconds` that nods the body.
PetClip Clip(const std::string& name, float seconds, bool loop) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = seconds;
    clip->loop = loop;
    clip->tracks.push_back(
        {"body", engine::AnimatedProperty::Position, {{0, {0, 0, 0}}, {seconds, {0, 0.2f, 0}}}});
    return clip;
}

class CompanionRunTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::Register("CompanionTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("CompanionTest");
        scene = engine::SceneManager::GetActiveScene();
        character = scene->CreateObject("Runner")->AddComponent<InfiniteRunnerCharacterController>();
        auto& state = character->State();
        state.IsGround = true;
        state.IsAlive = true;
        PetDataVariations pet;
        pet.petID = 7;
        pet.petPrefabAsset.parts = {{"sphere", {0.6f, 0.6f, 0.6f}, {0, 0.3f, 0}, {}},
                                    {"sphere", {0.4f, 0.4f, 0.4f}, {0, 0.7f, 0.3f}, {}}};
        pets._allPetDataVariations.push_back(pet);
        pets.PrepareLists();
        companion.rigs.push_back({7, {1}});
        for (int32_t s = 0; s < kPetStateCount; ++s)
            companion.animations.AllcharacterStateToAnimation[static_cast<PetState>(s)] = {
                Clip("loop" + std::to_string(s), 0.5f, true)};
        companion.animations.AllcharacterStateToAnimation[PetState::Idle] = {Clip("idle", 0.25f, false)};
        companion.animations.AllcharacterStateToAnimation[PetState::Celebrate] = {Clip("cheer", 0.5f, false)};
        states = AnimalMimicController::AddStateObserver([this](const std::string& name, PetState changed) {
            seen.push_back({engine::Time::frameCount(), name, changed});
        });
        logs =
            engine::Log::AddObserver([this](engine::LogLevel, const std::string& m) { logged.push_back(m); });
    }
    void TearDown() override {
        AnimalMimicController::RemoveStateObserver(states);
        engine::Log::RemoveObserver(logs);
        EngineTest::TearDown();
    }

    RunnerPetManager* Companion(int32_t petID = 7) {
        runnerRecord = PetLocalData(petID);
        runnerRecord.IsRunner = true;
        auto* m = scene->CreateObject("RunnerPet")->AddComponent<RunnerPetManager>();
        m->runnerController = character;
        m->petData = &pets;
        m->content = &companion;
        m->runnerPet = [this]() -> const PetLocalData* { return hasRunner ? &runnerRecord : nullptr; };
        m->actionToCharacterState = {
            {&jump, PetState::Jumping}, {&slide, PetState::Sliding}, {&moveRight, PetState::Running}};
        return m;
    }
    /// One frame of the character running along the track at 10 units a second.
    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Vec3 p = character->transform()->position();
            p.z += 10.0f / 60.0f;
            character->transform()->setPosition(p);
            eng->Frame();
        }
    }
    void Occupy(const ActionType* action) {
        auto& list = character->State().OccupiedActions;
        list.clear();
        if (action) list.push_back(action);
    }
    // The frame at which the companion first entered `state` from frame `from` on, or -1.
    int64_t FirstEntered(PetState state, int64_t from) const {
        for (const auto& s : seen)
            if (s.frame >= from && s.state == state) return s.frame;
        return -1;
    }
    int Logged(const std::string& text) const {
        int n = 0;
        for (const auto& l : logged) n += l.find(text) != std::string::npos;
        return n;
    }

    struct Seen {
        int64_t frame;
        std::string name;
        PetState state;
    };
    engine::Scene* scene = nullptr;
    InfiniteRunnerCharacterController* character = nullptr;
    ActionType jump{"Jump"}, slide{"Slide"}, moveLeft{"MoveLeft"}, moveRight{"MoveRight"};
    AllPetData pets;
    CompanionContent companion;
    PetLocalData runnerRecord;
    bool hasRunner = true;
    std::vector<Seen> seen;
    std::vector<std::string> logged;
    int states = 0, logs = 0;
};

TEST_F(CompanionRunTest, ItStaysLevelBehindAndFollowsALaneChangeOneDelayLate) {
    RunnerPetManager* m = Companion();
    Run(2);
    AnimalMimicController* pet = m->currentPet.get();
    ASSERT_TRUE(pet);
    character->State().IsRunning = true;
    Run(60);  // the ring warmed up
    const int64_t moved = engine::Time::frameCount() + 1;
    engine::Vec3 p = character->transform()->position();
    character->transform()->setPosition({2, p.y, p.z});  // a lane to the right
    int64_t followed = -1;
    for (int i = 0; i < 60; ++i) {
        Run();
        const engine::Vec3 runner = character->transform()->position(), at = pet->transform()->position();
        ASSERT_NEAR(at.z, runner.z - 0.8f, 1e-4f) << "frame " << i;
        if (followed < 0 && at.x > 1.3f + 1.0f) followed = engine::Time::frameCount();
    }
    ASSERT_GE(followed, 0);
    EXPECT_NEAR(static_cast<double>(followed - moved), 18.0, 1.0);
    EXPECT_NEAR(pet->transform()->position().x, 2 + 1.3f, 1e-4f);
    const engine::Json report = m->Report();
    EXPECT_EQ(report["petID"], 7);
    EXPECT_EQ(report["state"], "Running");
    EXPECT_NEAR(report["z"].get<float>(), character->transform()->position().z - 0.8f, 1e-4f);
}

TEST_F(CompanionRunTest, ItMirrorsTheCharactersActionsOneDelayLateAndIgnoresUnmappedOnes) {
    RunnerPetManager* m = Companion();
    Run(2);
    AnimalMimicController* pet = m->currentPet.get();
    ASSERT_TRUE(pet);
    character->State().IsRunning = true;
    Run(40);
    EXPECT_EQ(pet->currentState, PetState::Running);

    struct Case {
        const ActionType* action;
        bool airborne;
        PetState shown;
    };
    // A jump, a slide and a fall (airborne with no action): each shown 0.3 s (18 frames) late.
    const Case cases[] = {{&jump, true, PetState::Jumping},
                          {&slide, false, PetState::Sliding},
                          {nullptr, true, PetState::Falling}};
    for (const Case& c : cases) {
        const int64_t at = engine::Time::frameCount() + 1;
        Occupy(c.action);
        character->State().IsGround = !c.airborne;
        Run(10);
        Occupy(nullptr);
        character->State().IsGround = true;
        Run(40);
        EXPECT_EQ(FirstEntered(c.shown, at) - at, 18) << PetStateName(c.shown);
        EXPECT_EQ(FirstEntered(PetState::Running, at) - at, 28) << PetStateName(c.shown);
    }

    // A move left has no mapping here: while it runs, the pet's state stays as it was.
    const size_t changes = seen.size();
    Occupy(&moveLeft);
    Run(40);
    EXPECT_EQ(seen.size(), changes);
    EXPECT_EQ(pet->currentState, PetState::Running);
    // The character down: idle.
    Occupy(nullptr);
    character->State().IsAlive = false;
    Run(20);
    EXPECT_EQ(pet->currentState, PetState::Idle);
    EXPECT_EQ(seen.back().name, "companion");
}

TEST_F(CompanionRunTest, NoRunnerPetOrOneTheCatalogueLacksShowsNoCompanion) {
    hasRunner = false;
    RunnerPetManager* m = Companion();
    Run(5);
    logged.clear();
    EXPECT_FALSE(m->currentPet.get());
    EXPECT_TRUE(m->Report().is_null());

    hasRunner = true;
    runnerRecord = PetLocalData(404);
    m->LoadRunningPet();
    m->LoadRunningPet();
    Run(5);
    EXPECT_FALSE(m->currentPet.get());
    EXPECT_EQ(Logged("404"), 1);

    runnerRecord = PetLocalData(7);
    m->LoadRunningPet();
    Run(2);
    ASSERT_TRUE(m->currentPet.get());
    engine::Transform* body = m->currentPet->transform()->Find("body");
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->Find("head"));
}

TEST_F(CompanionRunTest, IdleLoopsAfreshACelebrationEndsInIdleAndAMoveKeepsItsStep) {
    RunnerPetManager* m = Companion();
    Run(2);
    AnimalMimicController* pet = m->currentPet.get();
    ASSERT_TRUE(pet);
    pet->characterController = nullptr;  // states set by hand, as on the pet screens
    RunFrames(30);                       // the changes already on their way have landed
    ASSERT_EQ(pet->currentState, PetState::Idle);
    // The one idle clip replays every loop: a fresh start each quarter second.
    const uint32_t first = pet->currentPlayback.generation;
    RunFrames(61);
    EXPECT_GE(pet->currentPlayback.generation - first, 3u);
    EXPECT_TRUE(pet->animationPlayer->IsPlaying(pet->currentPlayback));

    pet->ChangeState(PetState::Celebrate);
    RunFrames(20);
    EXPECT_EQ(pet->currentState, PetState::Celebrate);
    RunFrames(20);
    EXPECT_EQ(pet->currentState, PetState::Idle);

    // Running into a slide: the slide starts where the run cycle was.
    pet->ChangeState(PetState::Running);
    RunFrames(12);
    const float at = pet->animationPlayer->NormalizedTime(pet->currentPlayback);
    ASSERT_GT(at, 0.0f);  // under way (it took up the idle clip's point, then ran on)
    pet->ChangeState(PetState::Sliding);
    EXPECT_NEAR(pet->animationPlayer->NormalizedTime(pet->currentPlayback), at, 1e-4f);
    EXPECT_EQ(pet->currentClip->name, "loop3");
}

TEST_F(CompanionRunTest, AStateWithoutClipsPlaysNothingAndACelebrationWithoutOneIsIdleAtOnce) {
    companion.animations.AllcharacterStateToAnimation[PetState::Celebrate].clear();
    companion.animations.AllcharacterStateToAnimation.erase(PetState::Falling);
    RunnerPetManager* m = Companion();
    Run(2);
    AnimalMimicController* pet = m->currentPet.get();
    ASSERT_TRUE(pet);
    pet->characterController = nullptr;
    RunFrames(30);
    pet->ChangeState(PetState::Falling);
    EXPECT_EQ(pet->currentState, PetState::Falling);
    RunFrames(10);
    pet->ChangeState(PetState::Celebrate);
    EXPECT_EQ(pet->currentState, PetState::Idle);
    RunFrames(10);
    EXPECT_EQ(pet->currentState, PetState::Idle);
    EXPECT_EQ(pet->currentClip->name, "idle");
}

}  // namespace
