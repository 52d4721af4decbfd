/*
 * Checks the path from set-piece JSON to working obstacles: reading and refusing content,
 * attaching a piece to a placed obstacle, and raising events when something touches a trigger
 * volume. The shipped content is tested for the pieces it must hold and for how soon they settle.
 * Malformed content goes through ReadProblems, which gathers the reader's complaints as text to
 * search. The attaching tests build a box, hand it to AttachObstacleSetPiece and then run frames
 * to watch it move, stay put or count a pass.
 */
#include <gtest/gtest.h>

#include "foundation/shared_assets.h"
#include "run_objects/obstacles/interactable_activator.h"
#include "run_objects/obstacles/interactable_layer.h"
#include "run_objects/obstacles/obstacle_fixture.h"
#include "run_objects/obstacles/obstacle_set_piece_content.h"
#include "run_objects/obstacles/obstacle_set_pieces.h"
#include "run_objects/obstacles/trigger_events.h"

namespace {

// Pins the shipped file to what the levels rely on: the listed models must have a piece, and a few
// pieces must keep their kind, counting and easing. Renaming a model or piece in the content
// breaks this test first. Loading must also log nothing.
TEST_F(ObstacleTest, ShippedSetPiecesLoadWithEveryKindOfMotion) {
    ObstacleSetPieceContent content;
    ASSERT_TRUE(content.Load());
    EXPECT_GE(content.setPieces.size(), 4u);
    EXPECT_TRUE(logged.empty());
    for (const char* model : {"hanging_beam", "mossy_log", "rolling_cart", "sliding_crate", "mushroom_row",
                              "popup_pillar", "swinging_beam", "rolling_log"})
        EXPECT_NE(content.ForModel(model), nullptr) << model;
    // Hurdles and bars stand still and visible; they only count the runner getting past.
    EXPECT_EQ(content.ForModel("mossy_log")->kind, ObstacleSetPiece::Kind::Still);
    EXPECT_EQ(content.ForModel("mossy_log")->counts, ObstacleSetPiece::Counts::Jump);
    EXPECT_EQ(content.ForModel("hanging_beam")->kind, ObstacleSetPiece::Kind::Still);
    EXPECT_EQ(content.ForModel("hanging_beam")->counts, ObstacleSetPiece::Counts::Slide);
    // ForModel answers null for a model without a set piece, so callers have to test the result
    // before using it.
    EXPECT_EQ(content.ForModel("stone_block"), nullptr) << "a wall needs nothing to stand still";
    ASSERT_NE(content.Find("hidden_pillar"), nullptr);
    EXPECT_EQ(content.Find("hidden_pillar")->kind, ObstacleSetPiece::Kind::Enabler);
    EXPECT_EQ(content.Find("lowering_beam")->counts, ObstacleSetPiece::Counts::Slide);
    EXPECT_EQ(content.Find("lowering_beam")->ease, engine::Ease::OutBounce);
    // The pointer is asserted before use, as is its animation, because a null here would crash the
    // run instead of failing one test.
    const ObstacleSetPiece* fall = content.ForModel("long_mossy_log");
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->kind, ObstacleSetPiece::Kind::Animation);
    ASSERT_NE(fall->animation, nullptr);
    EXPECT_TRUE(fall->disablePropOnStart);
    EXPECT_TRUE(fall->playCharacterReactionSound);
}

/// The problems of reading `json` as the set pieces file, one "field: problem" a line.
std::string ReadProblems(const std::string& json, ObstacleSetPieceContent& content) {
    // The result of Read and the list of problems must agree: true goes with an empty list, false
    // with at least one entry. Checking it here covers each malformed case below as well as the
    // valid ones.
    ContentProblems problems;
    const bool read = content.Read(engine::Json::parse(json), problems);
    std::string text;
    for (const auto& p : problems) text += p.Text() + "\n";
    EXPECT_EQ(read, problems.empty()) << text;
    return text;
}

