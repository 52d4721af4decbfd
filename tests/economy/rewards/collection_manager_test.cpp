// The collection screen's reveal: it plays the queue entry by entry through the phases of each
// kind's sequence on real time (a run below may be paused), opens carriers on a tap or by
// themselves, tells the counters to catch up, and closes once.
#include "economy/rewards/collection_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "economy/rewards/reveal_sequences.h"
#include "foundation/game_event.h"
#include "outfits/outfit_content.h"
#include "pets/pet_content.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "support/engine_store_fixture.h"

namespace {

// Gathers what the reveal tells the rest of the game. Counter events, the closing callback and the
// scene unload share the list heard, so a test can compare their order across all of these routes;
// phase numbers and worn outfits have lists of their own.
class CollectionRevealTest : public EngineStoreTest {
protected:
    void SetUp() override {
        EngineStoreTest::SetUp();
        for (GameEvent* e : {&gems, &tokens, &end, &equipped, &closedEvent})
            Listen(*e, [this, e] { heard.push_back(e->name()); });
        // The phase number travels in the event's argument, so it is read through a raise
        // observer, which gets the argument as JSON text. The observer hears other events as well
        // and therefore filters by name.
        phaseObserver = GameEvent::AddRaiseObserver([this](const std::string& name, const std::string& arg) {
            if (name == "CollectionPhase") phases.push_back(engine::Json::parse(arg)["phase"].get<int>());
        });
        // This callback is separate from the OnCollectionClosed event and is heard just before it.
        // It stays in place when a test calls info.Reset between rounds.
        info.OnCollectionClosed.push_back([this] { heard.push_back("closed"); });
    }
    void TearDown() override {
        // The observer captures this fixture, so it has to go before the fixture does.
        GameEvent::RemoveRaiseObserver(phaseObserver);
        // Open stops game time, and the scale is global, so it would otherwise stay at 0 after the
        // test.
        engine::Time::setTimeScale(1);
        EngineStoreTest::TearDown();
    }
    engine::UiElement* Element(const std::string& name) {
        return engine::CreateObject(name)->AddComponent<engine::UiElement>();
    }
    /// A reveal over the queue, started now (the game paused, as in a run).
    CollectionManager* Open() {
        // Builds the whole screen by hand. The fields are filled after AddComponent but before the
        // first frame, and the rewards play only as a test runs frames.
        auto* holder = engine::CreateObject("Reveal");
        auto* reveal = holder->AddComponent<CollectionManager>();
        reveal->info = &info;
        reveal->sequences = &StaticRevealSequences();
        reveal->pets = &StaticPetContent().pets;
        reveal->outfits = &StaticOutfitContent().catalogue;
        reveal->timeline = holder->AddComponent<engine::Timeline>();
        reveal->hardCurrencyAdded = &gems;
        reveal->tokensAdded = &tokens;
        reveal->endCollectionEvent = &end;
        reveal->outfitEquiped = &equipped;
        reveal->collectionPhase = &phase;
        reveal->collectionClosed = &closedEvent;
        reveal->switchRunnerOutfit = [this](int32_t id) { worn.push_back(id); };
        reveal->unloadScene = [this] { heard.push_back("unload"); };
        reveal->title = Element("Title");
        reveal->itemName = Element("Name");
        reveal->gemCounterText = Element("Amount");
        reveal->gemPicture = Element("GemPicture");
        reveal->tokenPicture = Element("TokenPicture");
        reveal->continueButton = Element("Continue");
        reveal->equiptOutfitGroup = Element("Equip");
        reveal->exampleClick = Element("Hint");
        reveal->petBadge = Element("PetBadge");
        reveal->petFace = Element("PetFace");
        reveal->outfitFigure = Element("OutfitFigure");
        carrier = Element("Carrier");
        // Parts that can be looked up by name. Four of them are the same objects as the fields
        // above, so both routes reach one element; the carrier is known through this list alone.
        reveal->elements = {{"Carrier", carrier},
                            {"PetBadge", reveal->petBadge},
                            {"OutfitFigure", reveal->outfitFigure},
                            {"Amount", reveal->gemCounterText},
                            {"Title", reveal->title}};
        // With game time stopped, a timer that used it would never fire, so each timed check below
        // also proves that the reveal runs on real time.
        engine::Time::setTimeScale(0);
        return reveal;
    }
    // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so a
    // product just below a whole number does not lose one: 1.3 s gives 78 frames.
    void Seconds(float s) { RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    static bool Shown(const engine::UiElement* e) { return e->gameObject()->activeSelf(); }

    CollectionShareInformation info;
    GameEvent gems{"hardCurrencyAdded"}, tokens{"tokensAdded"}, end{"endCollectionEvent"};
    GameEvent equipped{"outfitEquiped"}, phase{"CollectionPhase"}, closedEvent{"OnCollectionClosed"};
    std::vector<std::string> heard;
    std::vector<int> phases;
    std::vector<int32_t> worn;
    engine::UiElement* carrier = nullptr;
    int phaseObserver = 0;
};

TEST_F(CollectionRevealTest, GemsThenAnOutfitPlayTheirPhasesInTurnAndTheScreenClosesOnce) {
    info.allRewards = {{RewardTypes::gem, {1200}}, {RewardTypes::outfit, {3}}};
    CollectionManager* reveal = Open();
    Seconds(0.8f);  // the pop (0.5 s), then counting up
    EXPECT_TRUE(Shown(reveal->gemCounterText));
    EXPECT_TRUE(Shown(reveal->gemPicture));
    EXPECT_FALSE(Shown(reveal->tokenPicture));
    // At 0.8 s the pop is over and the number is on its way up, so the text must not be the final
    // one yet.
    EXPECT_NE(reveal->gemCounterText->text, "+1,200");
    Seconds(1.0f);
    EXPECT_EQ(reveal->gemCounterText->text, "+1,200");
    // After 1.8 s the number is complete, but the counters are told only at about 3 s, when the
    // entry ends.
    EXPECT_TRUE(heard.empty());
    Seconds(1.3f);  // 2.5 s of real time after the pop, though the game is paused
    EXPECT_EQ(heard, (std::vector<std::string>{"hardCurrencyAdded"}));

    // The outfit: the carrier arrives and shakes; a tap opens it on the outfit and its name.
    EXPECT_TRUE(Shown(carrier));
    EXPECT_FALSE(Shown(reveal->gemPicture));
    Seconds(1.0f);
    // The first 0 belongs to the gems, the second to the arriving carrier, and 1 is the carrier
    // shaking and waiting for a tap.
    EXPECT_EQ(phases, (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(Shown(reveal->exampleClick));
    reveal->CarrierTapped();
    EXPECT_FALSE(Shown(reveal->exampleClick));
    Seconds(1.6f);
    EXPECT_EQ(reveal->itemName->text, StaticOutfitContent().catalogue.GetOutfitData(3)->displayName);
    EXPECT_TRUE(Shown(reveal->outfitFigure));
    EXPECT_FLOAT_EQ(reveal->outfitFigure->scale.x, 1.0f);  // popped to full size
    Seconds(3.0f);
    // 4.6 s have passed since the tap and the one event heard is still that of the gems. After 6.1
    // s the screen must be gone.
    EXPECT_EQ(heard.size(), 1u);  // closes 4 s after opening
    Seconds(1.5f);
    EXPECT_EQ(phases, (std::vector<int>{0, 0, 1, 2}));
    // Closing has a fixed order: the callbacks in info, then the event, then the scene unload.
    // Each appears once.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"hardCurrencyAdded", "closed", "OnCollectionClosed", "unload"}));
    EXPECT_TRUE(info.allRewards.empty());
    EXPECT_EQ(CollectionManager::PlayingCount(), 0);
}

TEST_F(CollectionRevealTest, ACarrierTappedBeforeTheHintNeverShowsItAndAnUntappedOneOpensAtThreeSeconds) {
    struct Case {
        float tapAt;  // seconds into the shake; < 0: never tapped
        bool hintShown;
        float openedBy;
    };
    // A tap 0.1 s into the shake must open the carrier by 0.2 s with no hint seen. Without a tap
    // the hint appears and the carrier opens between 2.9 and 3.1 s.
    const Case cases[] = {{0.1f, false, 0.2f}, {-1, true, 3.1f}};
    for (const Case& c : cases) {
        heard.clear();
        phases.clear();
        info.Reset();
        info.allRewards = {{RewardTypes::pet, {1}}};
        CollectionManager* reveal = Open();
        Seconds(0.85f);  // arrived: shaking
        // Arrival and shaking have been reported, so the loop below measures from about the start
        // of the shake.
        ASSERT_EQ(phases.size(), 2u);
        bool hint = false;
        float opened = -1;
        // Gives up after 240 frames, or 4 s. The time then stays at -1 and fails the check that it
        // is above 0.
        for (int f = 0; f < 240 && opened < 0; ++f) {
            if (c.tapAt >= 0 && f == static_cast<int>(c.tapAt * 60)) reveal->CarrierTapped();
            // Collected over all the frames, since a hint that showed for a moment and went away
            // again counts as shown.
            hint |= Shown(reveal->exampleClick);
            eng->Frame();
            // The third phase marks the opening. By then f + 1 frames have run, so frame index 5
            // means 0.1 s.
            if (phases.size() == 3) opened = static_cast<float>(f + 1) / 60.0f;
        }
        EXPECT_EQ(hint, c.hintShown) << c.tapAt;
        EXPECT_GT(opened, 0) << c.tapAt;
        EXPECT_LE(opened, c.openedBy) << c.tapAt;
        if (c.tapAt < 0) {
            EXPECT_GE(opened, 2.9f);
        }
        // Opened once only: a late tap does nothing.
        reveal->CarrierTapped();
        Seconds(1.2f);
        EXPECT_EQ(phases.size(), 3u);
        EXPECT_TRUE(Shown(reveal->continueButton));
        EXPECT_EQ(reveal->itemName->text, StaticPetContent().pets.GetPetData(1)->displayName);
        reveal->ContinueTapped();
        // The second tap must change nothing: the list below holds each closing step once.
        reveal->ContinueTapped();
        Seconds(0.1f);
        EXPECT_EQ(heard,
                  (std::vector<std::string>{"endCollectionEvent", "closed", "OnCollectionClosed", "unload"}));
        // Removes this screen before the next case opens its own.
        engine::Destroy(reveal->gameObject());
        Seconds(0.1f);
    }
}

TEST_F(CollectionRevealTest, AnOutfitEntryOfThreeShowsThreeCarriersInTurnAndClosesFourSecondsAfterTheLast) {
    info.allRewards = {{RewardTypes::outfit, {2, 3, 4}}};
    CollectionManager* reveal = Open();
    std::vector<std::string> names;
    // Nobody taps here, so each carrier has to open by itself. The bound of 30 s ends the loop if
    // the screen never closes.
    for (int f = 0; f < 60 * 30 && heard.empty(); ++f) {
        eng->Frame();
        // Notes a name only when it differs from the last one, because the same text stays up for
        // many frames.
        if (Shown(reveal->itemName) && (names.empty() || names.back() != reveal->itemName->text))
            names.push_back(reveal->itemName->text);
    }
    const AllOutfitData& outfits = StaticOutfitContent().catalogue;
    EXPECT_EQ(names, (std::vector<std::string>{outfits.GetOutfitData(2)->displayName,
                                               outfits.GetOutfitData(3)->displayName,
                                               outfits.GetOutfitData(4)->displayName}));
    // The entry arrives once, as the single 0, and then each of its three outfits goes through
    // shaking (1) and open (2).
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(heard.front(), "closed");
}

TEST_F(CollectionRevealTest, WithTheEquipOfferEquipWearsTheFirstOutfitAndContinueClosesWithout) {
    for (const bool equip : {true, false}) {
        heard.clear();
        worn.clear();
        info.Reset();
        // Set after Reset, like the queue, so that Reset cannot wipe it.
        info.selectOutfitOption = true;
        info.allRewards = {{RewardTypes::outfit, {3, 4}}};
        CollectionManager* reveal = Open();
        Seconds(0.9f);
        reveal->CarrierTapped();
        Seconds(1.5f);
        // The offer is still hidden 1.5 s after the tap and must be up by 2.5 s.
        EXPECT_FALSE(Shown(reveal->equiptOutfitGroup));
        Seconds(1.0f);
        ASSERT_TRUE(Shown(reveal->equiptOutfitGroup));
        if (equip)
            reveal->EquipOutfitTapped();
        else
            reveal->ContinueTapped();
        Seconds(0.1f);
        // Of the two outfits in the entry, Equip wears the first, 3. Continue wears none and
        // raises no outfitEquiped.
        EXPECT_EQ(worn, equip ? std::vector<int32_t>{3} : std::vector<int32_t>{}) << equip;
        EXPECT_EQ(heard, equip ? (std::vector<std::string>{"outfitEquiped", "closed", "OnCollectionClosed",
                                                           "unload"})
                               : (std::vector<std::string>{"closed", "OnCollectionClosed", "unload"}));
        engine::Destroy(reveal->gameObject());
        Seconds(0.1f);
    }
}

TEST_F(CollectionRevealTest, GemsInsteadOfAPetEndTheRunsRevealAndTokensFillTheMeter) {
    info.allRewards = {{RewardTypes::gem, {40}}};
    // With this flag a gem entry also raises endCollectionEvent, right after the gem counter is
    // told, as a pet entry would do at its end.
    info.petCollectionGems = true;
    CollectionManager* first = Open();
    Seconds(3.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"hardCurrencyAdded", "endCollectionEvent", "closed",
                                               "OnCollectionClosed", "unload"}));
    engine::Destroy(first->gameObject());
    heard.clear();
    info.Reset();
    info.allRewards = {{RewardTypes::token, {10}}};
    CollectionManager* second = Open();
    Seconds(1.0f);
    EXPECT_TRUE(Shown(second->tokenPicture));
    EXPECT_FALSE(Shown(second->gemPicture));
    // Completes 3.1 s, just past the pop of 0.5 s and the 2.5 s that follow. The tokens tell their
    // own counter and no endCollectionEvent is heard.
    Seconds(2.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"tokensAdded", "closed", "OnCollectionClosed", "unload"}));
}

