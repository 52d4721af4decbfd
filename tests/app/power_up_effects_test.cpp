// Each power-up shows its effect on the runner while it runs, in the real run scene.
#include <string>

#include "app/program_start.h"
#include "app_fixture.h"
#include "run_objects/power_ups/base_power_up.h"

namespace {

// Starts the run scene directly, finds the power-ups among the runner's components and takes them
// one at a time through activation, a look at the effect, the end and a check that it is hidden.
class PowerUpEffectsTest : public AppTest {};

TEST_F(PowerUpEffectsTest, EveryPowerUpShowsItsEffectOnTheRunnerAndHidesItAtTheEnd) {
    GameProgram::Start("Game");
    ASSERT_TRUE(RunUntil([] { return CurrentRunState() == RunState::Running; }, 60 * 5));
    engine::GameObject* runner = engine::SceneManager::GetActiveScene()->Find("Runner");
    ASSERT_NE(runner, nullptr);
    std::vector<BasePowerUp*> powerUps;
    for (const auto& c : runner->components())
        if (auto* p = dynamic_cast<BasePowerUp*>(c.get())) powerUps.push_back(p);
    // Without this count an empty list would skip the loop and the test would pass with nothing
    // checked.
    ASSERT_EQ(powerUps.size(), 4u);
    for (BasePowerUp* p : powerUps) {
        p->Activate();
        RunFrames(3);
        // Kept as a plain pointer because the same object is read again after CleanUp: ending a
        // power-up must hide its effect, not destroy it.
        engine::GameObject* effect = p->currentActiveParticle.get();
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->activeInHierarchy());
        const engine::Vec3 offset = effect->transform()->position() - runner->transform()->position();
        EXPECT_LT(glm::length(offset), 1.0f) << effect->name() << " is not on the runner";
        p->DeActivate();
        p->CleanUp();
        RunFrames(2);
        EXPECT_FALSE(effect->activeInHierarchy()) << effect->name();
    }
}

}  // namespace
