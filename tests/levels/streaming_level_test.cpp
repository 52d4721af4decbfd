/*
 * Checks how levels are built, shown, retired and swapped as the runner moves. StartManager builds
 * the first level, SpawnAllLevels adds one at each crossing and may build another world's level
 * behind a portal, and frames then show and retire segments by their distance to the runner. A
 * portal passage takes three calls in a fixed order: RepositionNewWorld, OnPortalHit, OnEndSlide.
 * Some tests skip the manager and drive segment handlers by hand, to control exactly when linked
 * objects appear. A stub generator and a plain box model keep positions simple, with segments 30
 * long.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "foundation/game_event.h"
#include "level_test_world.h"
#include "levels/branching_information.h"
#include "levels/streaming/child_linker.h"
#include "levels/streaming/level_manager.h"
#include "levels/streaming/level_object_lookup.h"
#include "levels/streaming/level_spawner.h"
#include "levels/streaming/streaming_events.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace {

/// Levels of a fixed number of segments, each with a ground piece at the segment's start.
class StubGenerator : public LevelGenerator {
public:
    int segments = 3;
    const ModelAsset* ground = nullptr;
    void Generate(const LevelDescription& description, std::vector<LevelSegment>& out) const override {
        out.clear();
        // A description without level blocks gives a level without segments.
        const int count = description.NumLevelBlocks > 0 ? segments : 0;
        for (int i = 0; i < count; ++i) {
            auto& segment = out.emplace_back();
            // The index in the name lets a test tell which segment a placed object came from.
            segment.ParentLevelBlock = "stub #" + std::to_string(i);
            segment.Add().assetReference = ground;
        }
    }
};

/// A headless engine with a run scene, a runner node and a level manager at the origin.
class StreamingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::Register("Run", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Run");
        groundModel.path = "test#ground";
        // The box is 30 long and centred at z = 15, so it reaches from its pivot to 30 ahead and
        // meets the next segment's box without a gap. Its top lies at y = 0.
        groundModel.parts.push_back({"box", {6, 1, 30}, {0, -0.5f, 15}, {}});
        groundModel.colliderSize = {6, 1, 30};
        generator.ground = &groundModel;
        runner = engine::CreateObject("Runner")->transform();
        manager = engine::CreateObject("Levels")->AddComponent<LevelManager>();
        manager->levelSettings.levelGenerator = &generator;
        manager->targetObject = runner;
        // The observer captures this fixture, so TearDown must remove it before the fixture dies,
        // or a later raise would call into a dead object.
        observer = GameEvent::AddRaiseObserver([this](const std::string& name) { ++raised[name]; });
    }
    void TearDown() override {
        GameEvent::RemoveRaiseObserver(observer);
        EngineTest::TearDown();
    }
    LevelDescription Description() const {
        LevelDescription d;
        d.Theme = &world;
        return d;
    }
    /// Local z of the visible segments of a level.
    static std::vector<float> VisibleZ(const Level& level) {
        std::vector<float> z;
        for (auto* h : level.segmentsVisible) z.push_back(h->transform()->position().z);
        return z;
    }

    ModelAsset groundModel;
    StubGenerator generator;
    SO_WorldDataTypes world{"w", 1, ""}, other{"o", 2, ""};
    engine::Transform* runner = nullptr;
    LevelManager* manager = nullptr;
    std::map<std::string, int> raised;
    int observer = 0;
};

TEST_F(StreamingTest, ShowsThirtyAheadAndRetiresTenBehind) {
    generator.segments = 5;  // segments at 0, 30, 60, 90, 120
    manager->StartManager(Description());
    struct Step {
        float runnerZ;
        std::vector<float> visible;
    } steps[] = {{0, {0}}, {0.5f, {0, 30}}, {10, {0, 30}}, {10.5f, {30}}, {31, {30, 60}}, {91, {90, 120}}};
    for (const auto& step : steps) {
        runner->setPosition({0, 0, step.runnerZ});
        RunFrames(1);
        Level* level = manager->GetCurrentThemeActiveLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(VisibleZ(*level), step.visible) << "runner at " << step.runnerZ;
    }
}

TEST_F(StreamingTest, WithTheContentDistancesTheGroundNeverVanishes) {
    // Pivots sit at a segment's near edge, so the content retires 40 behind and shows 90 ahead.
    manager->levelSettings.canSeeNear = -40;
    manager->levelSettings.canSeeFar = 90;
    generator.segments = 6;
    manager->StartManager(Description());
    // The walk stops short of 150, the start of the sixth and last segment, because beyond it
    // there is no next segment to expect.
    for (float z = 0; z < 150; z += 0.5f) {
        runner->setPosition({0, 0, z});
        RunFrames(1);
        const auto visible = VisibleZ(*manager->GetCurrentThemeActiveLevel());
        bool underRunner = false, nextShown = false;
        for (float origin : visible) {
            // A segment's ground covers the half-open range from its origin to origin + 30, so at
            // a joint exactly one segment counts as being under the runner. With the limit of 10
            // behind, segment 0 would vanish at 10.5 with its ground still reaching to 30.
            underRunner |= origin <= z && z < origin + 30;
            nextShown |= origin > z && origin <= z + 60;
        }
        EXPECT_TRUE(underRunner) << "runner at " << z;
        EXPECT_TRUE(nextShown) << "runner at " << z;
    }
}

TEST_F(StreamingTest, ShownObjectsCarryLooksAndColliders) {
    manager->StartManager(Description());
    RunFrames(1);
    auto* handler = manager->GetCurrentThemeActiveLevel()->segmentsVisible.front();
    // The generator puts one object in each segment, so one entry is expected.
    ASSERT_EQ(handler->allObjectTracking.size(), 1u);
    auto* placed = handler->allObjectTracking.front().second.get();
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed->GetComponent<engine::PrimitiveRenderer>(), nullptr);
    auto* box = placed->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The ground has to be solid; a trigger would let the runner fall through.
    EXPECT_FALSE(box->isTrigger());
}

TEST_F(StreamingTest, ThirdLevelTidiesTheFirstAndLevelsJoinEndToEnd) {
    manager->StartManager(Description());
    Level* first = manager->GetCurrentThemeActiveLevel();
    // The Ref turns false once the level is destroyed. The raw pointer can't show that and is only
    // compared, never followed, after the level is retired.
    engine::Ref<Level> firstRef(first);
    // A second description without a theme means that no portal world is built.
    manager->SpawnAllLevels(Description(), LevelDescription{});
    manager->SpawnAllLevels(Description(), LevelDescription{});
    ASSERT_EQ(manager->currentThemeLevels.size(), 2u);
    EXPECT_NE(manager->currentThemeLevels.front(), first);
    // Three segments of 30 make a level 90 long, so the three levels start at 0, 90 and 180, and
    // the last two stay.
    EXPECT_FLOAT_EQ(manager->currentThemeLevels.front()->transform()->localPosition().z, 90.0f);
    EXPECT_FLOAT_EQ(manager->currentThemeLevels.back()->transform()->localPosition().z, 180.0f);
    // The retired level leaves the list at once, but the object itself goes only as frames run.
    RunFrames(2);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(raised["LevelPrepared"], 3);
    EXPECT_EQ(raised["LevelRetired"], 1);
    EXPECT_GE(raised["LevelShown"], 1);
}

TEST_F(StreamingTest, ObjectWithoutAssetIsLoggedAndSkipped) {
    LogCapture log;
    generator.ground = nullptr;
    manager->StartManager(Description());
    RunFrames(1);
    // One error, not three: objects are placed when their segment is shown, and at z = 0 only the
    // first one is. That segment still counts as visible, with nothing tracked in it.
    EXPECT_EQ(log.Count("parsedObject.assetReference null !"), 1);
    EXPECT_TRUE(manager->GetCurrentThemeActiveLevel()->segmentsVisible.front()->allObjectTracking.empty());
}

TEST_F(StreamingTest, ParentTwoSegmentsAheadLinksWhenItIsShown) {
    // Hand-built level: the child in segment 0, its parent in segment 2.
    LevelSegment segments[3];
    auto& child = segments[0].Add();
    child.assetReference = &groundModel;
    auto& parent = segments[2].Add();
    parent.assetReference = &groundModel;
    // The link is set in both directions, as the child names its parent and the parent lists its
    // child.
    child.parentObject = &parent;
    parent.linkedChildren.push_back(&child);
    auto* level = engine::CreateObject("L")->AddComponent<Level>();
    std::vector<LevelSegmentHandler*> handlers;
    for (int i = 0; i < 3; ++i) {
        handlers.push_back(LevelSegmentHandler::Create(segments[i], level->transform(), {}));
        handlers.back()->transform()->setLocalPosition({0, 0, 30.0f * static_cast<float>(i)});
    }
    // Each handler is given the other segments, not itself, as places to look for linked objects.
    handlers[0]->ShowObjects({handlers[1], handlers[2]});
    RunFrames(1);
    auto* childNode = handlers[0]->allObjectTracking.front().second.get();
    // The parent isn't placed yet, so the child must stay under its own segment instead of being
    // dropped or left without a parent.
    EXPECT_EQ(childNode->transform()->parent(), handlers[0]->transform());
    handlers[2]->ShowObjects({handlers[0], handlers[1]});
    RunFrames(1);
    EXPECT_EQ(childNode->transform()->parent(), handlers[2]->allObjectTracking.front().second->transform());
}

TEST_F(StreamingTest, ThemedLevelTakesTheFirstFourVisibleAcrossLevels) {
    generator.segments = 5;
    manager->StartManager(Description());
    manager->SpawnAllLevels(Description(), LevelDescription{});
    auto* older = manager->currentThemeLevels[0];
    auto* newer = manager->currentThemeLevels[1];
    older->StartNewLevel(runner);  // shows (5 - 1) / 3 = 1
    older->StartNewLevel(runner);  // shows (4 - 1) / 3 = 1
    older->farDist = 75;
    // No frame runs in this test, so ManageSegments is called by hand. Segments 0 and 30 are
    // already shown; with 75 as the limit it adds the one at 60 but not the one at 90.
    older->ManageSegments();
    ASSERT_EQ(older->segmentsVisible.size(), 3u);
    newer->farDist = 1000;
    newer->ManageSegments();
    ASSERT_EQ(newer->segmentsVisible.size(), 5u);
    const auto themed = manager->GetCurrentThemedLevel();
    ASSERT_EQ(themed.size(), 4u);
    // The four are filled from the older level first: its three visible segments, then the first
    // of the newer level. The newer level's other four are left out.
    EXPECT_EQ(themed[2], older->segmentsVisible[2]);
    EXPECT_EQ(themed[3], newer->segmentsVisible[0]);
}

// Both calls below start segment management on a level that already has it. The task count must
// not change, since two managers would show and retire the same segments side by side.
TEST_F(StreamingTest, ALevelNeverRunsTwoSegmentManagers) {
    manager->StartManager(Description());
    Level* level = manager->GetCurrentThemeActiveLevel();
    const auto before = level->tasks().count();
    level->StartExcistingLevel(runner);
    manager->OnEndSlide();
    EXPECT_EQ(level->tasks().count(), before);
}

TEST_F(StreamingTest, PassageCallsWithoutAPortalWorldWarnAndReturn) {
    LogCapture log;
    // The manager was never started here, so each call finds nothing to work on; it must log one
    // message and return, not follow a null level.
    manager->RepositionNewWorld();
    EXPECT_EQ(log.Count("No new theme level to start"), 1);
    manager->OnPortalHit();
    EXPECT_EQ(log.Count("Portal hit however no new theme world ready yet"), 1);
    EXPECT_EQ(manager->GetCurrentThemeActiveLevel(), nullptr);
    EXPECT_EQ(log.Count("Level manager not yet started or has no current theme level"), 1);
}

TEST_F(StreamingTest, APortalPassageSwitchesLevelsInItsOrder) {
    generator.segments = 10;
    manager->StartManager(Description());
    engine::Ref<Level> current(manager->GetCurrentThemeActiveLevel());
    LevelDescription portalWorld;
    portalWorld.Theme = &other;
    manager->SpawnAllLevels(Description(), portalWorld);
    ASSERT_NE(manager->newThemeNextLevel, nullptr);
    // Kept in a local because OnPortalHit clears the manager's pointer while the level itself
    // lives on as the current one.
    Level* next = manager->newThemeNextLevel;
    // It waits at the origin, where the slide puts the runner down, with nothing shown.
    EXPECT_FLOAT_EQ(next->transform()->position().z, 0.0f);
    EXPECT_TRUE(next->segmentsVisible.empty());
    runner->setPosition({0, 0, 75});
    RunFrames(1);

    // The first step only shows the start of the waiting level, so there is ground to see through
    // the portal. The current world and its levels stay until the second step.
    manager->RepositionNewWorld();  // the runner reached the portal's mouth
    EXPECT_FALSE(next->segmentsVisible.empty());
    EXPECT_EQ(manager->currentWorld, &world);
    manager->OnPortalHit();  // the slide begins
    // The waiting level becomes the whole list: no level of the old world may remain in it, or
    // later levels would be lined up behind the wrong one.
    EXPECT_EQ(manager->currentThemeLevels, std::vector<Level*>{next});
    EXPECT_EQ(manager->currentWorld, &other);
    EXPECT_EQ(manager->newThemeNextLevel, nullptr);
    RunFrames(2);
    EXPECT_FALSE(current) << "the levels of the world left behind are tidied";

    // The slide ends on the new level's start: it streams from there.
    runner->setPosition({0, 0, 5});
    const size_t shown = next->segmentsVisible.size();
    manager->OnEndSlide();
    EXPECT_TRUE(next->tasks().IsRunning(next->segmentManagement));
    RunFrames(1);
    // At z = 5 the segment at 0 is within 10 behind and the one at 30 is within 30 ahead, so
    // streaming has no reason to retire what the passage already showed.
    EXPECT_GE(next->segmentsVisible.size(), shown);
}

TEST_F(StreamingTest, AnUnusedPortalWorldIsTidiedAtTheNextCrossing) {
    manager->StartManager(Description());
    LevelDescription portalWorld;
    portalWorld.Theme = &other;
    manager->SpawnAllLevels(Description(), portalWorld);
    // A Ref is taken before the crossing, because the manager drops its own pointer there and the
    // level is destroyed a little later.
    engine::Ref<Level> waiting(manager->newThemeNextLevel);
    manager->SpawnAllLevels(Description(), LevelDescription{});
    EXPECT_EQ(manager->newThemeNextLevel, nullptr);
    RunFrames(2);
    EXPECT_FALSE(waiting);
}

TEST_F(StreamingTest, WorldChangesCarryTheWorldAndTheBranchKnowsThePortalWorld) {
    std::vector<const SO_WorldDataTypes*> announced;
    manager->OnNewWorldSpawned.AddListener([&](const SO_WorldDataTypes* w) { announced.push_back(w); });
    BranchingInformation branch;
    manager->branchInfo = &branch;
    manager->StartManager(Description());
    EXPECT_EQ(announced, std::vector<const SO_WorldDataTypes*>{&world});
    EXPECT_EQ(branch.currentWorld, nullptr);

    // Building the portal world's level tells the branch what waits behind the portal; the runner
    // is still in its own world.
    LevelDescription portalWorld;
    portalWorld.Theme = &other;
    manager->SpawnAllLevels(Description(), portalWorld);
    EXPECT_EQ(branch.currentWorld, &other);
    // Preparing a portal world is no world change, so listeners hear nothing until the runner
    // enters it.
    EXPECT_EQ(announced.size(), 1u);
    // A crossing without a portal world leaves the branch as it was.
    manager->SpawnAllLevels(Description(), LevelDescription{});
    EXPECT_EQ(branch.currentWorld, &other);

    // Entering the portal announces the new world, with the world, and on the named channel too.
    manager->SpawnAllLevels(Description(), portalWorld);
    manager->RepositionNewWorld();
    manager->OnPortalHit();
    EXPECT_EQ(announced, (std::vector<const SO_WorldDataTypes*>{&world, &other}));
    EXPECT_EQ(raised["OnNewWorldSpawned"], 2);
    EXPECT_EQ(manager->currentWorld, &other);
}

TEST_F(StreamingTest, APortalWorldShowsAThirdOfWhatIsStillReady) {
    // k < (R - 1) / 3 with R, the ready count, taken again after every shown segment.
    struct Case {
        int segments, shown;
    } cases[] = {{31, 7}, {10, 2}, {4, 1}, {1, 0}};
    LevelDescription portalWorld;
    portalWorld.Theme = &other;
    for (const Case& c : cases) {
        generator.segments = c.segments;
        manager->StartManager(Description());
        manager->SpawnAllLevels(Description(), portalWorld);
        Level* level = manager->newThemeNextLevel;
        ASSERT_NE(level, nullptr);
        manager->RepositionNewWorld();
        EXPECT_EQ(level->segmentsVisible.size(), static_cast<size_t>(c.shown)) << c.segments << " segments";
        // Showing moves a segment from the ready list to the visible one, so the two always add up
        // to the whole level.
        EXPECT_EQ(level->segmentsReady.size(), static_cast<size_t>(c.segments - c.shown));
        // Clears the levels of this round, so the same manager can be started again with another
        // segment count.
        manager->EndGame();
    }
}

namespace {
// What a placed obstacle that drives others keeps: every child handed to it, once.
class RecordingLinker : public engine::Component, public ChildLinker {
public:
    void LinkChild(engine::Transform* child) override {
        // The same child may arrive again when links are resolved once more, so repeats are
        // dropped. The list then holds the order of first arrival, which the test compares
        // exactly.
        if (std::find(children.begin(), children.end(), child) == children.end()) children.push_back(child);
    }
    std::vector<engine::Transform*> children;
};
}  // namespace

TEST_F(StreamingTest, LinkedChildrenAreHandedOverAsTheirSegmentsAppear) {
    // A gate in segment 1 drives a beam beside it, one in the segment behind and one two ahead.
    LevelSegment segments[4];
    auto& gate = segments[1].Add();
    auto& beside = segments[1].Add();
    auto& behind = segments[0].Add();
    auto& ahead = segments[3].Add();
    for (auto* o : {&gate, &beside, &behind, &ahead}) o->assetReference = &groundModel;
    // Only the gate lists its children here; none of them names a parent. They are handed to the
    // gate's linker and not hung under the gate.
    gate.linkedChildren = {&beside, &behind, &ahead};
    PlacementKinds kinds;
    kinds.onPlaced = [&gate](engine::GameObject* go, const LevelSegment::ParsedObject& o) {
        // The gate is recognised by its address, so this relies on onPlaced getting the segment's
        // own object and not a copy. The linker is added while the gate is placed, before any
        // child can be handed over.
        if (&o == &gate) go->AddComponent<RecordingLinker>();
    };
    auto* level = engine::CreateObject("L")->AddComponent<Level>();
    std::vector<LevelSegmentHandler*> h;
    for (int i = 0; i < 4; ++i) {
        h.push_back(LevelSegmentHandler::Create(segments[i], level->transform(), kinds));
        h.back()->transform()->setLocalPosition({0, 0, 30.0f * static_cast<float>(i)});
    }
    // Gives the first object placed in a segment, so it may be used only once that segment has
    // been shown.
    auto placed = [&h](int segment) { return h[segment]->allObjectTracking.front().second->transform(); };

    h[0]->ShowObjects({h[1], h[2], h[3]});
    h[1]->ShowObjects({h[0], h[2], h[3]});
    RunFrames(1);
    auto* linker = h[1]->allObjectTracking.front().second->GetComponent<RecordingLinker>();
    ASSERT_NE(linker, nullptr);
    engine::Transform* besideNode = h[1]->allObjectTracking.back().second->transform();
    // The order follows the gate's list. The beam in segment 3 is missing because its segment
    // hasn't been shown, and this must not hold back the other two.
    EXPECT_EQ(linker->children, (std::vector<engine::Transform*>{besideNode, placed(0)}));

    h[3]->ShowObjects({h[1], h[2]});
    RunFrames(120);  // links are resolved again as the waiting tasks retry
    EXPECT_EQ(linker->children, (std::vector<engine::Transform*>{besideNode, placed(0), placed(3)}));
}

TEST_F(StreamingTest, PlacedObjectsNameTheirModelAndBlockWhereverTheyHang) {
    manager->StartManager(Description());
    RunFrames(1);
    auto* handler = manager->GetCurrentThemeActiveLevel()->segmentsVisible.front();
    engine::GameObject* placed = handler->allObjectTracking.front().second.get();
    // The kind is the part of the model's path after the '#'.
    EXPECT_EQ(ObstacleKindOf(*placed), "ground");
    EXPECT_EQ(LevelBlockOf(*placed), "stub #0");
    // A set piece hangs the object under a holder that moves it.
    auto* holder = handler->gameObject()->CreateChild("Moving");
    placed->transform()->SetParent(holder->transform(), true);
    EXPECT_EQ(ObstacleKindOf(*placed), "ground");
    EXPECT_EQ(LevelBlockOf(*placed), "stub #0");
    // Nothing of the levels.
    auto* loose = engine::CreateObject("test#loose");
    // A name with a '#' is not enough: an object that wasn't placed by a level has neither a kind
    // nor a block.
    EXPECT_EQ(ObstacleKindOf(*loose), "");
    EXPECT_EQ(LevelBlockOf(*loose), "");
}

}  // namespace

namespace {

TEST_F(StreamingTest, ASpawnerRaisesItsEventOnce) {
    auto* go = engine::CreateObject("Spawner");
    GameEvent event("TestSpawner");
    auto* spawner = go->AddComponent<LevelSpawner>(&event);
    // This local hides the fixture's world of the same name. The spawner reacts to a plain box
    // collider, with no runner component on it.
    auto* other = engine::CreateObject("Runner body")->AddComponent<engine::BoxCollider>();
    spawner->OnTriggerEnter(*other);
    spawner->OnTriggerEnter(*other);
    EXPECT_TRUE(spawner->activated);
    // The second contact must be ignored: a runner may touch the trigger with more than one
    // collider, and each extra raise would count as another crossing.
    EXPECT_EQ(raised["TestSpawner"], 1);
}

}  // namespace
