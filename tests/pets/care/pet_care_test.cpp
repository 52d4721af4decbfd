// Looking after a pet: a food eaten bite by bite, the foods offered, strokes,
// what a meal gives, and choosing a happy pet to run.
#include "pets/care/pet_care.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/game_event.h"
#include "pets/care/pet_food_item.h"
#include "pets/care/pet_strokes.h"
#include "pets/pet_data.h"
#include "pets/static_local_pet_manager.h"
#include "platform/random.h"
#include "support/save_store_fixture.h"

namespace {

// Takes pet care from its small parts up: the bite timer, the food choice and the stroke tracker
// alone, then a meal, a run and a stroke on one stored pet. The bite and stroke tests set time
// themselves, by passing `now` or calling Advance, so no frames have to run. The last test works
// on the records held by StaticLocalPetManager, and its steps build on one another: the meal fills
// the meter, the run spends it, and the stroke counts up from the zero that is left.
TEST(PetFoodItemTest, EachBiteNeedsItsShareOfThreeSecondsAndTheContactAfterTheLastFinishes) {
    struct Case {
        int32_t bites;
        float share;
    };
    // The share is 3 seconds over the bites: 3 / 4 = 0.75, 3 / 3 = 1 and 3 / 1 = 3.
    for (const Case& c : {Case{4, 0.75f}, Case{3, 1.0f}, Case{1, 3.0f}}) {
        PetFoodItem food;
        food.Setup(c.bites);
        EXPECT_FLOAT_EQ(food.timeBetweenFeeds(), c.share);
        double now = 10;
        for (int32_t b = 0; b < c.bites; ++b) {
            EXPECT_FALSE(food.FeedFood(now)) << c.bites;
            EXPECT_EQ(food.currentStep(), b + 1);
            if (b + 1 < c.bites) {
                EXPECT_FALSE(food.FeedFood(now + c.share * 0.5));  // too soon: no bite
                EXPECT_EQ(food.currentStep(), b + 1);
            }
            now += c.share;
        }
        // With four bites they fall at 10, 10.75, 11.5 and 12.25, and the contact at 13 is the
        // first to return true. A wait of exactly one share is long enough.
        EXPECT_TRUE(food.FeedFood(now)) << c.bites;
    }
}

TEST(PetCareTest, TheLastListedFoodIsNeverOfferedASingleOneIsAndNoneGivesNothing) {
    // The seed makes the 200 draws the same on each run. The set holds addresses, so ChooseFood
    // has to return pointers into the caller's vector.
    engine::Random::InitState(3);
    std::vector<PetFood> foods(3);
    std::set<const PetFood*> offered;
    for (int i = 0; i < 200; ++i) offered.insert(PetCare::ChooseFood(foods));
    EXPECT_EQ(offered, (std::set<const PetFood*>{&foods[0], &foods[1]}));
    std::vector<PetFood> one(1);
    EXPECT_EQ(PetCare::ChooseFood(one), &one[0]);
    EXPECT_EQ(PetCare::ChooseFood({}), nullptr);
}

TEST(PetStrokesTest, ARestingFingerStrokesOnceAndLiftingOrMovingOnStrokesAgain) {
    PetStrokes strokes;
    EXPECT_FALSE(strokes.BoneTouched("head"));  // first seen
    EXPECT_TRUE(strokes.BoneTouched("head"));
    for (int i = 0; i < 10; ++i) {  // resting, however long
        // Half a second is short of the one second that forgets a part, and the touch that follows
        // keeps the head known.
        strokes.Advance(0.5f);
        EXPECT_FALSE(strokes.BoneTouched("head"));
    }
    EXPECT_FALSE(strokes.BoneTouched("body"));
    EXPECT_TRUE(strokes.BoneTouched("body"));  // moved on to another part
    strokes.ResetTouches();                    // lifted
    // Lifting keeps the known parts, so the head strokes at the first contact instead of only
    // being seen again.
    EXPECT_TRUE(strokes.BoneTouched("head"));
    strokes.ResetTouches();
    strokes.Advance(0.9f);
    EXPECT_EQ(strokes.parts(), 2u);
    strokes.Advance(0.1f);  // left untouched for a second: forgotten, seen afresh next time
    EXPECT_EQ(strokes.parts(), 0u);
    EXPECT_FALSE(strokes.BoneTouched("head"));
}

class PetCareStoreTest : public ProgressStoreTest {};

TEST_F(PetCareStoreTest, AMealFillsAHappyPetToTheTopAndItRunsOnceLeavingItAtZero) {
    StaticLocalPetManager::AddPet({PetLocalData(1), PetLocalData(2)});
    // Held by reference because GetRunnerPet is later compared with this very address.
    PetLocalData& pet = *StaticLocalPetManager::GetUnlockedPetLocalData(2);
    pet.happyMeter = 95;
    GameEvent fed{"petFedEvent"}, changed{"runnerPetChanged"};
    int fedCount = 0, changedCount = 0;
    GameEventListener onFed(&fed, [&] { ++fedCount; });
    GameEventListener onChanged(&changed, [&] { ++changedCount; });
    fed.RegisterListener(&onFed);
    changed.RegisterListener(&onChanged);

    PetCare::MealFinished(pet, &fed);
    EXPECT_EQ(pet.happyMeter, 100);
    EXPECT_EQ(fedCount, 1);
    EXPECT_NE(StoredDocument(StaticLocalPetManager::PetSaveDataKey).find(R"("happyMeter":100)"),
              std::string::npos);

    EXPECT_TRUE(PetCare::RunWithPet(pet, &changed));
    EXPECT_EQ(StaticLocalPetManager::GetRunnerPet(), &pet);
    EXPECT_EQ(pet.happyMeter, 0);
    EXPECT_EQ(changedCount, 1);
    EXPECT_FALSE(PetCare::RunWithPet(pet, &changed));  // not happy any more
    EXPECT_EQ(changedCount, 1);
    const std::string stored = StoredDocument(StaticLocalPetManager::PetSaveDataKey);
    EXPECT_NE(stored.find(R"("PetBaseID":2,"IsRunner":true)"), std::string::npos) << stored;

    // A stroke adds 5 to the emptied meter, and the event may be null.
    PetCare::Stroked(pet, nullptr);
    EXPECT_EQ(pet.happyMeter, 5);
    fed.UnregisterListener(&onFed);
    changed.UnregisterListener(&onChanged);
}

}  // namespace
