// The authored runner content: the shipped files load, bad files say what is wrong.
#include "runner/runner_content.h"

#include "platform/content.h"
#include "runner/action_jumps.h"
#include "runner/action_move_lane.h"
#include "runner/action_slide.h"
#include "support/json_mutations.h"
#include "support/runner_fixture.h"

// Loads the runner's settings from JSON and checks the values, the links between actions and the
// wording of problems. The loader reports through a list the caller passes in and returns null
// when it refuses a document. The shipped files are both subject and raw material: the later tests
// alter copies of them in one place at a time, so those tests also depend on the files being
// loadable.
TEST(RunnerContent, ShippedFilesLoadWithTheLanesAndActionSet) {
    ContentProblems problems;
    auto c = RunnerContent::Load(problems);
    ASSERT_TRUE(c);
    // Content that loads must also come without problems; each one found becomes a failure
    // carrying its own text.
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
    EXPECT_EQ(c->settings.laneWidth, 2.0f);
    ASSERT_EQ(c->settings.lanes.Count(), 3u);
    EXPECT_EQ(c->settings.lanes.at(-1), -2.0f);
    EXPECT_EQ(c->settings.lanes.at(0), 0.0f);
    EXPECT_EQ(c->settings.lanes.at(1), 2.0f);
    ASSERT_TRUE(c->moveLeft && c->moveRight && c->jump && c->slide);
    // The cast gives null when the file names another kind of action, so it is asserted before the
    // fields are read.
    auto* left = dynamic_cast<ActionMoveLane*>(c->ActionOf(c->moveLeft));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->laneOffset, -1);
    EXPECT_NEAR(left->epsilon, 0.1f, 1e-6f);
    // The two moves must name each other as inverses, and the test compares with the content's own
    // handles: left leads to right here, and right to left on the next line.
    EXPECT_EQ(left->InverseAction(), c->moveRight);
    EXPECT_EQ(c->ActionOf(c->moveRight)->InverseAction(), c->moveLeft);
    EXPECT_TRUE(dynamic_cast<ActionJumpUsingPhysics*>(c->ActionOf(c->jump)));
    EXPECT_TRUE(dynamic_cast<ActionSlide*>(c->ActionOf(c->slide)));
    EXPECT_EQ(c->actionRequiresYVelocity, c->jump);
    EXPECT_EQ(c->speedVariable, "RunnerSpeed");
    // The shipped files and the built-in fallback agree.
    auto d = RunnerContent::Defaults();
    // The comparison is exact, so changing the jump force or the slide duration in the JSON alone
    // fails here until Defaults() gets the same value.
    EXPECT_EQ(static_cast<ActionJumpUsingPhysics*>(d->ActionOf(d->jump))->upForce,
              static_cast<ActionJumpUsingPhysics*>(c->ActionOf(c->jump))->upForce);
    EXPECT_EQ(static_cast<ActionSlide*>(d->ActionOf(d->slide))->duration,
              static_cast<ActionSlide*>(c->ActionOf(c->slide))->duration);
}

