// The run scene's wiring between the track and the runner: a level loading reaches the token
// collector, and the runner's crash report asks the levels what it ran into.
#include <string>

#include "app/program_start.h"
#include "app/run_assets.h"
#include "app_fixture.h"
#include "levels/streaming/streaming_events.h"
#include "levels/streaming/track_builder.h"
#include "run_objects/pick_ups/consumable_pick_up_collector.h"
#include "runner/infinite_runner_physics_controller.h"

namespace {
// Checks two links the run scene makes around the track: preparing a level clears the collector's
// flying tokens, and a crash report names the block and model of the obstacle hit. StartRun brings
// the game to its running state and hands back the Runner for the tests to check against null.
// They then work on the live components, raising the event or calling the report method directly
// rather than playing until it happens.
class RunLevelsTest : public AppTest {
protected:
    engine::GameObject* StartRun() {
        GameProgram::Start("Game");
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(RunUntil([] { return std::string(RunStateName()) == "running"; }, 60 * 5));
        return engine::SceneManager::GetActiveScene()->Find("Runner");
    }
};
}  // namespace

TEST_F(RunLevelsTest, ALevelLoadingLetsGoOfTokensStillFlyingIn) {
    engine::GameObject* runner = StartRun();
    ASSERT_NE(runner, nullptr);
    auto* collector = runner->GetComponent<ConsumablePickUpCollector>();
    ASSERT_NE(collector, nullptr);
    // A token collected far ahead: it would take many frames to fly in.
    auto* token = engine::SceneManager::GetActiveScene()->CreateObject("Token");
    token->transform()->setPosition(runner->transform()->position() + engine::Vec3(0, 0, 200));
    auto* pickable = token->AddComponent<PickableObject>();
    collector->movingPickables.emplace_back(pickable);
    RunFrames(1);
    // The token is still in flight after a frame, so the empty list below is due to the event and
    // not to its arrival.
    ASSERT_EQ(collector->movingPickables.size(), 1u);

    streaming_events::LevelPrepared().Raise();
    EXPECT_TRUE(collector->movingPickables.empty());
    EXPECT_FALSE(token->activeSelf());
}

TEST_F(RunLevelsTest, ACrashNamesTheModelAndTheBlockOfAnObstacleOnTheTrack) {
    engine::GameObject* runner = StartRun();
    ASSERT_NE(runner, nullptr);
    auto* track = engine::SceneManager::GetActiveScene()->Find("Track")->GetComponent<TrackSystem>();
    // The first obstacle in view, as streaming placed and the run dressed it.
    const LevelSegment::ParsedObject* parsed = nullptr;
    engine::GameObject* obstacle = nullptr;
    const LevelSegmentHandler* segment = nullptr;
    // Gives streaming up to ten seconds to bring an obstacle into view. The inner loops run on to
    // their end, and the check on obstacle keeps the first one found.
    for (int frame = 0; frame < 60 * 10 && !obstacle; ++frame) {
        RunFrames(1);
        for (const Level* level : track->levelManager->currentThemeLevels)
            for (const LevelSegmentHandler* handler : level->segmentsVisible)
                for (const auto& [object, node] : handler->allObjectTracking)
                    if (!obstacle && object->obstacle && node) {
                        parsed = object;
                        obstacle = node.get();
                        segment = handler;
                    }
    }
    ASSERT_NE(obstacle, nullptr);
    const std::string& path = parsed->assetReference->path;
    // Keeps what follows the last '#': "worlds/in_forest.json#long_mossy_log" gives
    // "long_mossy_log". Without a '#', npos + 1 wraps to 0 and the whole path stays.
    const std::string model = path.substr(path.rfind('#') + 1);

    std::string report;
    const int id = engine::Log::AddObserver([&report](engine::LogLevel, const std::string& text) {
        if (text.find("Player Crash") != std::string::npos) report = text;
    });
    runner->GetComponent<InfiniteRunnerPhysicsController>()->LogObstacleHit(
        engine::Ref<engine::GameObject>(obstacle));
    engine::Log::RemoveObserver(id);
    // The trailing space ends the value, so a longer name that begins the same does not match.
    EXPECT_NE(report.find("levelBlockName=" + segment->GetLevelSegement().ParentLevelBlock + " "),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("obstacleType=" + model + " "), std::string::npos) << report;
}
