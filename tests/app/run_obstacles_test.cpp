// Obstacles dressed by the run scene answer to the run's own assets: a falling prop makes the
// runner call out through the scene's wiring, and not while the flying power-up carries it.
#include "app/scenes/run_obstacles.h"

#include <map>
#include <string>

#include "app/program_start.h"
#include "app/run_assets.h"
#include "app_fixture.h"
#include "levels/model_asset.h"
#include "platform/sound.h"
#include "run_objects/obstacles/interactable_start_animation.h"
#include "run_objects/power_ups/flying_power_power_up.h"

namespace {

// Counts the clips started; otherwise as silent as a machine without a sound device.
class CountingSound : public engine::SilentSoundOutput {
public:
    int Play(const std::string& clip, float volume, float pitch, bool loop) override {
        ++plays[clip];
        return engine::SilentSoundOutput::Play(clip, volume, pitch, loop);
    }
    std::map<std::string, int> plays;
};

class RunObstaclesTest : public AppTest {
protected:
    void TearDown() override {
        engine::SetSoundOutput(&backend->sound());
        AppTest::TearDown();
    }
    // A falling log placed far ahead of the runner (out of its sensor's reach), dressed as the
    // track dresses it.
    Interactable_StartAnimation* PlaceFallingLog() {
        LevelSegment::ParsedObject object;
        object.assetReference = &model;
        object.obstacle = true;
        auto* placed = engine::SceneManager::GetActiveScene()->CreateObject(model.path);
        placed->transform()->setPosition({0, 0, 500});
        DressObstacle(placed, object);
        return placed->GetComponentInParent<Interactable_StartAnimation>();
    }

    ModelAsset model{"worlds/in_forest.json#long_mossy_log"};
    CountingSound sound;
};

TEST_F(RunObstaclesTest, AFallingPropMakesTheRunnerCallOutUnlessItFlies) {
    GameProgram::Start("Game");
    ASSERT_TRUE(RunUntil([] { return CurrentRunState() == RunState::Running; }, 60 * 5));
    engine::SetSoundOutput(&sound);

    auto* first = PlaceFallingLog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ObjectFallingCharacterSoundEvent,
              &SharedAssets::Event(SharedNames::ObjectFallingCharacterSound));
    EXPECT_EQ(first->flyingBooster, &SharedAssets::Float(SharedNames::PowerUpUsage_flying));
    first->ActivateInteractable();
    EXPECT_EQ(sound.plays["runner_whoa"], 1);

    // The flying power-up publishes its time on the variable the set pieces read.
    auto* flying = engine::SceneManager::GetActiveScene()->Find("Runner")->GetComponent<FlyingPowerPowerUp>();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->_usagePercent, &SharedAssets::Float(SharedNames::PowerUpUsage_flying));
    flying->Activate();
    RunFrames(30);
    ASSERT_GT(SharedAssets::Float(SharedNames::PowerUpUsage_flying).RuntimeValue, 0.0f);
    PlaceFallingLog()->ActivateInteractable();
    EXPECT_EQ(sound.plays["runner_whoa"], 1);
    RunFrames(60);
    EXPECT_EQ(sound.plays["thud"], 2) << "both logs still land with their sound";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