// A surprise is fair when it has come to rest well before the runner reaches it, even at the
// fastest the runner ever goes: the sensor wakes it 20 units ahead.
TEST_F(ObstacleTest, ShippedSurprisesSettleWellBeforeTheRunnerArrivesAtTopSpeed) {
    // With a reach of 20 the runner arrives after 20 / 15 = 1.33 s. To leave 0.75 s of rest a
    // piece may take at most 0.58 s to settle, which for a movement means an activatorRange of no
    // more than about 4.37.
    const float topSpeed = 15;
    // Read from a default sensor, so a change to its default range moves the limit for the shipped
    // pieces too.
    const float reach = Player_InteractableActivator{}.activatorRange;
    const float arrival = reach / topSpeed;
    for (const auto& piece : ObstacleSetPieceContent::Shared().setPieces) {
        float settles = 0;
        switch (piece.kind) {
            case ObstacleSetPiece::Kind::Movement:
                // A movement passes its end marker after range / speed and needs the same time
                // again to come to rest, hence the factor of two. A range of 3 gives 3 / 15 * 2 =
                // 0.4 s.
                settles = piece.activatorRange / topSpeed * 2;
                break;
            case ObstacleSetPiece::Kind::Animation:
                // A clip runs on its own clock, so its length counts whatever the runner's speed.
                settles = piece.animation->length;
                break;
            case ObstacleSetPiece::Kind::Enabler:
            case ObstacleSetPiece::Kind::Still:
                // Neither kind has a motion to wait for, so settles stays 0 and the whole arrival
                // time is left.
                break;
        }
        EXPECT_GE(arrival - settles, 0.75f) << piece.name << " settles " << settles << " s after waking";
    }
}

TEST_F(ObstacleTest, MalformedAnimationsAreRefusedWithTheTrackAndKeyAtFault) {
    // A valid piece with one track; each case swaps in a broken part.
    auto piece = [](const std::string& animation, const std::string& extra = "") {
        // Wraps an animation in an otherwise valid piece. The extra text lands after the
        // animation's value, so it has to begin with a comma, as in ,"delaySoundEffect":-1.
        return R"({"setPieces":[{"name":"drop","kind":"animation","models":["m"],"animation":)" + animation +
               extra + "}]}";
    };
    // key0 and key1 form a valid drop from height 5 to 0 over one second. Swapping their order
    // gives the case of times running backwards, and key1 leaves out its ease so that the default
    // can be checked at the end.
    const std::string key0 = R"({"time":0,"value":[0,5,0],"ease":"InQuad"})";
    const std::string key1 = R"({"time":1,"value":[0,0,0]})";
    auto track = [](const std::string& keys, const std::string& property = "position") {
        return R"({"length":1,"tracks":[{"property":")" + property + R"(","keys":[)" + keys + "]}]}";
    };
    // The problem is searched for as a part of the whole text, so a case may leave out the path in
    // front or the tail of a long list, as with the names of the eases.
    struct Case {
        std::string json;
        const char* problem;
    } cases[] = {
        {R"({"setPieces":[{"name":"drop","kind":"animation","models":["m"]}]})",
         "setPieces[0].animation: missing"},
        {piece(R"({"tracks":[]})"), "setPieces[0].animation.length: missing"},
        {piece(R"({"length":0,"tracks":[]})"),
         "animation.length: expected a number above 0 and at most 60, not 0"},
        {piece(R"({"length":1,"tracks":[]})"), "animation.tracks: must list what it animates"},
        {piece(track(key0 + "," + key1, "colour")),
         "animation.tracks[0].property: expected position, rotation, eulerAngles or scale, not "
         "\"colour\""},
        {piece(R"({"length":1,"tracks":[{"property":"scale","keys":[]}]})"),
         "animation.tracks[0].keys: must list its keys"},
        {piece(track(key1 + "," + key0)),
         "setPieces[0].animation: tracks[0] keys[1]: time 0 does not come after the previous key's 1"},
        {piece(track(key0 + R"(,{"time":2,"value":[0,0,0]})")),
         "setPieces[0].animation: tracks[0] keys[1]: time 2 is past the clip's length 1"},
        {piece(track(key0 + R"(,{"time":1})")), "animation.tracks[0].keys[1].value: missing"},
        {piece(track(key0 + R"(,{"time":1,"value":[0,0]})")),
         "animation.tracks[0].keys[1].value: expected 3 numbers, each from -1000 to 1000, not [0,0]"},
        {piece(track(key0 + R"(,{"value":[0,0,0]})")), "animation.tracks[0].keys[1].time: missing"},
        {piece(track(key0 + R"(,{"time":1,"value":[0,0,0],"ease":"Wobbly"})")),
         "animation.tracks[0].keys[1].ease: expected Linear, InSine"},
        {piece(track(key0 + R"(,{"time":1,"value":[0,0,0],"eas":"Linear"})")),
         "animation.tracks[0].keys[1].eas: unknown field"},
        {piece(track(key0), R"(,"delaySoundEffect":-1)"),
         "setPieces[0].delaySoundEffect: expected a number from 0 to 10, not -1"},
        {piece(track(key0), R"(,"playCharacterReactionSound":"yes")"),
         "setPieces[0].playCharacterReactionSound: expected true or false, not \"yes\""},
    };
    // Each case gets fresh content, so nothing carries over from the one before. Besides the
    // expected problem, the text must name the file, and a refused file must leave no set pieces
    // behind, not even a partly read one.
    for (const auto& c : cases) {
        ObstacleSetPieceContent content;
        const std::string problems = ReadProblems(c.json, content);
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.json << "\n -> " << problems;
        EXPECT_NE(problems.find("obstacles/set_pieces.json: "), std::string::npos) << problems;
        EXPECT_TRUE(content.setPieces.empty());
    }
    // The same building blocks put together correctly must pass. This shows that the cases above
    // fail for their broken part and not for a mistake in the helpers.
    ObstacleSetPieceContent content;
    ASSERT_EQ(ReadProblems(piece(track(key0 + "," + key1), R"(,"delaySoundEffect":0.5)"), content), "");
    const auto& read = *content.setPieces.at(0).animation;
    EXPECT_FLOAT_EQ(read.length, 1.0f);
    ASSERT_EQ(read.tracks.size(), 1u);
    EXPECT_EQ(read.tracks[0].keys[0].ease, engine::Ease::InQuad);
    // The second key names no ease and so reads as Linear.
    EXPECT_EQ(read.tracks[0].keys[1].ease, engine::Ease::Linear);
    EXPECT_FLOAT_EQ(content.setPieces[0].delaySoundEffect, 0.5f);
}

