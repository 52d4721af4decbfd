// The reward kinds: each grant is stored at once and its reveal queued, outfits missing from the
// catalogue fall back to the first one, and the kinds answer to their names.
#include <gtest/gtest.h>

#include "economy/rewards/all_reward_types.h"
#include "economy/static_consumable_game_data.h"
#include "foundation/game_event.h"
#include "outfits/outfit_content.h"
#include "outfits/static_local_outfit_data_manager.h"
#include "pets/pet_content.h"
#include "pets/static_local_pet_manager.h"
#include "support/save_store_fixture.h"

namespace {

// Joins the four reward kinds to one shared queue, info, and counts the scene requests and raised
// events that a reveal causes. No test calls for a save between a grant and its check, so text
// found by StoredAfterCrash was stored by the grant itself.
class RewardTest : public ProgressStoreTest {
protected:
    void SetUp() override {
        ProgressStoreTest::SetUp();
        info.showCollectionEvent = &shown;
        info.loadCollectionScene = [this] { ++sceneLoads; };
        listener = std::make_unique<GameEventListener>(&shown, [this] { ++showRaised; });
        shown.RegisterListener(listener.get());
        // Gems, outfits and pets each need their data before they can grant anything; tokens are
        // given none here.
        gems.gameData = &gemData;
        outfit.outfitData = &StaticOutfitContent().catalogue;
        pet.petData = &StaticPetContent().pets;
    }
    void TearDown() override {
        // The listener is registered by raw pointer, so it is taken off the event before it is
        // destroyed.
        shown.UnregisterListener(listener.get());
        ProgressStoreTest::TearDown();
    }
    /// The queue holds exactly this entry, the scene was asked for once and the event raised once.
    void ExpectRevealed(const std::string& entry) {
        // Stops here unless there is exactly one entry, because reading the first entry of an
        // empty queue would be undefined.
        ASSERT_EQ(info.allRewards.size(), 1u);
        EXPECT_EQ(info.allRewards[0].ToJson(), entry);
        EXPECT_EQ(sceneLoads, 1);
        EXPECT_EQ(showRaised, 1);
    }
    /// The player's state as a restart would find it.
    std::string StoredAfterCrash(const std::string& key) const { return StoredDocument(key); }

