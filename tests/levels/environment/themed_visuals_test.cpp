// The seasonal look: only an exact theme name from remote configuration counts, and themed
// scenery swaps its everyday objects for the theme's.
#include "levels/environment/themed_visuals.h"

#include <gtest/gtest.h>

#include <optional>

#include "levels/environment/themed_scenery_content.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace {
// Fixture for the theme choice, which is static and so outlives a test. It is reset on both sides
// of each test, and `Remote` stands in for the remote configuration.
class ThemeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::Register("Themed", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Themed");
        StaticThemedVisualSystem::ResetForTests();
    }
    void TearDown() override {
        // The lookup goes first, then the theme chosen with it, so neither is carried over into a
        // later test.
        StaticThemedVisualSystem::SetRemoteLookup(nullptr);
        StaticThemedVisualSystem::ResetForTests();
        EngineTest::TearDown();
    }
    static void Remote(std::optional<std::string> value) {
        // A theme once chosen is kept whatever the lookup says later. Without this reset, each
        // call after the first would still see the earlier theme.
        StaticThemedVisualSystem::ResetForTests();
        StaticThemedVisualSystem::SetRemoteLookup(
            [value](const std::string& key) -> std::optional<std::string> {
                // Other keys count as missing, so asking for the wrong key would give Normal and
                // fail the Christmas and Halloween cases.
                if (key != "VisualThemeID") return std::nullopt;
                return value;
            });
    }
    ThemedVisualController* Scenery() {
        ThemedSceneryParts parts;
        parts[ThemedTypes::Normal] = {ModelPart{"sphere"}};
        parts[ThemedTypes::Halloween] = {ModelPart{"box"}};
        parts[ThemedTypes::Christmas] = {ModelPart{"cylinder"}};
        return BuildThemedScenery(engine::CreateObject("Stage"), "Scenery", parts);
    }
    static bool Shown(ThemedVisualController* c, ThemedTypes t) {
        // Needs at least one item for the theme, and looks at the first alone. That is enough
        // here, as `Scenery` gives each theme a single part.
        return c->allThemedItems.at(t).front()->activeSelf();
    }
};
}  // namespace

TEST_F(ThemeTest, OnlyAnExactThemeNameCounts) {
    struct Case {
        std::optional<std::string> remote;
        ThemedTypes theme;
    } cases[] = {
        {"Christmas", ThemedTypes::Christmas},
        {"Halloween", ThemedTypes::Halloween},
        {"Normal", ThemedTypes::Normal},
        {"christmas", ThemedTypes::Normal},
        {" Christmas", ThemedTypes::Normal},
        {"Christmas2", ThemedTypes::Normal},
        {"2", ThemedTypes::Normal},
        {"", ThemedTypes::Normal},
        {std::nullopt, ThemedTypes::Normal},
    };
    for (const Case& c : cases) {
        Remote(c.remote);
        // The text for a missing value tells that case apart from the empty string when an
        // expectation fails.
        EXPECT_EQ(StaticThemedVisualSystem::theme(), c.theme) << c.remote.value_or("(missing)");
    }
}

TEST_F(ThemeTest, TheThemeIsChosenOnceForTheProcess) {
    Remote("Halloween");
    StaticThemedVisualSystem::SetThemedData();
    EXPECT_TRUE(StaticThemedVisualSystem::loaded());
    // Swaps the lookup without a reset, unlike `Remote`. The theme must stay Halloween because the
    // choice was already made by `SetThemedData`.
    StaticThemedVisualSystem::SetRemoteLookup(
        [](const std::string&) { return std::optional<std::string>("Christmas"); });
    EXPECT_EQ(StaticThemedVisualSystem::theme(), ThemedTypes::Halloween);
}

TEST_F(ThemeTest, ChristmasSwapsTheEverydaySceneryForItsOwn) {
    Remote("Christmas");
    auto* christmas = Scenery();
    EXPECT_FALSE(Shown(christmas, ThemedTypes::Normal));
    EXPECT_TRUE(Shown(christmas, ThemedTypes::Christmas));
    EXPECT_FALSE(Shown(christmas, ThemedTypes::Halloween));

    // No theme has this name, so the choice falls back to Normal. The scenery is built anew
    // afterwards, and the one built for Christmas is not looked at again.
    Remote("Easter");
    auto* normal = Scenery();
    EXPECT_TRUE(Shown(normal, ThemedTypes::Normal));
    EXPECT_FALSE(Shown(normal, ThemedTypes::Christmas));
}

// Runs on the real pack without the engine fixture. Both the title and the track need a non-empty
// list for all three themes; the count is tested before `at`, which would throw on a missing
// theme.
TEST(ThemedSceneryContentTest, ThePackHasSceneryForEveryThemeInBothPlaces) {
    ThemedScenery scenery;
    ContentProblems problems;
    EXPECT_TRUE(scenery.Load(problems));
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
    for (const ThemedSceneryParts* place : {&scenery.title, &scenery.track})
        for (ThemedTypes t : {ThemedTypes::Normal, ThemedTypes::Halloween, ThemedTypes::Christmas})
            EXPECT_FALSE(place->count(t) == 0 || place->at(t).empty()) << ThemedTypeName(t);
}