TEST_F(ObstacleTest, MalformedSetPiecesAreRefusedWithWhereAndWhat) {
    // The smallest valid movement: kind is left out, which reads as movement, and empty start and
    // end objects are accepted. It is used at the end of the test, twice in one file.
    const char* base = R"({"name":"p","models":["m"],"positionChange":true,"start":{},"end":{}})";
    struct Case {
        const char* json;
        const char* problem;
    } cases[] = {
        {R"({"pieces":[]})", "setPieces: missing"},
        {R"({"setPieces":[null]})", "setPieces[0]: expected an object, not null"},
        {R"({"setPieces":[{"models":["m"]}]})", "setPieces[0].name: missing"},
        {R"({"setPieces":[{"name":"p","models":[]}]})", "setPieces[0].models: must list the models"},
        {R"({"setPieces":[{"name":"p","kind":"spin","models":["m"]}]})",
         "setPieces[0].kind: expected movement, enabler, animation or still, not \"spin\""},
        {R"({"setPieces":[{"name":"p","models":["m"]}]})",
         "setPieces[0]: a movement must change its position, rotation or scale"},
        {R"({"setPieces":[{"name":"p","models":["m"],"scaleChange":true,"start":{}}]})",
         "setPieces[0].end: missing"},
        {R"({"setPieces":[{"name":"p","models":["m"],"positionChange":true,"start":{"position":[1,2]},"end":{}}]})",
         "setPieces[0].start.position: expected 3 numbers"},
        {R"({"setPieces":[{"name":"p","models":["m"],"positionChange":true,"start":{},"end":{},"ease":"Wobbly"}]})",
         "setPieces[0].ease: expected Linear"},
        {R"({"setPieces":[{"name":"p","models":["m"],"positionChange":true,"start":{},"end":{},"activatorRange":0}]})",
         "setPieces[0].activatorRange: expected a number above 0 and at most 100, not 0"},
        {R"({"setPieces":[{"name":"p","models":["m"],"positionChange":true,"start":{},"end":{},"counts":"duck"}]})",
         "setPieces[0].counts: expected none, jump or slide"},
        {R"({"setPieces":[{"name":"p","kind":"enabler","models":["m"],"start":{}}]})",
         "setPieces[0].start: unknown field"},
    };
    // A refused file must leave the list empty, whichever field was at fault.
    for (const auto& c : cases) {
        ObstacleSetPieceContent content;
        const std::string problems = ReadProblems(c.json, content);
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.json << " -> " << problems;
        EXPECT_TRUE(content.setPieces.empty());
    }
    ObstacleSetPieceContent content;
    // Two copies of one piece clash both in name and in model. Both problems must appear in the
    // same text, so the reader has to go on after the first one. The second copy, at index 1,
    // takes the blame.
    const std::string twice = std::string(R"({"setPieces":[)") + base + "," + base + "]}";
    const std::string problems = ReadProblems(twice, content);
    EXPECT_NE(problems.find("setPieces[1].name: the name 'p' is used twice"), std::string::npos) << problems;
    EXPECT_NE(problems.find("setPieces[1].models: model 'm' already belongs to 'p'"), std::string::npos)
        << problems;
}

