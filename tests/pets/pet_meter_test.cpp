// The run's pet meter: how tokens fill it, when the carrier comes, and what catching it wins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pets/pet_run_fixture.h"
#include "pets/pet_ui_token_bar.h"

namespace {

TEST_F(PetRunTest, TheOutfitBonusAddsOneTokenPerHundredOverTheBonus) {
    struct Case {
        float bonus;
        int32_t added;
    };
    // 12 tokens at each bonus; 50 % makes every second token count twice.
    const Case cases[] = {{0, 12}, {25, 15}, {30, 15}, {40, 16}, {50, 18}, {150, 24}};
    Cost() = 1000;  // never full here
    for (const Case& c : cases) {
        Tokens() = 0;
        m->extraTokenCounter = 0;
        bonus.RuntimeValue = c.bonus;
        Collect(12);
        EXPECT_EQ(Tokens(), c.added) << c.bonus << " %";
    }
}

TEST_F(PetRunTest, ADoubledTokenCountsTwoOnTheMeterAsInTheRunsRecord) {
    Cost() = 1000;
    doubled.SetRuntimeValue(true);
    Collect(3);
    EXPECT_EQ(Tokens(), 6);
    doubled.SetRuntimeValue(false);
    Collect(1);
    EXPECT_EQ(Tokens(), 7);
    EXPECT_EQ(raised["petTokenMeterUpdated"], 4);
    // Tokens fill the meter in memory: the store is not made to write every few seconds. The run
    // records the meter when it pauses or ends.
    EXPECT_FALSE(SDM::CheckAllChecks());
    m->RecordCurrentState();
    EXPECT_NE(SDM::ReadString("ConsumableLocalData").find(R"("currentTokenCurrency":7)"), std::string::npos);
}

TEST_F(PetRunTest, TheFirstRunSetsTheFirstCostAndChecksTwoSecondsIn) {
    current = Segments(4, 30);
    m->GameStarted();
    EXPECT_EQ(Cost(), 10);
    EXPECT_GE(raised["petTokenMeterUpdated"], 1);
    Tokens() = 10;  // a token reward while the run started
    RunFrames(60);
    EXPECT_FALSE(m->petCarierSpawned);
    RunFrames(70);  // past two seconds of game time
    EXPECT_TRUE(m->petCarierSpawned);
}

TEST_F(PetRunTest, NoCarrierComesWhileFlyingNorOnLandingOnlyWithTheNextToken) {
    current = Segments(4, 30);
    Cost() = 10;
    Tokens() = 8;
    m->PlayerIsFlying();
    Collect(4);
    EXPECT_FALSE(m->petCarierSpawned);
    m->PlayerFlyingLanded();
    EXPECT_FALSE(m->petCarierSpawned);
    Collect(1);
    EXPECT_TRUE(m->petCarierSpawned);
    EXPECT_EQ(raised["petCarrierSpawned"], 1);
}

TEST_F(PetRunTest, AFullMeterPlacesACarrierOnTheLastSegmentAndClearingsOnTheOthers) {
    current = Segments(4, 30);
    next = Segments(5, 500);
    Cost() = 10;
    Collect(10);
    ASSERT_EQ(LiveCarriers().size(), 9u);
    // The carrier itself shows on the last segment of each level; the others only clear.
    std::vector<bool> shown;
    for (auto* c : LiveCarriers()) shown.push_back(c->petCarrier->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false, false, false, false, true}));
    EXPECT_TRUE(sound.Playing("pet_meter_full"));
    Collect(5);  // one carrier at a time
    EXPECT_EQ(LiveCarriers().size(), 9u);
    EXPECT_EQ(raised["petCarrierSpawned"], 1);
}

TEST_F(PetRunTest, CatchingACarrierWinsTheFirstPetOnceAndWritesItToTheStore) {
    current = Segments(4, 30);
    Cost() = 10;
    Collect(12);
    StaticLocalPetManager::AddPet({PetLocalData(3)});  // a pet given as a reward first
    const auto carriers = LiveCarriers();
    carriers.back()->PlayerHitCarrier();
    carriers.front()->PlayerHitCarrier();  // a second touch in the same frame wins nothing more
    EXPECT_EQ(petsWon, 1);
    ASSERT_NE(StaticLocalPetManager::GetRunnerPet(), nullptr);
    EXPECT_EQ(StaticLocalPetManager::GetRunnerPet()->PetBaseID, 1);
    EXPECT_TRUE(StaticLocalPetManager::GetUnlockedPetLocalData(1)->newPet);
    EXPECT_NE(SDM::ReadString("_PetSaveData").find(R"("PetBaseID":1,"IsRunner":true)"), std::string::npos);
    ASSERT_EQ(info.allRewards.size(), 1u);
    EXPECT_EQ(info.allRewards[0].ToJson(), R"({"reward":"pet","rewardIDs":[1]})");
    EXPECT_EQ(sceneLoads, 1);
    EXPECT_FALSE(sound.Playing("pet_meter_full"));
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "pet_carrier_hit"), 1);
    // Tokens 12 against a cost of 10: two carry over towards the next pet, which costs 20 with
    // two pets owned.
    EXPECT_EQ(Tokens(), 2);
    EXPECT_EQ(Cost(), 20);
    EXPECT_NE(
        SDM::ReadString("ConsumableLocalData").find(R"("currentTokenCurrency":2,"currentNeededTokens":20)"),
        std::string::npos);
    // The templates go at the end of the frame; the reveal's event a real second later.
    EXPECT_EQ(LiveCarriers().size(), 4u);
    RunFrames(1);
    EXPECT_TRUE(LiveCarriers().empty());
    EXPECT_EQ(raised["petCarrierCollected"], 0);
    RunFrames(61);
    EXPECT_EQ(raised["petCarrierCollected"], 1);
}

