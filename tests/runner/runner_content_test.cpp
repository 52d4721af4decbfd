// The authored runner content: the shipped files load, bad files say what is wrong.
#include "runner/runner_content.h"

#include "platform/content.h"
#include "runner/action_jumps.h"
#include "runner/action_move_lane.h"
#include "runner/action_slide.h"
#include "support/runner_fixture.h"

TEST(RunnerContent, ShippedFilesLoadWithTheLanesAndActionSet) {
    std::string error;
    auto c = RunnerContent::Load(&error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->settings.laneWidth, 2.0f);
    ASSERT_EQ(c->settings.lanes.Count(), 3u);
    EXPECT_EQ(c->settings.lanes.at(-1), -2.0f);
    EXPECT_EQ(c->settings.lanes.at(0), 0.0f);
    EXPECT_EQ(c->settings.lanes.at(1), 2.0f);
    ASSERT_TRUE(c->moveLeft && c->moveRight && c->jump && c->slide);
    auto* left = dynamic_cast<ActionMoveLane*>(c->ActionOf(c->moveLeft));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->laneOffset, -1);
    EXPECT_NEAR(left->epsilon, 0.1f, 1e-6f);
    EXPECT_EQ(left->InverseAction(), c->moveRight);
    EXPECT_EQ(c->ActionOf(c->moveRight)->InverseAction(), c->moveLeft);
    EXPECT_TRUE(dynamic_cast<ActionJumpUsingPhysics*>(c->ActionOf(c->jump)));
    EXPECT_TRUE(dynamic_cast<ActionSlide*>(c->ActionOf(c->slide)));
    EXPECT_EQ(c->actionRequiresYVelocity, c->jump);
    EXPECT_EQ(c->speedVariable, "RunnerSpeed");
    // The shipped files and the built-in fallback agree.
    auto d = RunnerContent::Defaults();
    EXPECT_EQ(static_cast<ActionJumpUsingPhysics*>(d->ActionOf(d->jump))->upForce,
              static_cast<ActionJumpUsingPhysics*>(c->ActionOf(c->jump))->upForce);
    EXPECT_EQ(static_cast<ActionSlide*>(d->ActionOf(d->slide))->duration,
              static_cast<ActionSlide*>(c->ActionOf(c->slide))->duration);
}

TEST(RunnerContent, BadDocumentsNameTheFileAndField) {
    const auto character = engine::Content::Load("runner/character.json")->json.value();
    const auto physics = engine::Content::Load("runner/physics.json")->json.value();
    struct Case {
        const char* pointer;
        engine::Json value;
        bool inPhysics;
        const char* message;
    } cases[] = {
        {"/laneWidth", 0, false, "runner/character.json: laneWidth must be above 0"},
        {"/lanes", engine::Json::array(), false, "lanes must be a list"},
        {"/lanes/1/Key", -1, false, "names a lane twice"},
        {"/possibleActions/0/Value/kind", "ActionFly", false, "\"ActionFly\" is not an action kind"},
        {"/possibleActions/0/Value/canInterrupt/0", "Dance", false, "names Dance, which is not an action"},
        {"/possibleActions/0/Value/inverseAction", "Dance", false, "inverseAction names Dance"},
        {"/possibleActions/0/Value/epsilon", 0.7, false, "epsilon must lie between 0 and 0.5"},
        {"/possibleActions/2/Value/upForce", "high", false, "upForce must be a number"},
        {"/characterSpeed", "fast", false, "characterSpeed must be a number"},
        {"/layers/ground", 40, true, "runner/physics.json: layers.ground must be a layer"},
        {"/radius", -1, true, "radius must be above 0"},
    };
    for (const Case& c : cases) {
        engine::Json ch = character, ph = physics;
        (c.inPhysics ? ph : ch)[engine::Json::json_pointer(c.pointer)] = c.value;
        std::string error;
        EXPECT_FALSE(RunnerContent::FromJson(ch, ph, &error)) << c.pointer;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.pointer << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(RunnerContent::FromJson(engine::Json::array(), physics, &error));
    EXPECT_NE(error.find("must be an object"), std::string::npos);
}