TEST(RunnerContent, BadDocumentsNameTheFileAndField) {
    const auto character = engine::Content::Load("runner/character.json")->json.value();
    const auto physics = engine::Content::Load("runner/physics.json")->json.value();
    struct Case {
        // A JSON pointer with indices from 0: "/lanes/1/Key" is the key of the second lane entry,
        // and setting it to -1 repeats the key of another entry.
        const char* pointer;
        // Numbers are held as doubles here, so 1e308 is a legal value although it is far beyond
        // the range of a float; it is refused with the same message as 0.
        engine::Json value;
        bool inPhysics;
        // Matched as a part of the whole text, so a row may leave out the file name or stop early,
        // as "expected a number or" does.
        const char* problem;  // "file: field: what"
    } cases[] = {
        {"/laneWidth", 0, false, "runner/character.json: laneWidth: expected a number above 0"},
        {"/lanes", engine::Json::array(), false, "lanes: must list at least one lane"},
        {"/lanes/1/Key", -1, false, "lanes: names a lane twice"},
        {"/possibleActions/0/Value/kind", "ActionFly", false,
         "possibleActions[0].Value.kind: \"ActionFly\" is not an action kind"},
        {"/possibleActions/0/Value/canInterrupt/0", "Dance", false,
         "possibleActions[0].Value.canInterrupt[0]: unknown action 'Dance'"},
        {"/possibleActions/0/Value/inverseAction", "Dance", false,
         "possibleActions[0].Value.inverseAction: unknown action 'Dance'"},
        {"/possibleActions/0/Value/epsilon", 0.7, false,
         "possibleActions[0].Value.epsilon: expected a number above 0 and below 0.5, not 0.7"},
        {"/possibleActions/2/Value/upForce", "high", false,
         "possibleActions[2].Value.upForce: expected a number"},
        {"/possibleActions/2/Value/upFroce", 3, false, "possibleActions[2].Value.upFroce: unknown field"},
        {"/possibleActions/1", nullptr, false, "possibleActions[1]: expected an object, not null"},
        {"/characterSpeed", "fast", false, "characterSpeed: expected a number or"},
        {"/characterSpeed/value", 0, false, "characterSpeed.value: expected a number above 0"},
        {"/characterSpeed/value", 1e308, false, "characterSpeed.value: expected a number above 0"},
        {"/characterSpeed/variable", "Speed", false, "characterSpeed.variable: unknown shared float 'Speed'"},
        {"/characterSpeed/value", 12, false,
         "characterSpeed.value: must be 10, the authored value of RunnerSpeed that the game starts from, not "
         "12"},
        {"/layers/ground", 40, true,
         "runner/physics.json: layers.ground: expected a whole number from 0 to 31"},
        {"/layers/ground", 2, true, "layers.ground: must not be the ignore-ray-cast layer"},
        {"/radius", -1, true, "runner/physics.json: radius: expected a number above 0"},
        {"/lineDown", engine::Json::array({0, 0, 0}), true, "lineDown: must not be zero"},
    };
    for (const Case& c : cases) {
        // Fresh copies for each case keep one bad field from showing up in the next.
        engine::Json ch = character, ph = physics;
        (c.inPhysics ? ph : ch)[engine::Json::json_pointer(c.pointer)] = c.value;
        ContentProblems problems;
        EXPECT_FALSE(RunnerContent::FromJson(ch, ph, problems)) << c.pointer;
        std::string text;
        // One bad value may raise more than one problem, so the texts are joined and searched
        // together, and a failure prints them all.
        for (const auto& p : problems) text += p.Text() + "\n";
        EXPECT_NE(text.find(c.problem), std::string::npos) << c.pointer << ":\n" << text;
    }
    ContentProblems problems;
    EXPECT_FALSE(RunnerContent::FromJson(engine::Json::array(), physics, problems));
    // A document that is not an object gives a single problem under the name "(file)", not one for
    // each field it lacks.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Text(), "runner/character.json: (file): expected a JSON object, not a list");
}

TEST(RunnerContent, NoShapeOfAnyFieldThrowsOutOfTheLoader) {
    const auto character = engine::Content::Load("runner/character.json")->json.value();
    const auto physics = engine::Content::Load("runner/physics.json")->json.value();
    json_mutations::ForEach(character, {}, [&](const std::string& pointer, const engine::Json& mutated) {
        ContentProblems problems;
        std::unique_ptr<RunnerContent> read;
        EXPECT_NO_THROW(read = RunnerContent::FromJson(mutated, physics, problems)) << pointer;
        // A mutation may still leave a valid document, so neither outcome is fixed. What must hold
        // is that null comes with at least one problem and a result comes with none.
        EXPECT_EQ(read == nullptr, !problems.empty()) << pointer;
    });
    json_mutations::ForEach(physics, {}, [&](const std::string& pointer, const engine::Json& mutated) {
        ContentProblems problems;
        EXPECT_NO_THROW(RunnerContent::FromJson(character, mutated, problems)) << pointer;
    });
}
