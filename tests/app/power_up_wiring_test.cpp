// The power-ups as the run scene wires them: picked up from the track, counted by the run's
// record, shown on the timer, and tied to the track by the shield's clearing and the flying landing.
#include <algorithm>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "app/run_assets.h"
#include "app_fixture.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "run_objects/pick_ups/consumable_pick_up_collector.h"
#include "run_objects/pick_ups/power_up_pick_up_collector.h"
#include "run_objects/power_ups/double_pet_trails_power_up.h"
#include "run_objects/power_ups/flying_power_power_up.h"
#include "run_objects/power_ups/shield_power_power_up.h"
#include "runner/infinite_runner_character_controller.h"
#include "runner/runner_layers.h"

namespace {

class PowerUpWiringTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RecordRaises(raised);
        GameProgram::Start("Game");
        ASSERT_TRUE(RunUntil([] { return CurrentRunState() == RunState::Running; }, 60 * 5));
        runner = engine::SceneManager::GetActiveScene()->Find("Runner");
        ASSERT_NE(runner, nullptr);
    }

    /// A pick-up of this kind just ahead of the runner, where its collector gathers it next frame.
    void PlacePickUp(const std::string& kindName, float ahead = 0.5f) {
        const PickUpType* kind = KindNamed(kindName);
        ASSERT_NE(kind, nullptr) << kindName;
        auto* obj = engine::CreateObject("Test_" + kindName);
        obj->layer = RunnerLayers{}.pickUp;
        obj->transform()->setPosition(runner->transform()->position() + engine::Vec3(0, 0.5f, ahead));
        auto* collider = obj->AddComponent<engine::SphereCollider>();
        collider->setIsTrigger(true);
        collider->setRadius(0.2f);
        obj->AddComponent<PickableObject>()->pickUpType = kind;
    }
    /// Picks the power-up up from the track and waits until it runs.
    void PickUpPowerUp(const std::string& kindName, BasePowerUp* powerUp) {
        PlacePickUp(kindName);
        ASSERT_TRUE(RunUntil([powerUp] { return powerUp->IsActive; }, 10)) << kindName;
    }
    const PickUpType* KindNamed(const std::string& name) const {
        for (const auto& [kind, event] :
             runner->GetComponent<ConsumablePickUpCollector>()->pickUpTypeToEventTable)
            if (kind->name == name) return kind;
        for (const auto& [kind, event] :
             runner->GetComponent<PowerUpPickUpCollector>()->pickUpTypeToEventTable)
            if (kind->name == name) return kind;
        return nullptr;
    }
    engine::GameObject* PlaceObstacle(float ahead) {
        auto* obj = engine::CreateObject("Test_Obstacle");
        obj->layer = RunnerLayers{}.obstacle;
        const engine::Vec3 p = runner->transform()->position();
        obj->transform()->setPosition({p.x, 0.5f, p.z + ahead});
        obj->AddComponent<engine::BoxCollider>()->setSize(engine::Vec3(1.0f));
        engine::Physics::Step(0.0f);
        return obj;
    }
    int Raised(const std::string& name) const {
        return static_cast<int>(std::count(raised.begin(), raised.end(), name));
    }
    /// Index of the first raise of `name` at or after `from`, or -1.
    int FirstRaise(const std::string& name, size_t from = 0) const {
        auto it = std::find(raised.begin() + static_cast<ptrdiff_t>(from), raised.end(), name);
        return it == raised.end() ? -1 : static_cast<int>(it - raised.begin());
    }
    int RecordedTokens() const { return RunAssets::Session().GameSession()->PetTrailTokensCollected; }
    /// The white flash over the run (a popup of the run's screens) is up.
    static bool Flashing() {
        auto* flash = engine::SceneManager::GetActiveScene()->Find("FlashPopup");
        return flash && flash->activeInHierarchy();
    }
    template <class T>
    T* PowerUp() const {
        return runner->GetComponent<T>();
    }

    std::vector<std::string> raised;
    engine::GameObject* runner = nullptr;
};

