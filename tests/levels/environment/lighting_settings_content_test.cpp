// A world's look as content: the shipped looks, and the slips that keep a look from loading, each
// named by file and field.
#include "levels/environment/lighting_settings_content.h"

#include <gtest/gtest.h>

#include "levels/level_content.h"

namespace {
// Builds a new, valid document with every optional part on each call, so a test can change its
// copy without affecting others.
engine::Json Look() {
    return engine::Json::parse(R"({
        "fogColor": [0.7, 0.75, 0.95, 1],
        "mode": "exponential",
        "fogDistance": [20, 120],
        "skyboxMaterial": {"top": [0.2, 0.2, 0.6], "horizon": [0.8, 0.7, 1.0]},
        "skyBoxTexture": {"pattern": "stars", "color": [1, 1, 0.9]},
        "horizonPrefab": {"parts": [{"shape": "sphere", "size": [40, 20, 40], "offset": [-60, -5, 90]}]},
        "lightingPrefab": {"direction": [-0.3, -1, 0.4], "color": [1, 0.9, 0.8], "ambient": [0.5, 0.5, 0.6]},
        "postprocessPrefab": {"tint": [1, 0.95, 1], "saturation": 1.1, "contrast": 1.05},
        "CurveWorldPrefab": {"curveValues_X": {"min": -0.2, "max": 0.2, "durationRange": [3, 5],
                                                "delayRange": [0.5, 2], "EaseOptions": ["InOutSine", "Linear"]}}
    })");
}
}  // namespace

TEST(LightingSettingsContentTest, ALookReadsWithItsOptionalParts) {
    ContentProblems problems;
    auto look = lighting_settings_content::Read("worlds/lighting/test.json", Look(), problems);
    // The checks below dereference the look, so the test has to stop here if there is none.
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(look->mode, engine::FogMode::Exponential);
    EXPECT_EQ(look->fogDistance, engine::Vec2(20, 120));
    EXPECT_EQ(look->skyBoxTexture.pattern, engine::SkyPattern::Stars);
    ASSERT_TRUE(look->GetHorizonPrefab());
    EXPECT_EQ(look->GetHorizonPrefab()->size(), 1u);
    ASSERT_TRUE(look->GetCurveWorldPrefab());
    EXPECT_EQ(look->GetCurveWorldPrefab()->curveValues_X.EaseOptions,
              (std::vector<engine::Ease>{engine::Ease::InOutSine, engine::Ease::Linear}));
    ASSERT_TRUE(look->GetPostProcessPrefab());
    // The document never mentions this switch; having the part at all turns the effect on.
    EXPECT_TRUE(look->GetPostProcessPrefab()->enabled);

    // Fog and sky alone are a look too: the rest is left out.
    auto plain = Look();
    // Each of these parts may be missing without a problem, and its getter then returns something
    // empty, which callers must check before use.
    for (const char* part : {"horizonPrefab", "lightingPrefab", "postprocessPrefab", "CurveWorldPrefab"})
        plain.erase(part);
    look = lighting_settings_content::Read("worlds/lighting/test.json", plain, problems);
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->GetHorizonPrefab() || look->GetlightingPrefab() || look->GetPostProcessPrefab() ||
                 look->GetCurveWorldPrefab());
}

TEST(LightingSettingsContentTest, SlipsAreNamedByFileAndFieldAndTheLookDoesNotLoad) {
    // Distances must increase, so [80, 80] is refused as well as [90, 40]. The sway must reach to
    // both sides of zero: min 0.1 with max 0.2, or min -0.2 with max -0.1, is in order but still
    // refused, and both are reported on min.
    struct Slip {
        const char* pointer;  // where the slip goes
        const char* value;
        const char* field;  // what the problem names
    } slips[] = {
        {"/mode", R"("misty")", "mode"},
        {"/fogDistance", "[80, 80]", "fogDistance"},
        {"/fogDistance", "[90, 40]", "fogDistance"},
        {"/CurveWorldPrefab/curveValues_X/min", "0.1", "CurveWorldPrefab.curveValues_X.min"},
        {"/CurveWorldPrefab/curveValues_X/max", "-0.1", "CurveWorldPrefab.curveValues_X.min"},
        {"/CurveWorldPrefab/curveValues_X/durationRange", "[-1, 2]",
         "CurveWorldPrefab.curveValues_X.durationRange"},
        {"/CurveWorldPrefab/curveValues_X/delayRange", "[2, 1]", "CurveWorldPrefab.curveValues_X.delayRange"},
        {"/CurveWorldPrefab/curveValues_X/EaseOptions/0", R"("Wobbly")",
         "CurveWorldPrefab.curveValues_X.EaseOptions[0]"},
        {"/skyBoxTexture/pattern", R"("plaid")", "skyBoxTexture.pattern"},
        {"/fogColour", "[1, 1, 1]", "fogColour"},
    };
    for (const Slip& s : slips) {
        engine::Json doc = Look();
        // Assigning through the pointer replaces a value that exists and adds a key that doesn't.
        // That is how the misspelt fogColour gets in: the correct fogColor stays, and the unknown
        // key alone stops the look from loading.
        doc[engine::Json::json_pointer(s.pointer)] = engine::Json::parse(s.value);
        ContentProblems problems;
        EXPECT_EQ(lighting_settings_content::Read("worlds/lighting/test.json", doc, problems), nullptr)
            << s.pointer;
        // Every document starts valid and gets one slip, so there must be exactly one problem,
        // with no follow-on errors. Stopping here also protects the access to the first entry
        // below.
        ASSERT_EQ(problems.size(), 1u) << s.pointer;
        EXPECT_EQ(problems[0].file, "worlds/lighting/test.json");
        EXPECT_EQ(problems[0].field, s.field) << problems[0].Text();
    }
}

TEST(LightingSettingsContentTest, EveryWorldOfThePackHasALookThatLoads) {
    LevelContent content;
    ContentProblems levelProblems;
    LoadLevelContent(content, levelProblems);
    // With no worlds the loop below would check nothing and the test would pass.
    ASSERT_FALSE(content.worlds.empty());
    for (const SO_WorldReferenceData& world : content.worlds) {
        ContentProblems problems;
        auto look = lighting_settings_content::Load(world.AvailableLightingSettings(), problems);
        EXPECT_NE(look, nullptr) << world.name;
        // Reports each problem with its file and field, so a single run shows everything to
        // correct in the pack.
        for (const auto& p : problems) ADD_FAILURE() << p.Text();
        if (look) {
            // The reader treats the sway as optional, but every world in the pack is expected to
            // have one. A new world without it loads and still fails here.
            EXPECT_TRUE(look->GetCurveWorldPrefab()) << world.name << " sways";
        }
    }
}