// An unknown name is a content mistake, not a reason to stop: the call returns null, logs one line
// and leaves the object without children.
TEST_F(ObstacleTest, UnknownSetPieceIsLoggedAndNothingIsAttached) {
    auto* obj = MakeObject("crate", {0, 0, 0});
    EXPECT_EQ(AttachObstacleSetPiece(obj, "no_such_piece"), nullptr);
    EXPECT_EQ(Count("Unknown obstacle set piece \"no_such_piece\""), 1);
    EXPECT_EQ(obj->transform()->childCount(), 0);
}

TEST_F(ObstacleTest, AttachedPieceAnimatesWhenActivatedAndSitsOnTheInteractableLayer) {
    // The movement takes its time from the shared runner speed. At 10 units a second the end
    // marker is passed after activatorRange / 10 seconds, and the log rests after twice that.
    SharedAssets::Float(SharedNames::RunnerSpeed).RuntimeValue = 10;
    auto* seg = MakeObject("segment", {0, 0, 0});
    // The log sits under a segment at x 0, where the movement should finally bring it. Its start
    // is therefore the piece's own start offset.
    auto* log = MakeBox("rolling_log", {0, 0, 20}, {1.6f, 1, 0.8f}, kObstacleLayer, seg->transform());
    const ObstacleSetPiece* piece = ObstacleSetPieceContent::Shared().ForModel("rolling_log");
    ASSERT_NE(piece, nullptr);
    auto* interactable = AttachObstacleSetPiece(log, *piece);
    ASSERT_NE(interactable, nullptr);
    EXPECT_EQ(interactable->gameObject()->layer, kInteractableLayer);
    // Attaching alone already moves the log to its start marker, before any activation.
    EXPECT_NEAR(log->transform()->position().x, piece->start.position.x, 0.01f);
    interactable->ActivateInteractable();
    // Half of the movement: the log must have left its start by more than 0.5 and still be short
    // of its resting place.
    RunSeconds(piece->activatorRange / 10.0f);
    const float x = log->transform()->position().x;
    EXPECT_LT(x, piece->start.position.x - 0.5f) << "on its way in";
    EXPECT_GT(x, 0.1f);
    // Twice the end marker's step from the start: it rolls in and lies where the level put it.
    RunSeconds(piece->activatorRange / 10.0f + 0.1f);
    EXPECT_NEAR(log->transform()->position().x, 0, 0.01f);
    EXPECT_NEAR(log->transform()->position().z, 20, 0.01f);
}

TEST_F(ObstacleTest, JumpVolumeOverAnObstacleRaisesTheJumpEventWhenTheRunnerPasses) {
    auto* obstacle = MakeBox("mossy_log", {0, 0, 10}, {1.6f, 1, 0.8f}, kObstacleLayer);
    // Built by hand so that the test does not depend on shipped content. The enabler kind yields
    // an interactable, so the result is not null here, unlike for a still piece.
    ObstacleSetPiece piece;
    piece.name = "static";
    piece.kind = ObstacleSetPiece::Kind::Enabler;
    piece.counts = ObstacleSetPiece::Counts::Jump;
    ASSERT_NE(AttachObstacleSetPiece(obstacle, piece), nullptr);
    // An enabler keeps its object hidden until activation, so the obstacle is shown by hand before
    // the runner comes past.
    obstacle->SetActive(true);
    int jumped = 0, slid = 0;
    auto* listener = MakeObject("listener", {0, 0, 0});
    {
        // Both listeners are created in one batch, so each has its event and callback before it
        // starts. The slide listener is there to prove that a jump volume does not raise the other
        // event.
        engine::LifecycleBatch batch;
        listener->AddComponent<GameEventListener>(&SharedAssets::Event(SharedNames::OnObstacleJumped),
                                                  [&] { ++jumped; });
        listener->AddComponent<GameEventListener>(&SharedAssets::Event(SharedNames::OnObstacleSlid),
                                                  [&] { ++slid; });
    }
    // A body flying through at jump height, above the obstacle's top.
    auto* runner = MakeObject("runner", {0, 1.8f, 5});
    runner->layer = 10;
    {
        engine::LifecycleBatch batch;
        runner->AddComponent<engine::SphereCollider>()->setRadius(0.5f);
        auto* body = runner->AddComponent<engine::Rigidbody>();
        // Without gravity the body keeps its height of 1.8. At 10 units a second it goes from z 5
        // to about 15 in one second, right across the obstacle at 10.
        body->setUseGravity(false);
        body->setVelocity({0, 0, 10});
    }
    RunSeconds(1.0f);
    // Proves that the body got past and was not stopped by the obstacle; otherwise the counts
    // would say little.
    EXPECT_GT(runner->transform()->position().z, 12);
    EXPECT_EQ(jumped, 1);
    EXPECT_EQ(slid, 0);
}

