// The look of the run following the current world: what a world's look puts up, what a world
// without parts of a look keeps of the previous one (nothing), and a look that does not load.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "levels/environment/curved_world_controller.h"
#include "levels/environment/level_environment_manager.h"
#include "levels/environment/lighting_settings_content.h"
#include "levels/streaming/level_manager.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"
#include "support/runner_fixture.h"

namespace {
// A look with every part the tests place. The sway has no delay and a fixed duration of 1, so the
// track starts to bend within a few frames.
const char* kFull = R"({
    "fogColor": [0.9, 0.6, 0.8, 1], "mode": "exponentialSquared", "fogDistance": [10, 90],
    "skyboxMaterial": {"top": [0.9, 0.4, 0.6], "horizon": [1, 0.8, 0.9]},
    "horizonPrefab": {"parts": [{"shape": "sphere", "size": [30, 20, 30], "offset": [40, 0, 80]}]},
    "lightingPrefab": {"direction": [0, -1, 0], "color": [1, 0.5, 0.5], "ambient": [0.2, 0.2, 0.2]},
    "postprocessPrefab": {"saturation": 1.2},
    "CurveWorldPrefab": {"curveValues_X": {"min": -0.2, "max": 0.2, "durationRange": [1, 1], "delayRange": [0, 0]}}
})";
// Fog and sky only. Anything else seen under this look must be a default or a leftover.
const char* kPlain = R"({
    "fogColor": [0.7, 0.9, 0.7, 1], "mode": "linear", "fogDistance": [30, 110],
    "skyboxMaterial": {"top": [0.3, 0.6, 1], "horizon": [0.8, 0.9, 1]}
})";
// The mode is not a known one, so reading this look fails even though the text parses as JSON.
const char* kBroken =
    R"({"fogColor": [1, 1, 1], "mode": "soupy", "fogDistance": [30, 110], "skyboxMaterial": {}})";

// Sets up three worlds whose looks are read from memory: candy has the full look, forest the plain
// one, and sea the one that fails to load.
class EnvironmentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Render settings are global and outlive a test, so they are reset before each one and
        // again in TearDown.
        engine::RenderSettings::ResetEnvironment();
        engine::SceneManager::Register("Run", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Run");
        for (auto& [world, file] : std::map<const SO_WorldDataTypes*, const char*>{
                 {&candy, "candy.json"}, {&forest, "forest.json"}, {&sea, "sea.json"}}) {
            // A deque keeps its elements in place when it grows at the end. The world table is
            // given the address of each catalogue, which a growing vector could invalidate.
            auto& catalogue = catalogues.emplace_back();
            catalogue.name = world->name;
            catalogue.LightingSettings = file;
            all.allWorldDataReferences.Set(world, &catalogue);
        }
        files = {{"candy.json", kFull}, {"forest.json", kPlain}, {"sea.json", kBroken}};
        runner = engine::CreateObject("Runner")->transform();
        engine::LifecycleBatch batch;
        manager = engine::CreateObject("Environment")->AddComponent<LevelEnviornmentManager>();
        manager->allWorldData = &all;
        manager->player = runner;
        // Parses the text from the files map but uses the real reader, so a bad look produces real
        // problems. A name missing from the map throws.
        manager->loadLook = [this](const std::string& path, ContentProblems& problems) {
            return lighting_settings_content::Read(path, engine::Json::parse(files.at(path)), problems);
        };
    }
    void TearDown() override {
        // The objects go first and the settings are reset last, so nothing the environment does
        // while being torn down carries over to the next test.
        EngineTest::TearDown();
        engine::RenderSettings::ResetEnvironment();
    }
    std::vector<std::string> Placed() const {
        std::vector<std::string> names;
        // A destroyed object can still be listed among the children for a while, so those are left
        // out. What remains is what the current look put up.
        for (engine::Transform* child : manager->transform()->children())
            if (!child->gameObject()->destroyed()) names.push_back(child->gameObject()->name());
        return names;
    }
    static const engine::RenderEnvironment& Env() { return engine::RenderSettings::environment(); }

    SO_WorldDataTypes candy{"in_candy", 1, ""}, forest{"in_forest", 2, ""}, sea{"in_sea", 3, ""};
    std::deque<SO_WorldReferenceData> catalogues;
    SO_AllWorldsData all;
    std::map<std::string, std::string> files;
    engine::Transform* runner = nullptr;
    LevelEnviornmentManager* manager = nullptr;
};
}  // namespace

