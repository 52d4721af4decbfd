#include <gtest/gtest.h>

#include "foundation/shared_assets.h"
#include "run_objects/obstacles/interactable_layer.h"
#include "run_objects/obstacles/obstacle_fixture.h"
#include "run_objects/obstacles/obstacle_set_piece_content.h"
#include "run_objects/obstacles/obstacle_set_pieces.h"
#include "run_objects/obstacles/trigger_events.h"

namespace {

TEST_F(ObstacleTest, ShippedSetPiecesLoadWithEveryKindOfMotion) {
    ObstacleSetPieceContent content;
    ASSERT_TRUE(content.Load());
    EXPECT_GE(content.setPieces.size(), 4u);
    EXPECT_LE(content.setPieces.size(), 7u);
    EXPECT_TRUE(logged.empty());
    for (const char* model :
         {"hanging_beam", "mossy_log", "rolling_cart", "tall_block", "mushroom_row", "tall_pillar"})
        EXPECT_NE(content.ForModel(model), nullptr) << model;
    ASSERT_NE(content.Find("hidden_pillar"), nullptr);
    EXPECT_EQ(content.Find("hidden_pillar")->kind, ObstacleSetPiece::Kind::Enabler);
    EXPECT_EQ(content.Find("lowering_beam")->counts, ObstacleSetPiece::Counts::Slide);
    EXPECT_EQ(content.Find("lowering_beam")->ease, engine::Ease::OutBounce);
    const ObstacleSetPiece* fall = content.ForModel("long_mossy_log");
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->kind, ObstacleSetPiece::Kind::Animation);
    ASSERT_NE(fall->animation, nullptr);
    EXPECT_TRUE(fall->disablePropOnStart);
    EXPECT_TRUE(fall->playCharacterReactionSound);
}