TEST_F(PowerUpWiringTest, TokensCountTwiceInTheRecordWhileDoubleTokensRuns) {
    auto* doubler = PowerUp<DoublePetTrailsPowerUp>();
    PickUpPowerUp("doubleToken", doubler);

    // Tokens on the track count as well; what matters is two in the record for each one gathered.
    const int before = RecordedTokens();
    const int pickedBefore = Raised("OnTokenCollected");
    for (float ahead : {0.5f, 1.0f, 1.5f}) PlacePickUp("token", ahead);
    RunFrames(10);
    const int pickedDoubled = Raised("OnTokenCollected") - pickedBefore;
    ASSERT_GE(pickedDoubled, 3);
    EXPECT_EQ(RecordedTokens() - before, 2 * pickedDoubled);

    // Once it has ended a token counts once again.
    doubler->DeActivate();
    const int afterDoubling = RecordedTokens();
    const int pickedAfterDoubling = Raised("OnTokenCollected");
    PlacePickUp("token");
    RunFrames(5);
    const int picked = Raised("OnTokenCollected") - pickedAfterDoubling;
    ASSERT_GE(picked, 1);
    EXPECT_EQ(RecordedTokens() - afterDoubling, picked);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PowerUpWiringTest, ShieldTakesAHardHitPutsTheRunnerOnTheGroundClearsAheadAndFlashes) {
    auto* shield = PowerUp<ShieldPowerPowerUp>();
    PickUpPowerUp("shield", shield);
    engine::GameObject* obstacle = PlaceObstacle(8);
    // Caught in the air, as in a jump into a beam: the shield sets the runner down on the track.
    engine::Vec3 p = runner->transform()->position();
    runner->transform()->setPosition({p.x, 2.0f, p.z});

    SharedAssets::Event(SharedNames::OnHardHit).Raise();
    EXPECT_EQ(Raised("ShieldUsed"), 1);
    EXPECT_EQ(Raised("FlashScreen"), 1);
    EXPECT_FLOAT_EQ(runner->transform()->position().y, 0.0f);
    EXPECT_FALSE(obstacle->activeSelf());
    EXPECT_TRUE(Flashing());

    RunFrames(10);
    EXPECT_FALSE(shield->IsActive);
    EXPECT_FALSE(SharedAssets::Bool(SharedNames::AvoidCollision).RuntimeValue());
    EXPECT_EQ(CurrentRunState(), RunState::Running);
    EXPECT_EQ(Raised("GameOverEvent"), 0);
    RunFrames(60);
    EXPECT_FALSE(Flashing()) << "the flash is brief";
}

TEST_F(PowerUpWiringTest, AShieldedRunnerThatFallsOffTheTrackStillEndsItsRun) {
    PickUpPowerUp("shield", PowerUp<ShieldPowerPowerUp>());
    const engine::Vec3 p = runner->transform()->position();
    runner->transform()->setPosition({p.x, -30.0f, p.z});

    ASSERT_TRUE(RunUntil([this] { return Raised("OnHardHit") > 0; }, 30));
    RunFrames(2);
    EXPECT_EQ(Raised("ShieldUsed"), 0);
    EXPECT_EQ(Raised("GameOverEvent"), 1);
    EXPECT_EQ(CurrentRunState(), RunState::Ended);
}

TEST_F(PowerUpWiringTest, FlyingDescentClearsTheLandingThroughTheShieldAndReportsTheLanding) {
    auto* flying = PowerUp<FlyingPowerPowerUp>();
    PickUpPowerUp("flying", flying);
    ASSERT_TRUE(RunUntil([flying] { return !flying->flyUp; }, 120));  // up in the sky
    // Behind the runner, out of the flying power-up's own landing clearing (which reaches 20
    // units back): only the shield's clearing round the runner takes it away.
    engine::GameObject* behind = PlaceObstacle(-25);
    const size_t mark = raised.size();

    flying->DeActivate();
    ASSERT_TRUE(RunUntil([this, mark] { return FirstRaise("FlyingLanding", mark) >= 0; }, 60 * 3));
    const int clear = FirstRaise("FlyingClearArea", mark);
    const int flash = FirstRaise("FlashScreen", mark);
    ASSERT_GE(clear, 0);
    EXPECT_GT(flash, clear);
    EXPECT_GT(FirstRaise("FlyingLanding", mark), flash);
    EXPECT_FALSE(behind->activeSelf());
    EXPECT_FALSE(runner->GetComponent<InfiniteRunnerCharacterController>()->State().IsFlying);
    EXPECT_EQ(CurrentRunState(), RunState::Running);
}

}  // namespace
