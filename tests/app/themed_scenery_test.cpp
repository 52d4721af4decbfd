// Remote configuration's "VisualThemeID" reaches the title's and the track's themed scenery.
#include "app/program_start.h"
#include "app_fixture.h"
#include "levels/environment/themed_visuals.h"
#include "services/static_remote_config_manager.h"

namespace {
class ThemedSceneryTest : public AppTest {
protected:
    // Both classes keep static state, so the Christmas theme could carry over into later tests if
    // it were not cleared here.
    void TearDown() override {
        StaticRemoteConfigManager::ResetForTests();
        StaticThemedVisualSystem::ResetForTests();
        AppTest::TearDown();
    }
    // True only for an object that exists and is itself active. An unloaded scene or a missing
    // object gives false, so EXPECT_FALSE also holds for scenery that was not made at all.
    static bool Shown(const char* scene, const std::string& object) {
        engine::Scene* s = engine::SceneManager::GetSceneByName(scene);
        engine::GameObject* o = s ? s->Find(object) : nullptr;
        // When Find gives nothing, the scene's object list is searched by name; if several objects
        // share it, the last one decides.
        if (!o)
            for (const auto& obj : s ? s->objects() : std::vector<std::shared_ptr<engine::GameObject>>{})
                if (obj->name() == object) o = obj.get();
        return o && o->activeSelf();
    }
};
}  // namespace

TEST_F(ThemedSceneryTest, ChristmasFromRemoteConfigurationSwapsTheTitleAndTrackScenery) {
    StaticThemedVisualSystem::ResetForTests();
    StaticRemoteConfigManager::UseValuesText(R"({"values": {"VisualThemeID": "Christmas"}})", "test values");
    GameProgram::Start("Title");
    RunUntil([] { return engine::SceneManager::GetSceneByName("Game") != nullptr; }, 600);
    RunFrames(2);
    EXPECT_EQ(StaticThemedVisualSystem::theme(), ThemedTypes::Christmas);
    EXPECT_TRUE(Shown("Title", "TitleScenery_Christmas"));
    EXPECT_FALSE(Shown("Title", "TitleScenery_Normal"));
    EXPECT_TRUE(Shown("Game", "ThemedTrackScenery_Christmas"));
    EXPECT_FALSE(Shown("Game", "ThemedTrackScenery_Normal"));
}
