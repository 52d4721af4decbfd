// Outfit bonuses: the value of a kind at an upgrade level, writing the worn outfit's bonuses into
// the run's shared variables, and the authored tables' checks.
#include <gtest/gtest.h>

#include "foundation/shared_assets.h"
#include "outfits/outfit_bonus_applier.h"
#include "outfits/outfit_bonus_content.h"
#include "outfits/outfit_local_data.h"
#include "platform/log.h"

namespace {

// Drives the outfit bonus lookups, their application to the shared float variables and the
// reader's checks. A test starts from the shipped outfits, and ReadBonuses then parses a small
// bonus document, lets the caller alter it and reads it into the catalogue. What comes back is
// judged by the catalogue's answers, by the runtime values of the shared variables or by the
// problems the reader returns. Error log lines are gathered meanwhile, so that a test can also
// count them. The outfits must be loaded before any bonus document is read over them.
class OutfitBonusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The console is quiet because errors are provoked on purpose; the observer below still
        // receives them.
        engine::Log::SetConsole(false);
        // The callback captures the fixture, so it must be removed in TearDown before the fixture
        // is destroyed.
        logId = engine::Log::AddObserver([this](engine::LogLevel level, const std::string& m) {
            if (level == engine::LogLevel::Error) errors.push_back(m);
        });
        ContentProblems problems;
        outfits.Load(problems);
        // A fatal failure here skips the test body, which could not use tiers from a load that
        // went wrong.
        ASSERT_TRUE(problems.empty()) << problems[0].Text();
        // The catalogue is asked by tier pointer, not by name, so the two tiers are looked up once
        // after the load.
        basic = outfits.FindTier("basic");
        fancy = outfits.FindTier("fancy");
    }
    void TearDown() override { engine::Log::RemoveObserver(logId); }

    /// The bonus file with `change` made to it, read over the shipped outfits.
    ContentProblems ReadBonuses(const std::function<void(engine::Json&)>& change) {
        return ReadBonuses(change, outfits);
    }
    ContentProblems ReadBonuses(const std::function<void(engine::Json&)>& change, OutfitContent& into) {
        // The unaltered document reads clean: each of the four tiers lists both boosted kinds in
        // ascending order, the excluded kind is a boosted one, and both kinds have a look-up
        // entry. The lists differ in length and in last value, so a wrong tier or a wrong level
        // shows in the result.
        engine::Json doc = engine::Json::parse(R"({
            "allPowerUpBonuses": {"token": "PetTrailTokenBonus", "magnet": "PowerUpBonusDuration_magnet"},
            "allOutfitBonusValues": [
                {"outfitTier": "basic", "allTierPowerupUpgrades": {"token": [5, 10], "magnet": [2, 4, 6]}},
                {"outfitTier": "fancy", "allTierPowerupUpgrades": {"token": [10, 20], "magnet": [3, 5, 7]}},
                {"outfitTier": "royal", "allTierPowerupUpgrades": {"token": [20, 30], "magnet": [4, 5, 9]}},
                {"outfitTier": "achievement", "allTierPowerupUpgrades": {"token": [25], "magnet": [4]}}],
            "excludedType": "token",
            "PowerUpLookUp": [{"type": "magnet", "typeName": "PowerUp/Magnet", "color": [1, 0, 0, 1], "label": "Magnet"},
                              {"type": "token", "typeName": "PowerUp/Token", "color": [1, 1, 0, 1], "label": "Token"}]})");
        // The edit is made on a document parsed anew in this call, so it cannot reach a later one.
        change(doc);
        ContentProblems problems;
        OutfitBonusContent::Read(doc, into, booster, nullptr, problems);
        return problems;
    }
    // The result of the look-up is dereferenced at once, so the name must be that of an existing
    // shared variable.
    static float Variable(const char* name) { return SharedAssets::FindFloat(name)->RuntimeValue; }

    OutfitContent outfits;
    BoosterSettings booster;
    const OutfitTier* basic = nullptr;
    const OutfitTier* fancy = nullptr;
    std::vector<std::string> errors;
    int logId = 0;
};