TEST_F(ObstacleTest, StillPieceLeavesTheObstacleInPlaceAndOnlyCountsIt) {
    ObstacleSetPieceContent content;
    ASSERT_EQ(ReadProblems(R"({"setPieces":[{"name":"bar","kind":"still","models":["m"],"counts":"slide"}]})",
                           content),
              "");
    auto* seg = MakeObject("segment", {0, 0, 0});
    auto* bar = MakeBox("bar", {2, 1.3f, 10}, {1.8f, 1.2f, 0.6f}, kObstacleLayer, seg->transform());
    // A still piece creates no interactable, so null is the normal result here. The unknown name
    // also gives null, but with a log line, which is why this test ends by checking that nothing
    // was logged.
    EXPECT_EQ(AttachObstacleSetPiece(bar, content.setPieces.at(0)), nullptr) << "nothing comes to life";
    RunSeconds(1);
    EXPECT_TRUE(bar->activeInHierarchy());
    EXPECT_EQ(bar->transform()->parent(), seg->transform());
    // The bar stands off centre at x 2, so a piece that pulled it to the segment's origin or to a
    // marker would show up.
    EXPECT_NEAR(glm::length(bar->transform()->position() - engine::Vec3(2, 1.3f, 10)), 0, 1e-5f);
    EXPECT_EQ(bar->GetComponentInChildren<InteractableBase>(), nullptr);
    // The counting volume is the one thing added, as a child of the bar, so it moves and goes away
    // with it.
    ASSERT_EQ(bar->transform()->childCount(), 1);
    EXPECT_EQ(bar->transform()->GetChild(0)->gameObject()->name(), "SlideVolume");
    EXPECT_TRUE(logged.empty());
}

// Calls the contact handlers directly instead of running physics, so each row tests how a volume
// answers one kind of contact and not how colliders meet.
TEST_F(ObstacleTest, TriggerVolumesAnswerTheContactsTheyAreMadeFor) {
    GameEvent event("probe");
    int raised = 0;
    auto* listener = MakeObject("listener", {0, 0, 0});
    listener->AddComponent<GameEventListener>(&event, [&] { ++raised; });
    auto* obj = MakeObject("volume", {0, 0, 0});
    auto* other = MakeObject("other", {0, 0, 0})->AddComponent<engine::SphereCollider>();
    engine::Collision hit;
    hit.collider = other;

    auto* plain = obj->AddComponent<ObstacleTriggerEvent>();
    plain->eventTrigger = &event;
    auto* onHit = obj->AddComponent<TriggerEventOnHit>();
    onHit->eventToTrigger = &event;
    auto* callbacks = obj->AddComponent<TriggerCallbackEvent>();
    int called = 0;
    // The callback volume takes a list of functions and must run both entries on one contact, so
    // the counter reaches 2.
    callbacks->eventTrigger = {[&] { ++called; }, [&] { ++called; }};
    auto* silent = obj->AddComponent<ObstacleTriggerEvent>();  // no event: nothing to raise

    // The rows share their volumes and run in order. The fifth switches onHit to a trigger volume,
    // and the sixth relies on that, so they can't be reordered freely.
    struct Case {
        const char* what;
        std::function<void()> contact;
        int raises;
    } cases[] = {
        {"trigger entry", [&] { plain->OnTriggerEnter(*other); }, 1},
        {"no event", [&] { silent->OnTriggerEnter(*other); }, 0},
        {"solid hit on a solid volume", [&] { onHit->OnCollisionEnter(hit); }, 1},
        {"trigger entry on a solid volume", [&] { onHit->OnTriggerEnter(*other); }, 0},
        {"trigger entry on a trigger volume",
         [&] {
             onHit->isTrigger = true;
             onHit->OnTriggerEnter(*other);
         },
         1},
        {"solid hit on a trigger volume", [&] { onHit->OnCollisionEnter(hit); }, 0},
    };
    for (const auto& c : cases) {
        // Reset for each row, so that raises counts this contact alone.
        raised = 0;
        c.contact();
        EXPECT_EQ(raised, c.raises) << c.what;
    }
    callbacks->OnTriggerEnter(*other);
    EXPECT_EQ(called, 2);
}

}  // namespace
