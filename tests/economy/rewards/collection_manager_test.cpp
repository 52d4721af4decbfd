// The collection scene's reveal: it plays the queue entry by entry on real time (a run below may
// be paused), tells the counters to catch up, and closes once.
#include "economy/rewards/collection_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/game_event.h"
#include "outfits/outfit_content.h"
#include "pets/pet_content.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "support/save_store_fixture.h"

namespace {

class CollectionRevealTest : public ProgressStoreTest {
protected:
    void SetUp() override {
        ProgressStoreTest::SetUp();
        engine::Engine::ResetWorld();
        backend = engine::CreateHeadlessBackend();
        eng = std::make_unique<engine::Engine>(*backend);
        for (GameEvent* e : {&gems, &tokens, &end}) {
            auto l = std::make_unique<GameEventListener>(e, [this, e] { heard.push_back(e->name()); });
            e->RegisterListener(l.get());
            listeners.emplace_back(e, std::move(l));
        }
        info.OnCollectionClosed.push_back([this] { heard.push_back("closed"); });
    }
    void TearDown() override {
        for (auto& [e, l] : listeners) e->UnregisterListener(l.get());
        engine::Time::setTimeScale(1);
        engine::Engine::ResetWorld();
        eng.reset();
        ProgressStoreTest::TearDown();
    }
    engine::UiElement* Element(const std::string& name) {
        return engine::CreateObject(name)->AddComponent<engine::UiElement>();
    }
    /// A reveal over the queue, started now (the game paused, as in a run).
    CollectionManager* Open() {
        auto* reveal = engine::CreateObject("Reveal")->AddComponent<CollectionManager>();
        reveal->info = &info;
        reveal->pets = &StaticPetContent().pets;
        reveal->outfits = &StaticOutfitContent().catalogue;
        reveal->hardCurrencyAdded = &gems;
        reveal->tokensAdded = &tokens;
        reveal->endCollectionEvent = &end;
        reveal->unloadScene = [this] { heard.push_back("unload"); };
        reveal->title = Element("Title");
        reveal->icon = Element("Icon");
        reveal->iconMark = Element("Mark");
        reveal->itemName = Element("Name");
        reveal->gemCounterText = Element("Amount");
        reveal->continueButton = Element("Continue");
        engine::Time::setTimeScale(0);
        return reveal;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) eng->Frame();
    }

    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    CollectionShareInformation info;
    GameEvent gems{"hardCurrencyAdded"}, tokens{"tokensAdded"}, end{"endCollectionEvent"};
    std::vector<std::pair<GameEvent*, std::unique_ptr<GameEventListener>>> listeners;
    std::vector<std::string> heard;
};

TEST_F(CollectionRevealTest, GemsThenAnOutfitAreShownInTurnAndTheRevealClosesOnce) {
    info.allRewards = {{RewardTypes::gem, {30}}, {RewardTypes::outfit, {3}}};
    CollectionManager* reveal = Open();
    Seconds(0.1f);
    EXPECT_EQ(reveal->gemCounterText->text, "+30");
    EXPECT_TRUE(reveal->gemCounterText->gameObject()->activeSelf());
    Seconds(2.3f);
    EXPECT_TRUE(heard.empty());
    Seconds(0.2f);  // 2.5 s of real time, though the game is paused
    EXPECT_EQ(heard, std::vector<std::string>{"hardCurrencyAdded"});

    // The outfit: its badge and name, and the continue control after a second.
    Seconds(0.1f);
    EXPECT_EQ(reveal->itemName->text, StaticOutfitContent().catalogue.GetOutfitData(3)->displayName);
    EXPECT_TRUE(reveal->icon->gameObject()->activeSelf());
    EXPECT_FALSE(reveal->continueButton->gameObject()->activeSelf());
    Seconds(1.0f);
    EXPECT_TRUE(reveal->continueButton->gameObject()->activeSelf());
    Seconds(3.0f);  // it waits for the player
    EXPECT_EQ(heard.size(), 1u);
    reveal->ContinueTapped();
    Seconds(0.1f);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"hardCurrencyAdded", "endCollectionEvent", "closed", "unload"}));
    EXPECT_TRUE(info.allRewards.empty());
    EXPECT_EQ(CollectionManager::PlayingCount(), 0);
}

TEST_F(CollectionRevealTest, GemsInsteadOfAPetEndTheRevealOfTheRunsWinAndTokensFillTheMeter) {
    info.allRewards = {{RewardTypes::gem, {40}}};
    info.petCollectionGems = true;
    Open();
    Seconds(2.6f);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"hardCurrencyAdded", "endCollectionEvent", "closed", "unload"}));

    heard.clear();
    info.Reset();
    info.allRewards = {{RewardTypes::token, {10}}};
    Open();
    Seconds(2.6f);
    EXPECT_EQ(heard, (std::vector<std::string>{"tokensAdded", "closed", "unload"}));
}

TEST_F(CollectionRevealTest, APetShowsItsNameAndAnEntryAddedWhileOpenIsPlayedToo) {
    info.allRewards = {{RewardTypes::pet, {1}}};
    CollectionManager* reveal = Open();
    EXPECT_EQ(CollectionManager::PlayingCount(), 1);
    Seconds(1.1f);
    EXPECT_EQ(reveal->itemName->text, StaticPetContent().pets.GetPetData(1)->displayName);
    info.allRewards.push_back({RewardTypes::gem, {5}});  // granted while the reveal is open
    reveal->ContinueTapped();
    Seconds(2.7f);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"endCollectionEvent", "hardCurrencyAdded", "closed", "unload"}));
}

TEST_F(CollectionRevealTest, AnEmptyQueueClosesAtOnce) {
    Open();
    Seconds(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"closed", "unload"}));
    EXPECT_EQ(log.Count("nothing to show"), 1);
}

}  // namespace