TEST_F(EnvironmentTest, AWorldsLookGoesUpAFrameAfterItBecomesCurrent) {
    manager->NewWorldSpawned(&candy);
    // The new look is not up at once after the call; the frames give the manager time to swap it
    // in.
    RunFrames(2);
    EXPECT_EQ(manager->currentWorld, &candy);
    EXPECT_EQ(Env().fogMode, engine::FogMode::ExponentialSquared);
    EXPECT_EQ(Env().fogStart, 10);
    EXPECT_EQ(Env().fogEnd, 90);
    EXPECT_EQ(Env().skyTop, engine::Color(0.9f, 0.4f, 0.6f));
    EXPECT_EQ(Env().lightColor, engine::Color(1, 0.5f, 0.5f));
    EXPECT_TRUE(Env().grade.enabled);
    EXPECT_EQ(Placed(), (std::vector<std::string>{"Horizon", "WorldLighting", "Postprocess", "CurveWorld"}));
    // The far scenery travels with the runner.
    runner->setPosition({2, 0, 140});
    RunFrames(1);
    // Only the distance along the track is followed: the runner is at x 2 and z 140, the scenery
    // at x 0 and z 140. A lane change therefore doesn't shift the horizon.
    EXPECT_EQ(manager->dustFog->transform()->position(), engine::Vec3(0, 0, 140));
    RunFrames(30);
    EXPECT_NE(Env().bend.amount, 0.0f) << "the track sways";
}

TEST_F(EnvironmentTest, AWorldWithoutPartsOfALookKeepsNoneOfThePreviousWorlds) {
    manager->NewWorldSpawned(&candy);
    // Long enough for candy's track to be bending, so the zero bend checked below shows that the
    // change of world cleared it.
    RunFrames(40);
    manager->NewWorldSpawned(&forest);
    RunFrames(2);
    EXPECT_EQ(manager->currentWorld, &forest);
    EXPECT_TRUE(Placed().empty());
    // A newly made environment holds the defaults, which serve here as the expected values for the
    // light the forest look doesn't set.
    const engine::RenderEnvironment plain;
    EXPECT_EQ(Env().lightColor, plain.lightColor);
    EXPECT_EQ(Env().ambient, plain.ambient);
    EXPECT_FALSE(Env().grade.enabled);
    EXPECT_EQ(Env().bend.amount, 0.0f) << "a straight track";
    EXPECT_EQ(Env().fogMode, engine::FogMode::Linear);
    EXPECT_EQ(Env().fogEnd, 110);
}

TEST_F(EnvironmentTest, ALookThatDoesNotLoadIsLoggedAndTheCurrentLookStays) {
    LogCapture log;
    manager->NewWorldSpawned(&candy);
    RunFrames(2);
    manager->NewWorldSpawned(&sea);
    RunFrames(2);
    EXPECT_TRUE(log.Contains("Lighting settings of in_sea did not load: the look stays as it was"));
    EXPECT_TRUE(log.Contains("sea.json: mode:"));
    // The look that failed must not count as current: the world, the fog and the four placed parts
    // all still belong to candy.
    EXPECT_EQ(manager->currentWorld, &candy);
    EXPECT_EQ(Env().fogMode, engine::FogMode::ExponentialSquared);
    EXPECT_EQ(Placed().size(), 4u);
}

TEST_F(EnvironmentTest, ItFollowsTheLevelManagersWorldChanges) {
    auto* levels = engine::CreateObject("Levels")->AddComponent<LevelManager>();
    // The level manager has to be assigned before SetupManager, which connects to its world event.
    // From then on, invoking the event does what a direct NewWorldSpawned call does in the tests
    // above.
    manager->manager = levels;
    manager->SetupManager();
    levels->OnNewWorldSpawned.Invoke(&forest);
    RunFrames(2);
    EXPECT_EQ(manager->currentWorld, &forest);
    levels->OnNewWorldSpawned.Invoke(&candy);
    RunFrames(2);
    EXPECT_EQ(manager->currentWorld, &candy);
    // The run scene goes: the title starts from the plain look.
    engine::Destroy(manager->gameObject());
    RunFrames(1);
    EXPECT_EQ(Env().fogEnd, engine::RenderEnvironment{}.fogEnd);
}
