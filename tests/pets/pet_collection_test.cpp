// The pet collection: happiness, the stored document, the runner pet, the token costs by pets
// owned and the draw of the next pet.
#include <gtest/gtest.h>

#include <set>

#include "pets/pet_collection_settings.h"
#include "pets/static_local_pet_manager.h"
#include "platform/random.h"
#include "support/save_store_fixture.h"

namespace {
using Pets = StaticLocalPetManager;

// The tests share the static collection, which these helpers read afresh on each call, so a check
// sees the current records and not a copy taken earlier.
class PetCollectionTest : public ProgressStoreTest {
protected:
    // Keeps the collection's own order and any repeats, so comparing with a plain list also checks
    // that no pet is owned twice.
    static std::vector<int32_t> Owned() {
        std::vector<int32_t> ids;
        for (const auto& p : Pets::allLoadedPets().allSavedPets) ids.push_back(p.PetBaseID);
        return ids;
    }
    // Adds up the flags instead of stopping at the first one, so two pets both marked as runner
    // give 2 and fail a check for 1.
    static int Runners() {
        int n = 0;
        for (const auto& p : Pets::allLoadedPets().allSavedPets) n += p.IsRunner;
        return n;
    }
};

// Two results are checked for each case: the clamped meter, and the amount the listeners are told,
// which is not clamped. For 90 + 130 the meter stops at 100 after a rise of 10, yet the listener
// hears 130.
TEST(PetHappinessTest, HappinessStaysWithinItsRangeAndReportsTheAmountAskedFor) {
    struct Case {
        int32_t start, add, after;
    };
    // The last case adds the largest 32-bit value to a full meter. A plain int32_t sum would
    // overflow there, so the range has to hold without relying on that sum.
    const Case cases[] = {{90, 130, 100}, {90, 30, 100}, {20, -50, 0}, {40, 25, 65}, {100, 2147483647, 100}};
    for (const Case& c : cases) {
        PetLocalData pet(1);
        pet.happyMeter = c.start;
        std::vector<int32_t> told;
        pet.OnhappinessIncrease.push_back([&told](int32_t amount) { told.push_back(amount); });
        pet.AddHappiness(c.add);
        EXPECT_EQ(pet.happyMeter, c.after) << c.start << " + " << c.add;
        EXPECT_EQ(told, std::vector<int32_t>{c.add});
    }
    // 99 of 100 must stay below 1.0, and a full meter must give exactly 1.0, so a caller can
    // compare with 1.0 to tell a full one.
    PetLocalData pet(1);
    pet.happyMeter = 99;
    EXPECT_LT(pet.GetHappyMeter(), 1.0f);
    pet.happyMeter = 100;
    EXPECT_EQ(pet.GetHappyMeter(), 1.0f);
}

// The number of pets owned is the index into FirstSequence. Past its end cost and tier part ways:
// the last cost goes on applying, while the tier becomes null.
TEST(PetMilestoneTest, TheNextPetsCostAndTierFollowThePetsOwned) {
    PetTier common{"common"}, rare{"rare"};
    PetCollectionSettings settings;
    settings.FirstSequence = {{&common, 5.9f}, {&rare, 10}, {&rare, 20.5f}};
    // Fractions are dropped, not rounded: 5.9 costs 5 and 20.5 costs 20. Owning 3 or 4 pets runs
    // past the three entries and repeats the 20.
    const int32_t costs[] = {5, 10, 20, 20, 20};
    for (int32_t owned = 0; owned < 5; ++owned)
        EXPECT_EQ(settings.GetMilestone(owned), costs[owned]) << owned;
    EXPECT_EQ(settings.GetTierNeeded(0), &common);
    EXPECT_EQ(settings.GetTierNeeded(2), &rare);
    EXPECT_EQ(settings.GetTierNeeded(3), nullptr);
    EXPECT_EQ(settings.GetTierNeeded(7), nullptr);
    // With an empty sequence there is no last entry to fall back on, and the cost is 0.
    EXPECT_EQ(PetCollectionSettings{}.GetMilestone(0), 0);
}

TEST_F(PetCollectionTest, WithNoDocumentTheCollectionIsEmpty) {
    EXPECT_TRUE(Owned().empty());
    EXPECT_EQ(Pets::GetRunnerPet(), nullptr);
    EXPECT_FALSE(Pets::allLoadedPets().newPetFound);
}

TEST_F(PetCollectionTest, AddingOwnsEachPetOnceAndAlwaysFlagsAFind) {
    // The repeated 3 within one call must be caught as well, not just a pet that was owned before
    // the call.
    Pets::AddPet({PetLocalData(3), PetLocalData(3), PetLocalData(5)});
    EXPECT_EQ(Owned(), (std::vector<int32_t>{3, 5}));
    EXPECT_TRUE(Pets::GetUnlockedPetLocalData(3)->newPet);
    // Cleared by hand, so that the true checked at the end can only come from the second add,
    // which brings no new pet.
    Pets::allLoadedPets().newPetFound = false;
    // A marker on the existing record: if the second add replaced the record instead of leaving it
    // alone, the 40 would be lost.
    Pets::GetUnlockedPetLocalData(3)->happyMeter = 40;
    Pets::AddPet({PetLocalData(3)});
    EXPECT_EQ(Owned(), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(Pets::GetUnlockedPetLocalData(3)->happyMeter, 40);
    EXPECT_TRUE(Pets::allLoadedPets().newPetFound);
}

TEST_F(PetCollectionTest, SwitchingLeavesExactlyOneRunner) {
    Pets::AddPet({PetLocalData(1), PetLocalData(2), PetLocalData(3)});
    // The order covers a first choice with no runner yet, a move to another pet, the same pet
    // twice (which must not switch it off) and a move back to an earlier record.
    for (int32_t id : {2, 3, 3, 1}) {
        Pets::SwitchRunnerPet(*Pets::GetUnlockedPetLocalData(id));
        EXPECT_EQ(Runners(), 1);
        EXPECT_EQ(Pets::GetRunnerPet()->PetBaseID, id);
    }
}

// Records are matched by address, not by PetBaseID, so callers have to pass pointers obtained from
// the collection.
TEST_F(PetCollectionTest, RemovingTakesTheListedRecordsThemselves) {
    Pets::AddPet({PetLocalData(1), PetLocalData(2)});
    const PetLocalData stranger(2);  // the same pet, but not the collection's record
    Pets::RemovePet({&stranger});
    EXPECT_EQ(Owned(), (std::vector<int32_t>{1, 2}));
    Pets::RemovePet({Pets::GetUnlockedPetLocalData(1)});
    EXPECT_EQ(Owned(), std::vector<int32_t>{2});
}

TEST_F(PetCollectionTest, TheDocumentIsStoredInItsFormAndReadBack) {
    Pets::AddPet({PetLocalData(4)});
    Pets::SwitchRunnerPet(*Pets::GetUnlockedPetLocalData(4));
    Pets::GetUnlockedPetLocalData(4)->happyMeter = 70;
    // The happiness was set directly on the record, so the collection is written out explicitly
    // before the stored text is compared.
    Pets::SerializeAllPets();
    // The whole text is compared, so member names and their order are part of the stored form. The
    // maximum happiness is not in it, yet must be 100 again after reading.
    EXPECT_EQ(
        SDM::ReadString(Pets::PetSaveDataKey),
        R"({"allSavedPets":[{"PetBaseID":4,"IsRunner":true,"newPet":true,"happyMeter":70}],"newPetFound":true})");
    Restart();
    ASSERT_NE(Pets::GetRunnerPet(), nullptr);
    EXPECT_EQ(Pets::GetRunnerPet()->PetBaseID, 4);
    EXPECT_EQ(Pets::GetRunnerPet()->happyMeter, 70);
    EXPECT_EQ(Pets::GetRunnerPet()->maxHappiness, 100);
}

// One wrong member rejects the whole document. The texts cover broken JSON, a root that is no
// object, a list of the wrong type, an ID and a flag given as strings, an entry that is no object,
// and a number for a flag.
TEST_F(PetCollectionTest, AStoredDocumentThatCannotBeUsedIsKeptAsideAndTheCollectionStartsEmpty) {
    const char* bad[] = {
        "{oops",
        "true",
        R"({"allSavedPets":{}})",
        R"({"allSavedPets":[{"PetBaseID":"1"}]})",
        R"({"allSavedPets":[{"PetBaseID":1,"newPet":"yes"}]})",
        R"({"allSavedPets":[7]})",
        R"({"newPetFound":0})",
    };
    for (const char* text : bad) {
        // Emptied for each text, so the count of one message below belongs to this document alone.
        log.lines.clear();
        InstallDocument(Pets::PetSaveDataKey, text);
        EXPECT_TRUE(Owned().empty()) << text;
        EXPECT_EQ(Kept(Pets::PetSaveDataKey), std::vector<std::string>{text});
        EXPECT_EQ(log.Count(R"("_PetSaveData" is bad)"), 1) << text;
        // The empty collection replaces the bad text with the next save.
        EXPECT_EQ(SDM::ReadString(Pets::PetSaveDataKey), R"({"allSavedPets":[],"newPetFound":false})");
    }
}

TEST_F(PetCollectionTest, MissingMembersTakeDefaultsUnknownOnesAreIgnoredAndHappinessIsKeptInRange) {
    // Out-of-range happiness does not make a document bad: 250 is read as 100 and -4 as 0. The
    // unknown "hat" is skipped, and the absent flags read as false.
    InstallDocument(
        Pets::PetSaveDataKey,
        R"({"allSavedPets":[{"PetBaseID":2,"happyMeter":250,"hat":1},{"PetBaseID":3,"happyMeter":-4}]})");
    EXPECT_EQ(Owned(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(Pets::GetUnlockedPetLocalData(2)->happyMeter, 100);
    EXPECT_EQ(Pets::GetUnlockedPetLocalData(3)->happyMeter, 0);
    EXPECT_FALSE(Pets::GetUnlockedPetLocalData(2)->IsRunner);
    EXPECT_FALSE(Pets::allLoadedPets().newPetFound);
    // Nothing was set aside, which shows that the document was accepted and not replaced.
    EXPECT_TRUE(Kept(Pets::PetSaveDataKey).empty());
}

TEST_F(PetCollectionTest, AStoreReloadReadsTheCollectionAgain) {
    Pets::AddPet({PetLocalData(1)});
    SDM::Load(SDM::Save());  // a debug load of the same blob
    EXPECT_EQ(Owned(), std::vector<int32_t>{1});
    // Changes the stored text behind the collection's back. After the next load pet 9 must appear
    // alone; a collection still holding its earlier records would show pet 1.
    SDM::WriteString(Pets::PetSaveDataKey, R"({"allSavedPets":[{"PetBaseID":9}]})");
    SDM::Load(SDM::Save());
    EXPECT_EQ(Owned(), std::vector<int32_t>{9});
}

// A small catalogue: pet 1 is the first pet; 2 and 3 are common (3 not live), 4 and 5 rare.
class PetDrawTest : public PetCollectionTest {
protected:
    // Tiers are given as pointers to the fixture's own members, the same ones the sequence uses,
    // so they match by address. PrepareLists() runs once all the pets are in.
    void SetUp() override {
        PetCollectionTest::SetUp();
        const std::pair<int32_t, const PetTier*> pets[] = {
            {1, &common}, {2, &common}, {3, &common}, {4, &rare}, {5, &rare}};
        for (auto [id, tier] : pets) {
            PetDataVariations pet;
            pet.petID = id;
            pet.Tier = tier;
            pet.live = id != 3;
            catalogue._allPetDataVariations.push_back(pet);
        }
        catalogue.PrepareLists();
        settings.firstPetID = 1;
        settings.FirstSequence = {{&common, 10}, {&common, 20}, {&rare, 30}};
        // A fixed seed makes the draws repeat from one test run to the next.
        engine::Random::InitState(11);
    }
    /// The IDs drawn over many draws.
    std::set<int32_t> Drawn() {
        // Drawing here does not add the pet to the collection, so all 200 draws face the same
        // choice and the set gathers the candidates. A null draw adds nothing, so an empty set
        // means that no draw gave a pet.
        std::set<int32_t> ids;
        for (int i = 0; i < 200; ++i)
            if (const PetDataVariations* pet = DrawNextPet(catalogue, settings)) ids.insert(pet->petID);
        return ids;
    }
    PetTier common{"common"}, rare{"rare"};
    AllPetData catalogue;
    PetCollectionSettings settings;
};

TEST_F(PetDrawTest, TheFirstPetComesFirstEvenAfterOtherPetsWereGiven) {
    // Two pets owned would point to the third entry, rare, but the first pet's rule comes before
    // the tier.
    Pets::AddPet({PetLocalData(4), PetLocalData(5)});
    EXPECT_EQ(Drawn(), std::set<int32_t>{1});
}

TEST_F(PetDrawTest, ThenLivePetsOfTheNeededTierThatAreNotOwned) {
    // Of the common pets, 1 is owned and 3 is not live, which leaves 2.
    Pets::AddPet({PetLocalData(1)});  // one owned: the second entry, common
    EXPECT_EQ(Drawn(), std::set<int32_t>{2});
    Pets::AddPet({PetLocalData(2)});  // two owned: rare
    EXPECT_EQ(Drawn(), (std::set<int32_t>{4, 5}));
}

TEST_F(PetDrawTest, TheFallbackOnlyGivesLivePetsNotOwnedAndNothingWhenNoneIsLeft) {
    // The needed tier has nothing left: any live pet not owned.
    Pets::AddPet({PetLocalData(1), PetLocalData(2)});
    // Two owned selects the third entry, now common as well. Pets 1 and 2 are owned and 3 is not
    // live, so the draw has to leave the tier and offers 4 and 5.
    settings.FirstSequence = {{&common, 10}, {&common, 20}, {&common, 30}};
    EXPECT_EQ(Drawn(), (std::set<int32_t>{4, 5}));
    // Past the end of the list there is no tier.
    Pets::AddPet({PetLocalData(4)});
    EXPECT_EQ(Drawn(), std::set<int32_t>{5});
    Pets::AddPet({PetLocalData(5)});
    EXPECT_TRUE(Drawn().empty());  // pet 3 is not live: the meter pays gems
}

}  // namespace
