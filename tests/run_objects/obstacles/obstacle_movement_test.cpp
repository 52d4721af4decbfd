/*
 * Checks how a moving obstacle is rigged, timed, stopped and started again, and how linked objects
 * are activated or hidden together. MakeMovement builds the rig and points the fixture's segment
 * and holder at it. Tests then activate the piece, run some seconds and compare the holder's or
 * moving part's pose. The movement's time follows from the fixture's speed of 15 and range of 30
 * unless a test changes the speed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "run_objects/obstacles/interactable_in_scene_object.h"
#include "run_objects/obstacles/obstacle_fixture.h"

namespace {

// Wide enough for a position read a frame early or late: at 1 unit a second, a frame of 1/60 s
// moves the holder by about 0.017.
constexpr float kTol = 0.05f;

// Starting up turns the hierarchy round. MakeMovement builds segment > holder > rig > moving;
// afterwards it is segment > rig > moving > holder, so moving the part carries the solid box
// along.
TEST_F(ObstacleTest, HolderHangsUnderTheMovingPartAndStartsAtTheStartMarker) {
    auto* m = MakeMovement({3, 0, 0}, {1, 0, 0}, true, false, false);
    EXPECT_EQ(m->parentObject, holder->transform());
    EXPECT_EQ(m->transform()->parent(), segment->transform());
    EXPECT_EQ(holder->transform()->parent(), m->actualObject);
    EXPECT_NEAR(holder->transform()->position().x, 3, kTol);
    EXPECT_NEAR(holder->transform()->position().z, 10, kTol);
}

// 30 / 15 = 2 s to the end marker and as long again to rest. The step from 4 to 2 is made twice,
// so the holder goes 4, 2, 0.
TEST_F(ObstacleTest, AtSpeed15AndRange30TheMovementTakesFourSecondsAndPassesTheEndMarkerAtTwo) {
    auto* m = MakeMovement({4, 0, 0}, {2, 0, 0}, true, false, false);
    EXPECT_FLOAT_EQ(m->MovementDuration(), 4.0f);
    int ended = 0;
    m->onEventEnded.push_back([&] { ++ended; });
    m->ActivateInteractable();
    RunSeconds(2.0f);
    EXPECT_NEAR(holder->transform()->position().x, 2, kTol);
    RunSeconds(2.2f);
    EXPECT_NEAR(holder->transform()->position().x, 0, kTol);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(sound.playing.empty()) << "the movement sound stops at the end";
}

// Position, rotation and scale run as three tweens that finish together, yet the ended callback
// must fire once and not three times. Scale ends on the end marker's value of 2, while position
// goes on past its marker.
TEST_F(ObstacleTest, EveryPropertyMovingStillEndsTheEventOnce) {
    auto* m = MakeMovement({0, 2, 0}, {0, 1, 0}, true, true, true);
    m->endPosition->setLocalEulerAngles({0, 0, 45});
    m->endPosition->setLocalScale({2, 2, 2});
    int ended = 0;
    m->onEventEnded.push_back([&] { ++ended; });
    m->ActivateInteractable();
    EXPECT_EQ(m->RunningTweens(), 3);
    RunSeconds(4.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(m->actualObject->localScale().x, 2, kTol);
}

TEST_F(ObstacleTest, StopMovingStopsEveryTweenAndTheSound) {
    auto* m = MakeMovement({0, 2, 0}, {0, 1, 0}, true, true, true);
    int ended = 0;
    m->onEventEnded.push_back([&] { ++ended; });
    m->ActivateInteractable();
    RunSeconds(1.0f);
    ASSERT_EQ(sound.playing.size(), 1u);
    // The pose is taken before stopping. Four more seconds would have finished the movement, so an
    // unchanged pose and no ended callback show that the tweens are gone.
    const engine::Vec3 at = m->actualObject->position();
    const engine::Vec3 scale = m->actualObject->localScale();
    m->StopMoving();
    EXPECT_EQ(m->RunningTweens(), 0);
    EXPECT_TRUE(sound.playing.empty());
    RunSeconds(4.0f);
    EXPECT_EQ(m->actualObject->position(), at);
    EXPECT_EQ(m->actualObject->localScale(), scale);
    EXPECT_EQ(ended, 0);
}

TEST_F(ObstacleTest, DestroyedMidMovementStopsTheSoundAndLeavesNoTweens) {
    auto* m = MakeMovement({0, 2, 0}, {0, 1, 0}, true, true, true);
    m->ActivateInteractable();
    RunSeconds(0.5f);
    // The count covers the tweens of the whole engine, so the test compares the difference:
    // exactly this piece's three must vanish.
    const int before = engine::Tweens::Count();
    engine::Destroy(m->gameObject());
    RunFrames(2);
    EXPECT_TRUE(sound.playing.empty());
    EXPECT_EQ(engine::Tweens::Count(), before - 3);
}

// At speed 0 the time 30 / 0 has no finite value. The piece must go straight to its resting place
// at x 0 and report its end within a few frames.
TEST_F(ObstacleTest, AStoppedRunnerEndsTheMovementAtOnceInsteadOfNever) {
    auto* m = MakeMovement({2, 0, 0}, {1, 0, 0}, true, false, false);
    speed.RuntimeValue = 0;
    int ended = 0;
    m->onEventEnded.push_back([&] { ++ended; });
    m->ActivateInteractable();
    RunFrames(3);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(holder->transform()->position().x, 0, kTol);
}

TEST_F(ObstacleTest, MirroredHolderKeepsTheSameStartPoseOnEveryReactivation) {
    auto* m = MakeMovement({0, 0, 0}, {0, 0, 0}, false, true, false);
    m->startPosition->setLocalEulerAngles({0, 0, 30});
    // The holder hangs mirrored under the moving part (a flipped copy of the level).
    holder->transform()->setLocalScale({-1, 1, 1});
    m->ForceReactivation();
    m->StopMoving();
    // Under a holder flipped in x, a turn of 30 degrees about z becomes -30, which reads back as
    // 330. The marker itself is rewritten, so later reactivations start from the mirrored angle.
    EXPECT_NEAR(m->startPosition->localEulerAngles().z, 330, 0.1f);
    const engine::Quat first = m->actualObject->rotation();
    for (int i = 0; i < 3; ++i) {
        m->ForceReactivation();
        RunFrames(2);
        m->StopMoving();
        m->ForceReactivation();
        EXPECT_NEAR(m->startPosition->localEulerAngles().z, 330, 0.1f) << "reactivation " << i;
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(m->actualObject->rotation(), first)), 1.0f, 1e-4f);
        m->StopMoving();
    }
}

TEST_F(ObstacleTest, CyclicLinksActivateEachPieceWithoutRecursing) {
    auto* a = MakeMovement({1, 0, 0}, {0, 0, 0}, true, false, false);
    // MakeMovement overwrites the fixture's holder, so the first one is kept before the second
    // call.
    auto* holderA = holder;
    auto* b = MakeMovement({1, 0, 0}, {0, 0, 0}, true, false, false);
    auto* holderB = holder;
    // Each holder links the other's piece.
    holderA->AddComponent<InSceneObject>()->LinkChild(b->transform());
    holderB->AddComponent<InSceneObject>()->LinkChild(a->transform());
    int startedA = 0, startedB = 0;
    a->onEventStarted.push_back([&] { ++startedA; });
    b->onEventStarted.push_back([&] { ++startedB; });
    // Activating a reaches b through the link, and b links back to a. The activated state has to
    // break the circle; the bound of 2 allows for one visit from each side.
    a->ActivateInteractable();
    EXPECT_TRUE(a->activated);
    EXPECT_TRUE(b->activated);
    EXPECT_LE(startedA, 2);
    EXPECT_GE(startedB, 1);
    EXPECT_LE(startedB, 2);
}

TEST_F(ObstacleTest, InSceneObjectLinksOnceAndSwitchesLiveChildren) {
    auto* owner = MakeObject("owner", {0, 0, 0});
    auto* linked = owner->AddComponent<InSceneObject>();
    auto* c1 = MakeObject("c1", {0, 0, 0});
    auto* c2 = MakeObject("c2", {0, 0, 0});
    linked->LinkChild(c1->transform());
    // Linking c1 a second time must add nothing, so three calls leave two children.
    linked->LinkChild(c1->transform());
    linked->LinkChild(c2->transform());
    EXPECT_EQ(linked->Children().size(), 2u);
    engine::Destroy(c2);
    RunFrames(1);
    // Switching must skip the destroyed c2 and drop it from the list, leaving c1 alone.
    linked->SetActiveChildren(false);
    EXPECT_FALSE(c1->activeSelf());
    EXPECT_EQ(linked->Children().size(), 1u);
}

TEST_F(ObstacleTest, DeactivatedOnStartStaysHiddenUntilActivation) {
    engine::GameObject* h = nullptr;
    Interactable_Movement* m = nullptr;
    {
        // MakeMovement has a batch of its own, but this outer one holds back start-up until
        // deActivateOnStart is set. Without it the piece would start with the flag still false.
        engine::LifecycleBatch batch;
        m = MakeMovement({0, 0, 0}, {0, 0, 0}, false, false, true);
        m->deActivateOnStart = true;
        h = holder;
    }
    EXPECT_FALSE(h->activeSelf());
    m->ActivateInteractable();
    EXPECT_TRUE(h->activeSelf());
}

}  // namespace