TEST_F(PetRunTest, WithEveryLivePetOwnedTheCarrierPaysGemsInTheRange) {
    // Pet 4 is not live: the catalogue is not all owned, yet no pet can be won.
    StaticLocalPetManager::AddPet({PetLocalData(1), PetLocalData(2), PetLocalData(3)});
    StaticLocalPetManager::SwitchRunnerPet(*StaticLocalPetManager::GetUnlockedPetLocalData(2));
    for (int round = 0; round < 5; ++round) {
        current = Segments(2, 30);
        Cost() = 10;
        Tokens() = 0;
        const int32_t gemsBefore = StaticConsumableGameData::localData().currentHardCurrency;
        Collect(10);
        ASSERT_FALSE(LiveCarriers().empty());
        LiveCarriers().back()->PlayerHitCarrier();
        RunFrames(1);
        const int32_t paid = StaticConsumableGameData::localData().currentHardCurrency - gemsBefore;
        EXPECT_GE(paid, 25);
        EXPECT_LE(paid, 50);
        EXPECT_TRUE(info.petCollectionGems);
        ASSERT_EQ(info.allRewards.size(), 1u);
        EXPECT_EQ(info.allRewards[0].ToJson(),
                  R"({"reward":"gem","rewardIDs":[)" + std::to_string(paid) + "]}");
    }
    EXPECT_EQ(StaticLocalPetManager::OwnedCount(), 3);
    EXPECT_EQ(StaticLocalPetManager::GetRunnerPet()->PetBaseID, 2);  // the runner stays
    EXPECT_EQ(petsWon, 0);
}

TEST_F(PetRunTest, ACarrierLeftBehindStopsTheMeterCallingWhenItsLastTemplateGoes) {
    current = Segments(3, 30);
    Cost() = 10;
    Collect(10);
    ASSERT_TRUE(sound.Playing("pet_meter_full"));
    engine::Destroy(current[0]->gameObject());
    engine::Destroy(current[1]->gameObject());
    RunFrames(1);
    EXPECT_TRUE(sound.Playing("pet_meter_full"));
    engine::Destroy(current[2]->gameObject());
    RunFrames(1);
    EXPECT_FALSE(sound.Playing("pet_meter_full"));
    EXPECT_TRUE(m->petCarierSpawned);  // no new carrier this run
}

TEST_F(PetRunTest, TheMeterShowsTheBonusPetOnlyWhileTheWornOutfitBoostsTokens) {
    struct Case {
        const char* what;
        std::vector<std::string> boosted;
        bool worn;  // false: no outfit row to read
        bool bonusShown;
    };
    const std::vector<Case> cases = {
        {"tokens boosted", {"magnet", "token"}, true, true},
        {"other kinds boosted", {"magnet", "tokens"}, true, false},
        {"nothing boosted", {}, true, false},
        {"no worn outfit", {"token"}, false, false},
    };
    for (const Case& c : cases) {
        auto* holder = engine::CreateObject("Meter");
        auto* bar = holder->AddComponent<PetUITokenBar>();
        bar->petIcon = holder->CreateChild("PetIcon")->AddComponent<engine::UiElement>();
        bar->bonusPetIcon = holder->CreateChild("BonusPetIcon")->AddComponent<engine::UiElement>();
        bar->tokens = [] { return 0; };
        bar->cost = [] { return 20; };
        bar->wornOutfitBonuses = [&c]() -> const std::vector<std::string>* {
            return c.worn ? &c.boosted : nullptr;
        };
        RunFrames(1);
        EXPECT_EQ(bar->bonusPetIcon->gameObject()->activeSelf(), c.bonusShown) << c.what;
        EXPECT_EQ(bar->petIcon->gameObject()->activeSelf(), !c.bonusShown) << c.what;
        engine::Destroy(holder);
        RunFrames(1);
    }
}

TEST(PetMeterFillTest, TheBarStandsForTheTokensTowardsTheCostWithATenTokenFloor) {
    struct Case {
        int32_t cost, tokens;
        float fill;
        bool full;
    };
    const Case cases[] = {
        {20, 0, 0.03f, false}, {20, 10, 0.5f, false}, {20, 20, 0.97f, true}, {0, 3, 0.312f, false},
        {4, 5, 0.5f, false},   {20, 35, 0.97f, true}, {10, 10, 0.97f, true},
    };
    for (const Case& c : cases) {
        const PetMeterFill f = MeterFillFor(c.cost, c.tokens);
        EXPECT_NEAR(f.fill, c.fill, 1e-5f) << c.cost << ", " << c.tokens;
        EXPECT_EQ(f.full, c.full) << c.cost << ", " << c.tokens;
    }
}

}  // namespace
