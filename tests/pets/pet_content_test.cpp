// The authored pets: the shipped files read clean and hold what the collection needs; each kind
// of authoring slip is named by file and field.
#include "pets/pet_content.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "levels/level_content.h"
#include "platform/content.h"
#include "platform/log.h"

namespace {

// Gives a null document when the file is missing or holds no JSON. The result is a copy, so a test
// can change it without touching the loaded asset.
engine::Json Shipped(const std::string& path) {
    auto asset = engine::Content::Load(path);
    return asset && asset->json ? *asset->json : engine::Json();
}

// The reader gets world lookup as a function, so these tests can check names against the shipped
// level content.
PetContent::WorldFinder Worlds() {
    return [](const std::string& name) { return StaticLevelContent().FindWorldType(name); };
}

// Loads the real files, so an edit to the authored content can fail here with no change in code.
// The counts and prices below are limits that the content has to keep.
TEST(PetContentTest, TheShippedPetsReadCleanAndCoverThePacksWorldsAndTiers) {
    engine::Log::SetConsole(false);
    PetContent content;
    ContentProblems problems;
    EXPECT_TRUE(content.Load(problems, Worlds()));
    // Each problem becomes a failure of its own, so one run lists them all with their text.
    for (const auto& p : problems) ADD_FAILURE() << p.Text();

    const auto& pets = content.pets.allPetDataVariations();
    EXPECT_GE(pets.size(), 12u);
    EXPECT_LE(pets.size(), 16u);
    EXPECT_EQ(content.tiers.size(), 3u);
    // Tiers are looked up by address, so the loop must take references into content.tiers; a
    // copied tier would not be found.
    for (const PetTier& tier : content.tiers)
        EXPECT_NE(content.pets.GetPetsAtTier(&tier), nullptr) << tier.name;
    // The worlds come from the level content, not the pet files, so a world added there without a
    // pet of its own fails here.
    for (const auto& [world, catalogue] : StaticLevelContent().allWorldsData.allWorldDataReferences)
        EXPECT_NE(content.pets.GetPetsInWorld(world), nullptr) << world->name;
    for (const PetDataVariations& pet : pets) {
        EXPECT_FALSE(pet.petPrefabAsset.parts.empty()) << pet.petID;
        EXPECT_FALSE(pet.animalSoundEffect.empty()) << pet.petID;
        EXPECT_FALSE(pet.pettingBoneNames.empty()) << pet.petID;
    }
    EXPECT_GE(content.pets.allAvailablePetFood().size(), 3u);
    EXPECT_LE(content.pets.allAvailablePetFood().size(), 4u);
    for (const PetFood& food : content.pets.allAvailablePetFood()) {
        EXPECT_GE(food.bites, 3) << food.foodName;
        EXPECT_LE(food.bites, 4) << food.foodName;
    }

    // The first pet is live and of the first tier; costs rise from about 30 to about 350.
    const PetCollectionSettings& s = content.settings;
    const PetDataVariations* first = content.pets.GetPetData(s.firstPetID);
    // Stops the test here, because the checks below read through the pointer.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(s.firstPetID, 1);
    EXPECT_TRUE(first->live);
    // Compares addresses: the pet must point at the element in this content's own tier list.
    EXPECT_EQ(first->Tier, &content.tiers.front());
    ASSERT_GE(s.FirstSequence.size(), 8u);
    // Starts at 1 to compare each entry with the one before. The rise must be strict, so two equal
    // costs in a row fail.
    for (size_t i = 1; i < s.FirstSequence.size(); ++i)
        EXPECT_GT(s.FirstSequence[i].neededAmount, s.FirstSequence[i - 1].neededAmount) << i;
    EXPECT_EQ(s.GetMilestone(0), 30);
    // 100 pets is meant to lie far past the end of the sequence, where the last cost goes on
    // applying, so this checks the final price.
    EXPECT_EQ(s.GetMilestone(100), 350);
    EXPECT_EQ(s.randomGemIfMaxPets, engine::Vec2(25, 50));
    EXPECT_EQ(content.carrier.durationRange, engine::Vec2(1.5f, 2.5f));
}

// Every case makes one change to the shipped documents and expects the reader to refuse them and
// name the place. The cases lean on the shipped layout, such as the position of a pet or the order
// of the worlds, so rearranging those files may call for changes here.
TEST(PetContentTest, AuthoringSlipsAreNamedByFileAndField) {
    engine::Log::SetConsole(false);
    using Docs = std::array<engine::Json, 3>;  // pets, collection, templates
    // The file and field must match exactly, while `says` need only occur somewhere in the
    // problem's text, so the wording around it is free to change.
    struct Case {
        const char* what;
        std::function<void(Docs&)> change;
        const char* file;
        const char* field;
        const char* says;
    };
    // The file named is the one where the rule belongs, not necessarily the one changed: making
    // the first pet not live edits the pets file but is reported at firstPetID in the collection
    // file.
    const Case cases[] = {
        {"duplicate pet ID", [](Docs& d) { d[0]["pets"][3]["petID"] = 2; }, PetContent::kPetsPath,
         "pets[3].petID", "used twice"},
        {"empty first sequence", [](Docs& d) { d[1]["FirstSequence"] = engine::Json::array(); },
         PetContent::kCollectionPath, "FirstSequence", "at least one entry"},
        {"first pet missing", [](Docs& d) { d[1]["firstPetID"] = 77; }, PetContent::kCollectionPath,
         "firstPetID", "not in"},
        {"first pet not live", [](Docs& d) { d[0]["pets"][0]["live"] = false; }, PetContent::kCollectionPath,
         "firstPetID", "not live"},
        {"negative gem range",
         [](Docs& d) {
             d[1]["randomGemIfMaxPets"] = {-5, 50};
         },
         PetContent::kCollectionPath, "randomGemIfMaxPets", "from 0"},
        {"gem range backwards",
         [](Docs& d) {
             // Both ends are valid amounts by themselves, so only their order can be refused,
             // unlike the negative case above.
             d[1]["randomGemIfMaxPets"] = {50, 25};
         },
         PetContent::kCollectionPath, "randomGemIfMaxPets", "min <= max"},
        {"zero cost", [](Docs& d) { d[1]["FirstSequence"][2]["neededAmount"] = 0; },
         PetContent::kCollectionPath, "FirstSequence[2].neededAmount", "from 1"},
        {"unknown world", [](Docs& d) { d[0]["pets"][1]["CameFrom"] = "in_nowhere"; }, PetContent::kPetsPath,
         "pets[1].CameFrom", "unknown world"},
        {"world list off the pet list", [](Docs& d) { d[0]["cachedPetsPerWorld"][0]["value"].push_back(14); },
         PetContent::kPetsPath, "cachedPetsPerWorld.in_candy", "same pets"},
        {"tier list missing a tier", [](Docs& d) { d[0]["cachedPetsPerTier"].erase(2); },
         PetContent::kPetsPath, "cachedPetsPerTier", "'epic' has pets"},
        {"carrier leg backwards",
         [](Docs& d) {
             d[2]["carrier"]["durationRange"] = {2.5, 1.5};
         },
         PetContent::kTemplatesPath, "carrier.durationRange", "min <= max"},
        {"no food", [](Docs& d) { d[0]["_allAvailablePetFood"] = engine::Json::array(); },
         PetContent::kPetsPath, "_allAvailablePetFood", "at least one food"},
        {"a bite without a piece", [](Docs& d) { d[0]["_allAvailablePetFood"][1]["bites"] = 9; },
         PetContent::kPetsPath, "_allAvailablePetFood[1].model", "each of its 9 bites"},
    };
    for (const Case& c : cases) {
        // Read again for each case, so a change made by one case cannot carry over into the next.
        Docs docs{Shipped(PetContent::kPetsPath), Shipped(PetContent::kCollectionPath),
                  Shipped(PetContent::kTemplatesPath)};
        c.change(docs);
        PetContent content;
        ContentProblems problems;
        EXPECT_FALSE(content.Read(docs[0], docs[1], docs[2], problems, Worlds())) << c.what;
        // One slip may raise several problems. It is enough that a single one matches file, field
        // and text together; matches spread over different problems do not count.
        bool named = false;
        for (const auto& p : problems)
            named |= p.file == c.file && p.field == c.field && p.problem.find(c.says) != std::string::npos;
        // On a miss the first problem reported is printed, or a note that there was none, to show
        // what the reader said instead.
        EXPECT_TRUE(named) << c.what << ": " << (problems.empty() ? "no problem" : problems.front().Text());
    }
}

}  // namespace