    CollectionShareInformation info;
    GameEvent shown{"showCollectionEvent"};
    std::unique_ptr<GameEventListener> listener;
    int sceneLoads = 0, showRaised = 0;
    ConsumableGameData gemData;
    Reward_Gems gems{&info};
    Reward_Tokens tokens{&info};
    Reward_Outfit outfit{&info};
    Reward_Pet pet{&info};
};

TEST_F(RewardTest, GemsAreAddedStoredAtOnceAndRevealed) {
    const int32_t before = StaticConsumableGameData::localData().currentHardCurrency;
    gems.GiveReward({25});
    EXPECT_EQ(StaticConsumableGameData::localData().currentHardCurrency, before + 25);
    // Looks for the new total in the stored document, not in the live record, which would be right
    // even if nothing had been saved.
    EXPECT_NE(StoredAfterCrash("ConsumableLocalData").find(std::to_string(before + 25)), std::string::npos);
    ExpectRevealed(R"({"reward":"gem","rewardIDs":[25]})");
}

TEST_F(RewardTest, TokensAreAddedToTheMeterAndStoredAtOnce) {
    StaticConsumableGameData::localData().currentTokenCurrency = 7;
    tokens.GiveReward({10});
    EXPECT_EQ(StaticConsumableGameData::localData().currentTokenCurrency, 17);
    EXPECT_NE(StoredAfterCrash("ConsumableLocalData").find(R"("currentTokenCurrency":17)"),
              std::string::npos);
    ExpectRevealed(R"({"reward":"token","rewardIDs":[10]})");
    // Calls the grant alone, without a reveal. Taking 30 from 17 would leave -13, so the amount
    // has to be ignored.
    tokens.GrantItem({-30}, true);  // a reward never takes tokens away
    EXPECT_EQ(StaticConsumableGameData::localData().currentTokenCurrency, 17);
}

TEST_F(RewardTest, AnOwnedOutfitIsNotAddedAgainButStillRevealed) {
    outfit.GiveReward({1});
    // Outfit 1 is owned from the start, so the list stays at one entry while the reveal still
    // plays.
    EXPECT_EQ(StaticLocalOutfitDataManager::allLoadedOutfits().allSavedOutfits.size(), 1u);
    ExpectRevealed(R"({"reward":"outfit","rewardIDs":[1]})");
}

TEST_F(RewardTest, AGrantedOutfitIsOwnedAtLevelZeroNotWornAndStoredAtOnce) {
    outfit.GiveReward({3});
    const OutfitLocalData* granted = StaticLocalOutfitDataManager::CheckIfOwned(3);
    ASSERT_NE(granted, nullptr);
    // Level 0, outfit 3, not worn. The runner goes on wearing outfit 1.
    EXPECT_EQ(*granted, (OutfitLocalData{0, 3, false}));
    EXPECT_EQ(StaticLocalOutfitDataManager::GetRunnerOutfit()->outfitBaseID, 1);
    EXPECT_NE(StoredAfterCrash(StaticLocalOutfitDataManager::OutfitSaveDataKey).find(R"("outfitBaseID":3)"),
              std::string::npos);
    ExpectRevealed(R"({"reward":"outfit","rewardIDs":[3]})");
}

TEST_F(RewardTest, AnOutfitMissingFromTheCatalogueGivesAndShowsTheFirstOne) {
    // Without this the player would own outfit 1 already, and finding it below would not prove
    // that it was given in place of 404.
    StaticLocalOutfitDataManager::allLoadedOutfits().allSavedOutfits.clear();  // outfit 1 not owned
    outfit.GiveReward({404});
    EXPECT_NE(StaticLocalOutfitDataManager::CheckIfOwned(1), nullptr);
    EXPECT_EQ(StaticLocalOutfitDataManager::CheckIfOwned(404), nullptr);
    // The reveal carries the outfit that was really given, not the id that was asked for.
    ExpectRevealed(R"({"reward":"outfit","rewardIDs":[1]})");
}

TEST_F(RewardTest, APetIsAddedAsNewStoredAtOnceAndRevealedInTheCollectionScene) {
    pet.GiveReward({5});
    const PetLocalData* granted = StaticLocalPetManager::GetUnlockedPetLocalData(5);
    ASSERT_NE(granted, nullptr);
    EXPECT_TRUE(granted->newPet);
    // The whole document is compared, so it also shows that the grant sets newPetFound for the
    // collection beside the pet's own newPet.
    EXPECT_EQ(
        StoredAfterCrash(StaticLocalPetManager::PetSaveDataKey),
        R"({"allSavedPets":[{"PetBaseID":5,"IsRunner":false,"newPet":true,"happyMeter":0}],"newPetFound":true})");
    ExpectRevealed(R"({"reward":"pet","rewardIDs":[5]})");
}

TEST_F(RewardTest, AmountsWithoutAValueRevealNothing) {
    // Only the reveal is called, with no ids at all. It must log the problem and neither queue an
    // entry nor load the scene.
    gems.ShowRewardPopup({});
    tokens.ShowRewardPopup({});
    EXPECT_TRUE(info.allRewards.empty());
    EXPECT_EQ(sceneLoads, 0);
    EXPECT_EQ(log.Count("no amount"), 2);
}

TEST_F(RewardTest, CaptionsAndIconsForPreviews) {
    EXPECT_EQ(gems.GetRewardDisplayText(50), "+ 50");
    EXPECT_EQ(tokens.GetRewardDisplayText(7), "+ 7");
    EXPECT_EQ(outfit.GetRewardDisplayText(1), StaticOutfitContent().catalogue.First()->actualName);
    // A caption does not fall back to the first outfit as a grant does: an unknown id gives empty
    // text.
    EXPECT_EQ(outfit.GetRewardDisplayText(404), "");
    EXPECT_EQ(pet.GetRewardDisplayText(1), StaticPetContent().pets.GetPetData(1)->petName);
    RewardIcon icon;
    // The result tells whether there is a picture for the id. An unknown pet has none, and neither
    // do gems, which are shown by amount.
    EXPECT_TRUE(pet.GetRewardImage(1, icon));
    EXPECT_FALSE(pet.GetRewardImage(999, icon));
    EXPECT_FALSE(gems.GetRewardImage(10, icon));
}

TEST_F(RewardTest, EachKindAnswersToItsOwnExactName) {
    // The kinds and their names stand in the same order, so of the 16 pairs only those with equal
    // indexes may match.
    const RewardBase* kinds[] = {&gems, &pet, &outfit, &tokens};
    const char* names[] = {"gem", "pet", "outfit", "token"};
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < 4; ++n) EXPECT_EQ(kinds[k]->CheckTypeConvertor(names[n]), k == n) << names[n];
    // Names are compared exactly, with no allowance for capitals or spaces.
    EXPECT_FALSE(outfit.CheckTypeConvertor("Outfit"));
    EXPECT_FALSE(outfit.CheckTypeConvertor("outfit "));
}

TEST_F(RewardTest, TheAuthoredOrderIsGemPetOutfitToken) {
    std::vector<RewardTypes> order;
    for (const RewardBase* reward : StaticRewards().GetAllRewardTypes())
        order.push_back(reward->GetRewardType());
    EXPECT_EQ(order, (std::vector<RewardTypes>{RewardTypes::gem, RewardTypes::pet, RewardTypes::outfit,
                                               RewardTypes::token}));
    // Compares pointers: both lookups must lead to the same reward object, not merely to one of
    // the same type.
    EXPECT_EQ(StaticRewards().FindByName("outfit"), StaticRewards().Find(RewardTypes::outfit));

    RewardContent content;
    ContentProblems problems;
    // This list has the right length but names pet twice and outfit never, so counting the entries
    // would not be enough to refuse it.
    EXPECT_FALSE(
        content.Read(engine::Json::parse(R"({"allRewardTypes":["gem","pet","pet","token"]})"), problems));
    EXPECT_FALSE(problems.empty());
    EXPECT_EQ(content.order.size(), 4u);  // the built-in order stays
}

}  // namespace
