/*
 * Checks an obstacle that waits with its animation switched off and, once activated, shows its
 * prop, plays the clip from the start, asks the runner to react and sounds after a delay.
 * MakePiece wires a simple drop, a reaction event and a counting listener; tests activate the
 * piece and read the prop's height, the reaction count and the recorded sounds. The last test runs
 * the shipped falling log through AttachObstacleSetPiece instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "foundation/game_event.h"
#include "platform/animation.h"
#include "platform/time.h"
#include "run_objects/obstacles/interactable_start_animation.h"
#include "run_objects/obstacles/obstacle_fixture.h"
#include "run_objects/obstacles/obstacle_set_piece_content.h"
#include "run_objects/obstacles/obstacle_set_pieces.h"

namespace {

class StartAnimationTest : public ObstacleTest {
protected:
    // The prop drops from 5 up to the ground over a second.
    static std::shared_ptr<engine::AnimationClip> Drop() {
        // With no ease given the drop is linear, so the height after t seconds is 5 * (1 - t). The
        // heights expected below come from this.
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "drop";
        clip->length = 1;
        clip->tracks.push_back(
            {"", engine::AnimatedProperty::Position, {{0.0f, {0, 5, 0}}, {1.0f, {0, 0, 0}}}});
        return clip;
    }

    // piece (the interactable) > pivot (animated) > prop
    Interactable_StartAnimation* MakePiece(bool hideProp) {
        // The piece reads its fields at start-up, so the batch keeps it from starting until they
        // are filled in.
        engine::LifecycleBatch batch;
        auto* obj = MakeObject("piece", {0, 0, 10});
        auto* pivot = obj->CreateChild("pivot");
        prop = pivot->CreateChild("prop");
        animator = pivot->AddComponent<engine::Animator>();
        animator->clip = Drop();
        auto* p = obj->AddComponent<Interactable_StartAnimation>();
        p->animator = animator;
        p->obstacleProp = prop;
        p->disablePropOnStart = hideProp;
        p->playCharacterReactionSound = true;
        p->ObjectFallingCharacterSoundEvent = &reaction;
        p->delaySoundEffect = 0.5f;
        p->normalSoundEffect.clip = "thud";
        // Each call adds a new listener to the same reaction event. A test that makes several
        // pieces has to destroy the old listener, or one reaction is counted more than once.
        reactionListener = MakeObject("voice", {0, 0, 0})->AddComponent<GameEventListener>(&reaction, [this] {
            ++reactions;
        });
        return p;
    }
    // The prop hangs under the animated pivot, so its world height follows the clip while its
    // local position stays put.
    float Height() const { return prop->transform()->position().y; }
    // Counts the recorder's entries with this clip name, so a sound played twice counts as 2.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& [voice, c] : sound.playing) n += c == clip;
        return n;
    }

    GameEvent reaction{"ObjectFallingCharacterSound"};
    GameEventListener* reactionListener = nullptr;
    int reactions = 0;
    engine::GameObject* prop = nullptr;
    engine::Animator* animator = nullptr;
};

// Disabling the animator holds the clip back. The prop rests at height 0 and does not take the
// clip's first pose of 5 until activation.
TEST_F(StartAnimationTest, CreationHidesThePropIfAskedAndHoldsTheAnimation) {
    for (bool hide : {true, false}) {
        auto* piece = MakePiece(hide);
        EXPECT_EQ(prop->activeSelf(), !hide);
        EXPECT_FALSE(animator->enabled());
        RunSeconds(0.5f);
        EXPECT_FLOAT_EQ(Height(), 0.0f) << "the resting pose until activation";
        EXPECT_FALSE(piece->activated);
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(StartAnimationTest, ActivationShowsThePropPlaysItAndSoundsAfterTheDelayOfGameTime) {
    auto* piece = MakePiece(true);
    piece->ActivateInteractable();
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_TRUE(animator->enabled());
    EXPECT_FLOAT_EQ(Height(), 5.0f) << "the first pose at once";
    EXPECT_EQ(Plays("thud"), 0);
    RunSeconds(0.4f);
    // 5 * (1 - 0.4) = 3.
    EXPECT_NEAR(Height(), 3.0f, 0.05f);
    EXPECT_EQ(Plays("thud"), 0);
    // Game time: at half speed the remaining 0.1 s of delay takes 0.2 s.
    engine::Time::setTimeScale(0.5f);
    // 0.15 s at half speed adds 0.075 s of game time, 0.475 s in total and still short of the 0.5
    // s delay. The next 0.1 s brings it to 0.525 s, and the sound plays.
    RunSeconds(0.15f);
    EXPECT_EQ(Plays("thud"), 0);
    RunSeconds(0.1f);
    EXPECT_EQ(Plays("thud"), 1);
    engine::Time::setTimeScale(1);
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(Height(), 0.0f) << "landed and held";
    EXPECT_EQ(Plays("thud"), 1);
}

// The runner reacts if the piece asks for it, has an event to raise, and the flying variable is
// unset or at 0. A value above 0, such as 0.4, means still flying. The animation plays in each of
// these cases.
TEST_F(StartAnimationTest, TheRunnerReactsOnlyWhenAskedAndNotWhileFlying) {
    FloatVariable flying(0, "PowerUpUsage_flying");
    struct Case {
        const char* what;
        bool reactionWanted;
        bool eventSet;
        std::optional<float> booster;  // none: no flying variable
        int reactions;
    } cases[] = {
        {"asked, on the ground, no flying variable", true, true, std::nullopt, 1},
        {"asked, flying power-up used up", true, true, 0.0f, 1},
        {"asked, flying", true, true, 0.4f, 0},
        {"not asked", false, true, std::nullopt, 0},
        {"no event", true, false, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        auto* piece = MakePiece(false);
        piece->playCharacterReactionSound = c.reactionWanted;
        if (!c.eventSet) piece->ObjectFallingCharacterSoundEvent = nullptr;
        if (c.booster) {
            flying.RuntimeValue = *c.booster;
            piece->flyingBooster = &flying;
        }
        reactions = 0;
        piece->ActivateInteractable();
        EXPECT_EQ(reactions, c.reactions) << c.what;
        EXPECT_TRUE(animator->enabled()) << c.what;
        // The event is shared by the rows, so this listener must be gone before the next MakePiece
        // adds another. The frame lets the destruction take effect.
        engine::Destroy(reactionListener->gameObject());
        RunFrames(1);
    }
}

TEST_F(StartAnimationTest, ActivatesOnceAndAForcedReactivationPlaysFromTheStart) {
    auto* piece = MakePiece(true);
    piece->ActivateInteractable();
    RunSeconds(0.2f);
    piece->ActivateInteractable();  // still in reach: nothing again
    // 0.7 s after the first activation the height is 5 * 0.3 = 1.5. Had the second call restarted
    // the clip, it would be 2.5.
    RunSeconds(0.5f);
    EXPECT_EQ(reactions, 1);
    EXPECT_EQ(Plays("thud"), 1);
    EXPECT_NEAR(Height(), 1.5f, 0.05f);

    // Forcing goes past the activated check: the clip returns to its first pose, the runner reacts
    // again, and a new 0.5 s delay leads to the second sound.
    piece->ForceReactivation();
    EXPECT_FLOAT_EQ(Height(), 5.0f);
    EXPECT_EQ(reactions, 2);
    RunSeconds(0.6f);
    EXPECT_EQ(Plays("thud"), 2);
}

// The piece is destroyed before its 0.5 s delay is over, and the pending sound must go with it and
// not play from a piece that no longer exists.
TEST_F(StartAnimationTest, ASoundStillWaitingEndsWithThePiece) {
    auto* piece = MakePiece(false);
    piece->ActivateInteractable();
    engine::Destroy(piece->gameObject());
    RunSeconds(1.0f);
    EXPECT_EQ(Plays("thud"), 0);
}

TEST_F(StartAnimationTest, WithoutAnAnimatorItSaysSoAndStillShowsItsProp) {
    engine::GameObject* hidden = nullptr;
    Interactable_StartAnimation* piece = nullptr;
    {
        // The piece gets its prop but no animator before it starts. That is logged once, while
        // hiding and showing the prop must work regardless.
        engine::LifecycleBatch batch;
        hidden = MakeObject("prop", {0, 0, 10});
        piece = MakeObject("piece", {0, 0, 10})->AddComponent<Interactable_StartAnimation>();
        piece->obstacleProp = hidden;
        piece->disablePropOnStart = true;
    }
    EXPECT_EQ(Count("Interactable_StartAnimation has no animator"), 1);
    EXPECT_FALSE(hidden->activeSelf());
    piece->ActivateInteractable();
    EXPECT_TRUE(hidden->activeSelf());
}

// The shipped falling log: hidden until the runner is near, then it drops from above, tipped,
// lands with the thud, bounces and lies exactly where the level placed it.
TEST_F(StartAnimationTest, TheFallingLogDropsOntoItsPlacedSpotAndTheRunnerReacts) {
    const ObstacleSetPiece* piece = ObstacleSetPieceContent::Shared().ForModel("long_mossy_log");
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(piece->kind, ObstacleSetPiece::Kind::Animation);
    FloatVariable flying(0, "PowerUpUsage_flying");
    reactionListener =
        MakeObject("voice", {0, 0, 0})->AddComponent<GameEventListener>(&reaction, [this] { ++reactions; });
    // The second pass flips the log in x, as in a mirrored copy of a level. It must land on the
    // same spot and keep its negative scale.
    for (float mirror : {1.0f, -1.0f}) {
        auto* seg = MakeObject("segment", {0, 0, 30});
        auto* log =
            MakeBox("long_mossy_log", {2, 0, 45}, {1.6f, 0.8f, 2.4f}, kObstacleLayer, seg->transform());
        log->transform()->setLocalScale({mirror, 1, 1});
        // The event and the flying variable are handed in here, so the test can count reactions
        // without the shared assets. Flying stays at 0, so the runner does react.
        auto* interactable = AttachObstacleSetPiece(log, *piece, {&reaction, &flying});
        ASSERT_NE(interactable, nullptr);
        // The log itself is hidden, but its interactable has to stay active; otherwise there would
        // be nothing for the sensor to find.
        EXPECT_FALSE(log->activeInHierarchy());
        EXPECT_TRUE(interactable->gameObject()->activeInHierarchy())
            << "the sensor target stays in the world";
        EXPECT_EQ(log->transform()->root(), seg->transform()) << "it still goes away with its segment";

        reactions = 0;
        // Clears what the first pass recorded, so that one thud is expected in both passes.
        sound.playing.clear();
        interactable->ActivateInteractable();
        EXPECT_TRUE(log->activeInHierarchy());
        EXPECT_GT(log->transform()->position().y, 5.0f);
        EXPECT_EQ(reactions, 1);
        // The extra 0.02 s is a little more than one frame of 1/60 s, so the sound is not missed
        // by rounding.
        RunSeconds(piece->delaySoundEffect + 0.02f);
        EXPECT_EQ(Plays("thud"), 1);
        EXPECT_NEAR(log->transform()->position().y, 0, 0.15f) << "on the ground when it sounds";
        // A full clip length on top of the delay already spent, so the clip has surely ended and
        // the resting pose is the one compared.
        RunSeconds(piece->animation->length);
        const engine::Vec3 at = log->transform()->position();
        EXPECT_NEAR(at.x, 2, 1e-4f);
        EXPECT_NEAR(at.y, 0, 1e-4f);
        EXPECT_NEAR(at.z, 45, 1e-4f);
        EXPECT_NEAR(log->transform()->lossyScale().x, mirror, 1e-4f);
        EXPECT_NEAR(engine::EulerFromQuat(log->transform()->rotation()).z, 0, 0.01f);
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

}  // namespace