TEST_F(ObstacleTest, MalformedAnimationsAreRefusedWithTheTrackAndKeyAtFault) {
    // A valid piece with one track; each case swaps in a broken part.
    auto piece = [](const std::string& animation, const std::string& extra = "") {
        return R"({"setPieces":[{"name":"drop","kind":"animation","models":["m"],"animation":)" + animation +
               extra + "}]}";
    };
    const std::string key0 = R"({"time":0,"value":[0,5,0],"ease":"InQuad"})";
    const std::string key1 = R"({"time":1,"value":[0,0,0]})";
    auto track = [](const std::string& keys, const std::string& property = "position") {
        return R"({"length":1,"tracks":[{"property":")" + property + R"(","keys":[)" + keys + "]}]}";
    };
    struct Case {
        std::string json;
        const char* error;
    } cases[] = {
        {R"({"setPieces":[{"name":"drop","kind":"animation","models":["m"]}]})",
         "setPieces[0] (drop): an animation needs its \"animation\" clip"},
        {piece(R"({"tracks":[]})"), "\"animation\": \"length\" is missing"},
        {piece(R"({"length":0,"tracks":[]})"), "\"animation\": \"length\" must be a positive number"},
        {piece(R"({"length":1,"tracks":[]})"), "\"animation\": \"tracks\" must list"},
        {piece(track(key0 + "," + key1, "colour")), "tracks[0]: \"property\" must be position, rotation"},
        {piece(R"({"length":1,"tracks":[{"property":"scale","keys":[]}]})"), "tracks[0]: \"keys\" must list"},
        {piece(track(key1 + "," + key0)),
         "setPieces[0] (drop): \"animation\": tracks[0] keys[1]: time 0 does not come after the previous "
         "key's 1"},
        {piece(track(key0 + R"(,{"time":2,"value":[0,0,0]})")),
         "tracks[0] keys[1]: time 2 is past the clip's length 1"},
        {piece(track(key0 + R"(,{"time":1})")), "tracks[0] keys[1]: \"value\" is missing"},
        {piece(track(key0 + R"(,{"time":1,"value":[0,0]})")),
         "tracks[0] keys[1]: \"value\" must be three numbers"},
        {piece(track(key0 + R"(,{"value":[0,0,0]})")), "tracks[0] keys[1]: \"time\" must be a number"},
        {piece(track(key0 + R"(,{"time":1,"value":[0,0,0],"ease":"Wobbly"})")),
         "tracks[0] keys[1]: unknown \"ease\" \"Wobbly\""},
        {piece(track(key0), R"(,"delaySoundEffect":-1)"),
         "\"delaySoundEffect\" must be a number of 0 or more"},
        {piece(track(key0), R"(,"playCharacterReactionSound":"yes")"),
         "\"playCharacterReactionSound\" must be true or false"},
    };
    for (const auto& c : cases) {
        ObstacleSetPieceContent content;
        std::string error;
        EXPECT_FALSE(content.Read(engine::Json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << "\n -> " << error;
        EXPECT_TRUE(content.setPieces.empty());
    }
    ObstacleSetPieceContent content;
    std::string error;
    ASSERT_TRUE(content.Read(
        engine::Json::parse(piece(track(key0 + "," + key1), R"(,"delaySoundEffect":0.5)")), error))
        << error;
    const auto& read = *content.setPieces.at(0).animation;
    EXPECT_FLOAT_EQ(read.length, 1.0f);
    ASSERT_EQ(read.tracks.size(), 1u);
    EXPECT_EQ(read.tracks[0].keys[0].ease, engine::Ease::InQuad);
    EXPECT_EQ(read.tracks[0].keys[1].ease, engine::Ease::Linear);
    EXPECT_FLOAT_EQ(content.setPieces[0].delaySoundEffect, 0.5f);
}

TEST_F(ObstacleTest, MalformedSetPiecesAreRefusedWithWhereAndWhat) {
    const char* base = R"({"name":"p","models":["m"],"positionChange":true,"start":{},"end":{}})";
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"pieces":[]})", "\"setPieces\" must be a list"},
        {R"({"setPieces":[{"models":["m"]}]})", "setPieces[0]: \"name\""},
        {R"({"setPieces":[{"name":"p","models":[]}]})", "\"models\""},
        {R"({"setPieces":[{"name":"p","kind":"spin","models":["m"]}]})", "unknown \"kind\" \"spin\""},
        {R"({"setPieces":[{"name":"p","models":["m"]}]})", "must change its position"},
        {R"({"setPieces":[{"name":"p","models":["m"],"scaleChange":true,"start":{}}]})", "\"end\" marker"},
        {R"({"setPieces":[{"name":"p","models":["m"],"positionChange":true,"start":{"position":[1,2]},"end":{}}]})",
         "\"position\" must be three numbers"},
        {R"({"setPieces":[{"name":"p","models":["m"],"positionChange":true,"start":{},"end":{},"ease":"Wobbly"}]})",
         "unknown \"ease\" \"Wobbly\""},
        {R"({"setPieces":[{"name":"p","models":["m"],"positionChange":true,"start":{},"end":{},"activatorRange":0}]})",
         "\"activatorRange\" must be a positive number"},
        {R"({"setPieces":[{"name":"p","models":["m"],"positionChange":true,"start":{},"end":{},"counts":"duck"}]})",
         "unknown \"counts\""},
    };
    for (const auto& c : cases) {
        ObstacleSetPieceContent content;
        std::string error;
        EXPECT_FALSE(content.Read(engine::Json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
        EXPECT_TRUE(content.setPieces.empty());
    }
    ObstacleSetPieceContent content;
    std::string error;
    const std::string twice = std::string(R"({"setPieces":[)") + base + "," + base + "]}";
    EXPECT_FALSE(content.Read(engine::Json::parse(twice), error));
    EXPECT_NE(error.find("setPieces[1] (p): the name is used twice"), std::string::npos) << error;
}

TEST_F(ObstacleTest, UnknownSetPieceIsLoggedAndNothingIsAttached) {
    auto* obj = MakeObject("crate", {0, 0, 0});
    EXPECT_EQ(AttachObstacleSetPiece(obj, "no_such_piece"), nullptr);
    EXPECT_EQ(Count("Unknown obstacle set piece \"no_such_piece\""), 1);
    EXPECT_EQ(obj->transform()->childCount(), 0);
}

TEST_F(ObstacleTest, AttachedPieceAnimatesWhenActivatedAndSitsOnTheInteractableLayer) {
    SharedAssets::Float(SharedNames::RunnerSpeed).RuntimeValue = 10;
    auto* seg = MakeObject("segment", {0, 0, 0});
    auto* log = MakeBox("mossy_log", {0, 0, 20}, {1.6f, 1, 0.8f}, kObstacleLayer, seg->transform());
    const ObstacleSetPiece* piece = ObstacleSetPieceContent::Shared().ForModel("mossy_log");
    ASSERT_NE(piece, nullptr);
    auto* interactable = AttachObstacleSetPiece(log, *piece);
    ASSERT_NE(interactable, nullptr);
    EXPECT_EQ(interactable->gameObject()->layer, kInteractableLayer);
    EXPECT_NEAR(log->transform()->position().x, piece->start.position.x, 0.01f);
    interactable->ActivateInteractable();
    RunSeconds(piece->activatorRange / 10.0f);
    EXPECT_NEAR(log->transform()->position().x, piece->end.position.x, 0.1f) << "at the end marker halfway";
    EXPECT_NEAR(log->transform()->position().z, 20, 0.01f);
}

TEST_F(ObstacleTest, JumpVolumeOverAnObstacleRaisesTheJumpEventWhenTheRunnerPasses) {
    auto* obstacle = MakeBox("mossy_log", {0, 0, 10}, {1.6f, 1, 0.8f}, kObstacleLayer);
    ObstacleSetPiece piece;
    piece.name = "static";
    piece.kind = ObstacleSetPiece::Kind::Enabler;
    piece.counts = ObstacleSetPiece::Counts::Jump;
    ASSERT_NE(AttachObstacleSetPiece(obstacle, piece), nullptr);
    obstacle->SetActive(true);
    int jumped = 0, slid = 0;
    auto* listener = MakeObject("listener", {0, 0, 0});
    {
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
        runner->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        auto* body = runner->AddComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        body->setVelocity({0, 0, 10});
    }
    RunSeconds(1.0f);
    EXPECT_GT(runner->transform()->position().z, 12);
    EXPECT_EQ(jumped, 1);
    EXPECT_EQ(slid, 0);
}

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
    callbacks->eventTrigger = {[&] { ++called; }, [&] { ++called; }};
    auto* silent = obj->AddComponent<ObstacleTriggerEvent>();  // no event: nothing to raise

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
        raised = 0;
        c.contact();
        EXPECT_EQ(raised, c.raises) << c.what;
    }
    callbacks->OnTriggerEnter(*other);
    EXPECT_EQ(called, 2);
}

}  // namespace