TEST_F(CollectionRevealTest, OneScreenPlaysEntriesQueuedWhileOpenAndDropsAnAmountWithoutAValue) {
    info.allRewards = {{RewardTypes::pet, {1}}};
    CollectionManager* reveal = Open();
    // The screen counts as playing as soon as it is opened, before any frame has run.
    EXPECT_EQ(CollectionManager::PlayingCount(), 1);
    Seconds(0.9f);
    reveal->CarrierTapped();
    Seconds(1.2f);
    // Both entries join while the pet is still on show, so the tap on Continue must lead on to
    // them instead of closing the screen.
    info.allRewards.push_back({RewardTypes::token, {}});  // no value: dropped
    info.allRewards.push_back({RewardTypes::gem, {5}});   // granted while the screen is open
    reveal->ContinueTapped();
    Seconds(3.2f);
    // The pet's endCollectionEvent comes when its own entry ends, before the gems play, and the
    // dropped token leaves no event behind.
    EXPECT_EQ(heard, (std::vector<std::string>{"endCollectionEvent", "hardCurrencyAdded", "closed",
                                               "OnCollectionClosed", "unload"}));
    EXPECT_EQ(log.Count("has no amount"), 1);
    EXPECT_EQ(CollectionManager::PlayingCount(), 0);
}

TEST_F(CollectionRevealTest, AnEmptyQueueClosesAtOnceAndAGoneScreensTimersDieWithIt) {
    CollectionManager* empty = Open();
    Seconds(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"closed", "OnCollectionClosed", "unload"}));
    EXPECT_EQ(log.Count("nothing to show"), 1);
    engine::Destroy(empty->gameObject());

    heard.clear();
    info.allRewards = {{RewardTypes::pet, {1}}};
    CollectionManager* reveal = Open();
    Seconds(1.0f);  // shaking, the self-opening timer running
    // The carrier would open by itself about 3 s into its shake. The 5 s that follow go well past
    // that, so a timer that outlived the screen would be noticed.
    engine::Destroy(reveal->gameObject());
    Seconds(5.0f);
    EXPECT_TRUE(heard.empty());
    // The list was not cleared after the empty reveal, so it also shows that an empty queue goes
    // through no phase at all.
    EXPECT_EQ(phases, (std::vector<int>{0, 1}));
    EXPECT_EQ(CollectionManager::PlayingCount(), 0);
}

}  // namespace
