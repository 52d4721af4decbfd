/*
 * Steps an object through its looping glide frame by frame and reads its z position and the number
 * of running tweens. The fixture places the ends at z 0 and z 10 with a one-second glide; showing
 * the mover starts the loop and hiding it ends the loop.
 */
#include "run_objects/obstacles/generic_movement.h"

#include <gtest/gtest.h>

#include "platform/scene.h"
#include "platform/tween.h"
#include "support/engine_fixture.h"

namespace {
class GenericMovementTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::Register("S", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("S");
        start = engine::CreateObject("start");
        end = engine::CreateObject("end");
        end->transform()->setPosition({0, 0, 10});
        mover = engine::CreateObject("mover");
        // Kept hidden while its fields are filled in, so the glide cannot start before both ends
        // and the duration are set.
        mover->SetActive(false);
        auto* m = mover->AddComponent<GenericMovement>();
        m->startPos = start->transform();
        m->EndPos = end->transform();
        m->duration = 1.0f;
    }
    engine::GameObject *start = nullptr, *end = nullptr, *mover = nullptr;
};
}  // namespace

TEST_F(GenericMovementTest, GlidesToTheEndThenStartsOverFromTheStartEndlessly) {
    mover->transform()->setPosition({0, 0, 5});  // it starts from wherever it is shown
    mover->SetActive(true);
    RunFrames(30);
    const float halfway = mover->transform()->position().z;
    EXPECT_GT(halfway, 5.0f);
    EXPECT_LT(halfway, 10.0f);
    RunFrames(32);  // past the end: back at the start and on the way again
    EXPECT_LT(mover->transform()->position().z, 3.0f);
    RunFrames(120);
    EXPECT_GT(engine::Tweens::Count(), 0);
}

TEST_F(GenericMovementTest, HidingStopsTheLoop) {
    mover->SetActive(true);
    RunFrames(10);
    mover->SetActive(false);
    const float z = mover->transform()->position().z;
    RunFrames(60);
    EXPECT_EQ(mover->transform()->position().z, z);
    // An unchanged position alone could hide a tween that still runs, so the count must be zero
    // too.
    EXPECT_EQ(engine::Tweens::Count(), 0);
}
