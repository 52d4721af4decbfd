// The authored outfits: the shipped files read clean, and each kind of authoring slip is named by
// file and field.
#include "outfits/outfit_content.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/content.h"
#include "platform/log.h"

namespace {

// Reads the authored outfit files and checks what is made of them. The first tests load the
// shipped content and ask the catalogue for its outfits, tiers and prices. The last one takes
// copies of the two shipped documents through Shipped, spoils one value and passes both to Read,
// which must refuse them and name the file and field. Shipped returns an empty document when the
// file cannot be loaded or holds no JSON.
engine::Json Shipped(const std::string& path) {
    auto asset = engine::Content::Load(path);
    return asset && asset->json ? *asset->json : engine::Json();
}

TEST(OutfitContentTest, TheShippedOutfitsReadCleanWithOutfitOneFirst) {
    OutfitContent content;
    ContentProblems problems;
    // Load's result and the list of problems must agree: true comes with an empty list, and the
    // loop prints whatever stands in it.
    EXPECT_TRUE(content.Load(problems));
    for (const auto& p : problems) ADD_FAILURE() << p.Text();
    // Fatal, because First() is dereferenced next. The bound is a minimum, so outfits can be added
    // without touching the test.
    ASSERT_GE(content.catalogue.allOutfitDataTypes.size(), 8u);
    EXPECT_EQ(content.catalogue.First()->ID, 1);
    EXPECT_TRUE(content.catalogue.First()->live);
    // Three bought tiers and the achievement tier, each with its prices.
    EXPECT_EQ(content.tiers.size(), 4u);
    ASSERT_NE(content.achievementTier, nullptr);
    // The maximum is the length of the tier's price list, so at least 1 means that the tier can be
    // bought at all.
    for (const OutfitTier& tier : content.tiers)
        EXPECT_GE(content.catalogue.GetUpgradeMax(&tier), 1) << tier.name;
    // Both characters are dressed, and every outfit has its row.
    bool kelva = false, tovo = false;
    // The flags gather over the rows, so the order of the rows and the number for each character
    // do not matter.
    for (const auto& row : content.rows.rows) {
        kelva |= row.characterType == CharacterAnimationTypes::kelva;
        tovo |= row.characterType == CharacterAnimationTypes::tovo;
    }
    EXPECT_TRUE(kelva && tovo);
}

TEST(OutfitContentTest, PricesAreReadByTierAndLevel) {
    OutfitContent content;
    ContentProblems problems;
    content.Load(problems);
    const OutfitTier* basic = content.FindTier("basic");
    ASSERT_NE(basic, nullptr);
    // The expected prices come from the loaded list itself, so a change of the authored prices
    // does not break the test as long as basic keeps two of them.
    const auto& costs = content.catalogue.allOutfitBonuses.Find(basic)->allTierCosts;
    EXPECT_EQ(content.catalogue.GetTierCost(basic, 0), costs[0]);
    EXPECT_EQ(content.catalogue.GetTierCost(basic, 1), costs[1]);
    EXPECT_EQ(content.catalogue.GetUpgradeMax(basic), static_cast<int32_t>(costs.size()));
    // The list's length is the first level without a price: with three prices, levels 0 to 2 have
    // one and level 3 gives -1. No authored price can be mistaken for that answer, since the
    // reader refuses negative costs.
    EXPECT_EQ(content.catalogue.GetTierCost(basic, static_cast<int32_t>(costs.size())), -1);
    EXPECT_EQ(content.catalogue.GetTierCost(nullptr, 0), -1);
}

TEST(OutfitContentTest, AuthoringSlipsAreNamedByFileAndField) {
    engine::Log::SetConsole(false);
    struct Case {
        const char* what;
        // Takes both documents, though a case alters only one; the other stays as shipped, so the
        // slip is the only difference.
        std::function<void(engine::Json& catalogue, engine::Json& rows)> change;
        const char* file;
        const char* field;
        const char* says;
    };
    // Indices count from 0: giving outfits[1] the ID 1 clashes with the first outfit, and the
    // problem is named on the later of the two. Erasing tierCosts[3] takes the prices from one of
    // the four tiers, so the problem lies on the whole list, there being no entry left to name.
    const Case cases[] = {
        {"duplicate outfit ID", [](auto& c, auto&) { c["outfits"][1]["ID"] = 1; },
         OutfitContent::kCataloguePath, "outfits[1].ID", "used twice"},
        {"negative cost", [](auto& c, auto&) { c["tierCosts"][0]["allTierCosts"][1] = -5; },
         OutfitContent::kCataloguePath, "tierCosts[0].allTierCosts[1]", "from 0"},
        {"tier without prices", [](auto& c, auto&) { c["tierCosts"].erase(3); },
         OutfitContent::kCataloguePath, "tierCosts", "has no prices"},
        {"empty price list",
         [](auto& c, auto&) { c["tierCosts"][2]["allTierCosts"] = engine::Json::array(); },
         OutfitContent::kCataloguePath, "tierCosts[2].allTierCosts", "buying price"},
        {"first outfit not live", [](auto& c, auto&) { c["outfits"][0]["live"] = false; },
         OutfitContent::kCataloguePath, "outfits[0]", "outfit 1, and live"},
        {"first outfit not outfit 1", [](auto& c, auto&) { c["outfits"][0]["ID"] = 11; },
         OutfitContent::kCataloguePath, "outfits[0]", "outfit 1, and live"},
        {"unknown tier", [](auto& c, auto&) { c["outfits"][2]["outfitTier"] = "golden"; },
         OutfitContent::kCataloguePath, "outfits[2].outfitTier", "unknown tier 'golden'"},
        {"row of no outfit", [](auto&, auto& r) { r["rows"][0]["outfitID"] = 99; }, OutfitContent::kRowsPath,
         "rows[0].outfitID", "outfit 99 is not in"},
        {"unknown character", [](auto&, auto& r) { r["rows"][1]["characterType"] = "bob"; },
         OutfitContent::kRowsPath, "rows[1].characterType", "kelva"},
    };
    for (const Case& c : cases) {
        // Fresh copies for each case, so that a slip made in one does not remain for the next.
        engine::Json catalogue = Shipped(OutfitContent::kCataloguePath),
                     rows = Shipped(OutfitContent::kRowsPath);
        c.change(catalogue, rows);
        OutfitContent content;
        ContentProblems problems;
        // Naming the problem is not enough; Read must also return false.
        EXPECT_FALSE(content.Read(catalogue, rows, problems)) << c.what;
        bool named = false;
        // File, field and text must match in the same problem, not spread over several.
        for (const auto& p : problems)
            named |= p.file == c.file && p.field == c.field && p.problem.find(c.says) != std::string::npos;
        EXPECT_TRUE(named) << c.what << ": " << (problems.empty() ? "no problem" : problems.front().Text());
    }
}

}  // namespace