TEST_F(OutfitBonusTest, ALevelPastTheListUsesItsLastValueAndTheMaximaSpanTheTiers) {
    ASSERT_TRUE(ReadBonuses([](engine::Json&) {}).empty());
    const AllOutfitData& c = outfits.catalogue;
    // Basic's magnet list is 2, 4, 6. Level 0 gives 2 and level 2 gives 6; level 5 is held at the
    // last value, 6, and level -1 at the first, 2.
    EXPECT_EQ(c.GetOutfitBonus(basic, "magnet", 0), 2);
    EXPECT_EQ(c.GetOutfitBonus(basic, "magnet", 2), 6);
    EXPECT_EQ(c.GetOutfitBonus(basic, "magnet", 5), 6);
    EXPECT_EQ(c.GetOutfitBonus(basic, "magnet", -1), 2);
    // Fancy's own magnet list ends at 7. Over the tiers the last values are 6, 7, 9 and 4, so the
    // total maximum is 9. A kind that no tier lists gives 0.
    EXPECT_EQ(c.GetLocalMaxOutfitBonus(fancy, "magnet"), 7);
    EXPECT_EQ(c.GetTotalMaxOutfitBonus("magnet"), 9);
    EXPECT_EQ(c.GetTotalMaxOutfitBonus("gem"), 0);
    // A kind the tier has no list for is a data error: 0, with the error logged.
    EXPECT_EQ(c.GetOutfitBonus(basic, "shield", 1), 0);
    // The count covers the whole test: levels outside the list and the maximum of the unlisted
    // "gem" log no error, only the look-up of "shield" does.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(OutfitBonusTest, TheWornOutfitSetsItsKindsAndZeroesEveryOther) {
    ASSERT_TRUE(ReadBonuses([](engine::Json&) {}).empty());
    const AllOutfitData& c = outfits.catalogue;
    // Planting 99 shows that applying writes 0 over an old value, and does not merely skip a kind
    // the outfit lacks.
    SharedAssets::FindFloat("PetTrailTokenBonus")->RuntimeValue = 99;
    // Outfit 1 boosts the magnet from the basic tier.
    const OutfitLocalData worn{2, 1, true};
    // Upgrade level 2 picks the third value of basic's 2, 4, 6. The token belongs to the same
    // tier's table but is not a kind this outfit boosts, so it becomes 0.
    ApplyOutfitBonuses(c, &worn);
    EXPECT_EQ(Variable("PowerUpBonusDuration_magnet"), 6);
    EXPECT_EQ(Variable("PetTrailTokenBonus"), 0);
    // An upgrade changes the next application; no worn outfit leaves every bonus at 0.
    const OutfitLocalData lower{0, 1, true};
    ApplyOutfitBonuses(c, &lower);
    EXPECT_EQ(Variable("PowerUpBonusDuration_magnet"), 2);
    // With no outfit the magnet must fall from 2 to 0; a value left standing would go on boosting
    // the run.
    ApplyOutfitBonuses(c, nullptr);
    EXPECT_EQ(Variable("PowerUpBonusDuration_magnet"), 0);
}

TEST_F(OutfitBonusTest, IncompleteDescendingOrNegativeTablesAreNamedByField) {
    struct Case {
        std::function<void(engine::Json&)> change;
        const char* field;
        // Only a part of the problem's text. An empty string is found in any text, so the unknown
        // variable's case is decided by its field alone.
        const char* problem;
    };
    // Each case breaks one rule of a document that otherwise reads clean. A fault of the list as a
    // whole is reported on the list, a fault of one value on its index.
    const std::vector<Case> cases = {
        {[](engine::Json& d) { d["allOutfitBonusValues"].erase(2); }, "allOutfitBonusValues",
         "missing the bonus table of tier 'royal'"},
        {[](engine::Json& d) { d["allOutfitBonusValues"][0]["allTierPowerupUpgrades"].erase("magnet"); },
         "allOutfitBonusValues[0].allTierPowerupUpgrades", "missing the bonus list of 'magnet'"},
        {[](engine::Json& d) {
             // The 2 after the 3 breaks the order, though the last value is still the largest.
             d["allOutfitBonusValues"][1]["allTierPowerupUpgrades"]["magnet"] = {3, 2, 7};
         },
         "allOutfitBonusValues[1].allTierPowerupUpgrades.magnet", "expected ascending"},
        {[](engine::Json& d) {
             d["allOutfitBonusValues"][1]["allTierPowerupUpgrades"]["token"] = {-1, 2};
         },
         "allOutfitBonusValues[1].allTierPowerupUpgrades.token[0]", "from 0"},
        {[](engine::Json& d) {
             // The kind stays present with nothing in its list, which is a different slip from the
             // missing kind above.
             d["allOutfitBonusValues"][1]["allTierPowerupUpgrades"]["token"] = engine::Json::array();
         },
         "allOutfitBonusValues[1].allTierPowerupUpgrades.token", "empty list"},
        {[](engine::Json& d) { d["allOutfitBonusValues"][0]["allTierPowerupUpgrades"]["shield"] = {1}; },
         "allOutfitBonusValues[0].allTierPowerupUpgrades.shield", "no bonus variable"},
        {[](engine::Json& d) { d["allPowerUpBonuses"]["magnet"] = "NoSuchVariable"; },
         "allPowerUpBonuses.magnet", ""},
        {[](engine::Json& d) { d["excludedType"] = "gem"; }, "excludedType", "not a boosted kind"},
        {[](engine::Json& d) { d["PowerUpLookUp"].erase(1); }, "PowerUpLookUp",
         "missing the entry of 'token'"},
    };
    for (const Case& c : cases) {
        // A catalogue of its own keeps one case's half-read tables from touching the next case.
        OutfitContent fresh;
        ContentProblems loadProblems;
        fresh.Load(loadProblems);
        const ContentProblems problems = ReadBonuses(c.change, fresh);
        bool found = false;
        // One slip may lead to several problems, so it is enough that one of them has both the
        // field and the text.
        for (const auto& p : problems)
            found |= p.field == c.field && p.problem.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.field << ": " << c.problem << "; got "
                           << (problems.empty() ? "nothing" : problems[0].Text());
    }
}

TEST_F(OutfitBonusTest, TheShippedTablesGiveEveryBoostedKindOfEveryTierAnAscendingList) {
    ContentProblems problems;
    OutfitBonusContent::Load(outfits, booster, nullptr, problems);
    // Reports every problem instead of stopping at the first. The ascending order is checked by
    // the reader, and it is what lets the loop below take the last value as a list's largest.
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
    // Power-ups gain up to 5 s, tokens up to 50 %.
    for (const OutfitBonus& tier : outfits.catalogue.allOutfitBonuses.allOutfitBonusValues)
        for (const auto& [kind, list] : tier.allTierPowerupUpgrades)
            EXPECT_LE(list.back(), kind == "token" ? 50 : 5) << tier.outfitTier->name << " " << kind;
    // The same load also fills the booster settings, not only the catalogue.
    EXPECT_EQ(booster.excludedType, "token");
}

}  // namespace
