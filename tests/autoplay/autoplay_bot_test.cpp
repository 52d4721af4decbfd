// The autoplay player on a headless course: it gets past what it sees with swipes alone, and it
// waits its reaction time before each swipe.
#include "autoplay/autoplay_bot.h"

#include "support/runner_fixture.h"

namespace {
class AutoplayBotTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        Ground(-10, 600);
    }
    void AddBot(int reactionMs) {
        bot = std::make_unique<AutoplayBot>(reactionMs);
        firstTouch = -1;
        bot->layers = content->physics.layers;
        eng->AddEventSource([this](int64_t f, std::vector<engine::InputEvent>& events) {
            const size_t before = events.size();
            bot->Feed(f, events);
            for (size_t i = before; i < events.size(); ++i)
                if (events[i].kind == engine::InputEvent::Kind::TouchDown && firstTouch < 0)
                    firstTouch = engine::Time::realtimeSinceStartup();
        });
    }
    void PickUp(float x, float z) {
        engine::GameObject* o =
            Box("Token", x, 0.5f, 0.5f, 1.0f, z, z + 0.5f, content->physics.layers.pickUp);
        o->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
    }
    std::unique_ptr<AutoplayBot> bot;
    double firstTouch = -1;
};
}  // namespace

TEST_F(AutoplayBotTest, GetsPastLowHighAndBlockingObstacles) {
    Obstacle(0, 0, 1.0f, 30, 31);     // jump
    Obstacle(0, 0.7f, 2.6f, 60, 61);  // slide
    Obstacle(0, 0, 2.5f, 90, 92);     // blocks lane 0
    Obstacle(2, 0, 2.5f, 88, 100);    // and lane 1: only the left is free
    Obstacle(-2, 0, 1.0f, 130, 131);  // jump again on the new lane
    PickUp(2, 160);
    PickUp(2, 163);
    AddBot(250);
    MakeRunner();
    RunFrames(2);
    parts.controller->StartRun();
    RunSeconds(18.0);
    EXPECT_EQ(hardHits, 0);
    EXPECT_TRUE(State().IsAlive);
    EXPECT_GT(Position().z, 170.0f);
    EXPECT_GE(bot->swipesIssued(), 4);
}

TEST_F(AutoplayBotTest, SwipesOnlyAfterItsReactionTime) {
    // An obstacle that appears suddenly 7 units ahead: each bot touches the screen its reaction
    // time after the obstacle came into view, not before.
    for (int reaction : {250, 600}) {
        TearDown();
        SetUp();
        AddBot(reaction);
        MakeRunner();
        RunFrames(2);
        parts.controller->StartRun();
        RunSeconds(1.0);
        Obstacle(0, 0, 2.5f, Position().z + 7, Position().z + 9);
        const double appeared = engine::Time::realtimeSinceStartup();
        RunSeconds(1.5);
        ASSERT_GT(firstTouch, 0) << reaction << " ms";
        EXPECT_NEAR(firstTouch - appeared, reaction / 1000.0, 2.5 / 60) << reaction << " ms";
    }
}

TEST_F(AutoplayBotTest, NoRunnerNoTouches) {
    AddBot(250);
    RunSeconds(1.0);
    EXPECT_LT(firstTouch, 0);
    EXPECT_EQ(bot->swipesIssued(), 0);
}
