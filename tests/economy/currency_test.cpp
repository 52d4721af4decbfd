/*
 * Checks the gem purse in StaticConsumableGameData together with the text that SaveDataManager
 * keeps for it. Tests change the live record through gems or in place, then compare the balance,
 * the event counters, the log and the stored text. A spend puts its text under comsumableKey at
 * once, an addition waits for a save, and InstallStore(Stored()) then begins a new session from
 * what reached the store. The later tests plant their own text under the key: good records must be
 * read as they are, bad ones kept aside and replaced by a fresh record.
 */
#include <gtest/gtest.h>

#include <limits>

#include "currency_fixture.h"

using Trevik::SaveLoad::SaveDataManager;
using CurrencyTest = CurrencyStoreTest;

TEST_F(CurrencyTest, ANewPlayerHasFifteenGemsAndNoMilestone) {
    EXPECT_EQ(StaticConsumableGameData::localData(), (ConsumableLocalData{15, 0, 0}));
    // Asked after localData, because the first call to that accessor is what loads the record.
    EXPECT_TRUE(StaticConsumableGameData::localDataLoaded());
    // Making the starting record writes nothing under the key, so a new player's text stays empty
    // until something is spent or saved.
    EXPECT_EQ(SaveDataManager::ReadString(StaticConsumableGameData::comsumableKey), "");
}

TEST_F(CurrencyTest, SpendingUpToTheBalance) {
    struct Case {
        // The spent flag is the expected answer of both calls and also picks which of the two
        // events must be raised.
        int32_t balance, price;
        bool spent;
        int32_t after;
    };
    // The limit is inclusive: 15 gems pay a price of 15 and leave 0, while 16 is refused and
    // leaves 15. A price of 0 counts as a real spend and raises the removed event.
    for (const Case& c : {Case{15, 15, true, 0}, Case{15, 16, false, 15}, Case{15, 0, true, 15},
                          Case{0, 1, false, 0}, Case{100, 40, true, 60}}) {
        StaticConsumableGameData::localData().currentHardCurrency = c.balance;
        notEnoughRaised = removedRaised = 0;
        // The check has to run before the spend, since a spend of 15 from 15 would leave nothing
        // for it to allow. Both calls together raise a single event, so one of them alone reports
        // a refusal.
        EXPECT_EQ(gems.CheckIfAllowed(c.price), c.spent) << c.balance << " - " << c.price;
        EXPECT_EQ(gems.SpendCurrency(c.price), c.spent) << c.balance << " - " << c.price;
        EXPECT_EQ(Balance(), c.after);
        EXPECT_EQ(removedRaised, c.spent ? 1 : 0);
        EXPECT_EQ(notEnoughRaised, c.spent ? 0 : 1);
    }
}

TEST_F(CurrencyTest, ASpendWritesTheRecordButARefusalDoesNot) {
    EXPECT_FALSE(gems.SpendCurrency(16));
    EXPECT_EQ(SaveDataManager::ReadString(StaticConsumableGameData::comsumableKey), "");
    EXPECT_TRUE(gems.SpendCurrency(5));
    // The text is there without any call to Save, with 15 - 5 = 10 gems and the fields in this
    // exact order.
    EXPECT_EQ(SaveDataManager::ReadString(StaticConsumableGameData::comsumableKey),
              "{\"currentHardCurrency\":10,\"currentTokenCurrency\":0,\"currentNeededTokens\":0}");
}

TEST_F(CurrencyTest, NegativeAmountsNeverMoveGemsTheWrongWay) {
    // Subtracting -100 would add 100 gems and adding it would take them away. The lowest int32_t
    // is included because its negation does not fit the type.
    for (int32_t amount : {-1, -100, std::numeric_limits<int32_t>::min()}) {
        log.lines.clear();
        EXPECT_FALSE(gems.CheckIfAllowed(amount)) << amount;
        EXPECT_FALSE(gems.SpendCurrency(amount)) << amount;
        gems.AddCurrency(amount);
        EXPECT_EQ(Balance(), 15) << amount;
        // Three calls are made for each amount, yet just two of them log a problem.
        EXPECT_EQ(log.Problems(), 2) << amount;
    }
    // A negative price is refused without telling the player that gems are missing.
    EXPECT_EQ(notEnoughRaised, 0);
    EXPECT_EQ(removedRaised, 0);
    EXPECT_EQ(SaveDataManager::ReadString(StaticConsumableGameData::comsumableKey), "");
}

TEST_F(CurrencyTest, AdditionsSaturateAtTheLimit) {
    // 15 + (max - 20) gives max - 5, so the next 10 would pass the limit by 5 and must stop at max
    // instead of wrapping to a negative balance.
    gems.AddCurrency(std::numeric_limits<int32_t>::max() - 20);
    EXPECT_EQ(Balance(), std::numeric_limits<int32_t>::max() - 5);
    gems.AddCurrency(10);
    EXPECT_EQ(Balance(), std::numeric_limits<int32_t>::max());
    gems.AddCurrency(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Balance(), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(gems.SpendCurrency(std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(Balance(), 0);
}

TEST_F(CurrencyTest, AddedGemsReachStorageAtTheNextAutosaveAndSurviveARestart) {
    ASSERT_EQ(Balance(), 15);  // first touch: the store loads (and saves) now
    // Counted after the first touch, because loading saves once by itself and would spoil the
    // comparison.
    const int savesBefore = store->saveCount;
    gems.AddCurrency(100);
    EXPECT_EQ(store->saveCount, savesBefore);  // the write waits for the autosave
    SaveDataManager::DelayedSave();
    EXPECT_EQ(store->saveCount, savesBefore + 1);

    InstallStore(Stored());
    EXPECT_EQ(Balance(), 115);
    EXPECT_TRUE(gems.SpendCurrency(115));
    // Brings the balance of 0 into the store before the next session is started from it.
    SaveDataManager::Save();

    InstallStore(Stored());
    EXPECT_EQ(Balance(), 0);  // an emptied purse stays empty, not back to the starting gems
}

TEST_F(CurrencyTest, TokenChangesByTheirOwnersSurviveARestart) {
    auto& data = StaticConsumableGameData::localData();
    // The token fields are written in place, past any method that could record the change, so
    // their owner has to call SerializeLocalData before the save.
    data.currentTokenCurrency = 37;
    data.currentNeededTokens = 50;
    StaticConsumableGameData::SerializeLocalData();
    SaveDataManager::Save();

    InstallStore(Stored());
    EXPECT_EQ(StaticConsumableGameData::localData(), (ConsumableLocalData{15, 37, 50}));
}

TEST_F(CurrencyTest, AReloadOfTheStoreReplacesTheLiveRecord) {
    gems.AddCurrency(5);
    // The blob already holds the added 5 gems, 20 in all, although no autosave has run. The 1000
    // added afterwards exist in the live record alone, and Load must drop them.
    const std::string blob = SaveDataManager::Save();
    gems.AddCurrency(1000);
    SaveDataManager::Load(blob);
    EXPECT_EQ(Balance(), 20);
}

TEST_F(CurrencyTest, GoodStoredRecordsReadAsTheyAre) {
    struct Case {
        const char* stored;
        ConsumableLocalData expected;
    };
    // Absent fields read as 0, unknown ones are ignored, 12.0 passes as a whole number and
    // 2147483647 is the highest amount accepted.
    for (const Case& c :
         {Case{"{\"currentHardCurrency\":7,\"currentTokenCurrency\":3,\"currentNeededTokens\":9}", {7, 3, 9}},
          Case{"{\"currentHardCurrency\":7}", {7, 0, 0}},
          Case{"{\"currentHardCurrency\":0,\"other\":\"ignored\"}", {0, 0, 0}},
          Case{"{\"currentHardCurrency\":2147483647,\"currentTokenCurrency\":12.0}",
               {std::numeric_limits<int32_t>::max(), 12, 0}}}) {
        SaveDataManager::WriteString(StaticConsumableGameData::comsumableKey, c.stored);
        Restart();
        EXPECT_EQ(StaticConsumableGameData::localData(), c.expected) << c.stored;
        EXPECT_TRUE(Kept(StaticConsumableGameData::comsumableKey).empty()) << c.stored;
        EXPECT_EQ(log.Problems(), 0) << c.stored;
    }
}

TEST_F(CurrencyTest, ABadRecordIsKeptBesideTheStoreBeforeItIsReset) {
    const std::string key = StaticConsumableGameData::comsumableKey;
    // Covers broken syntax, a list in place of an object, wrong value types, negative amounts, a
    // number too large for int32_t and a fraction.
    for (const char* bad : {"{broken", "garbage \x01 ~", "[15,0,0]", "{\"currentHardCurrency\":\"lots\"}",
                            "{\"currentHardCurrency\":-2147483648}", "{\"currentHardCurrency\":-1}",
                            "{\"currentTokenCurrency\":1e20}", "{\"currentHardCurrency\":2.5}",
                            "{\"currentNeededTokens\":null}"}) {
        // An empty store for each text, so that a copy kept for an earlier one cannot be counted
        // here.
        InstallStore("");
        SaveDataManager::WriteString(key, bad);
        Restart();
        log.lines.clear();
        // This read triggers the load, so it has to come before the checks of the kept copy and
        // the log.
        EXPECT_EQ(StaticConsumableGameData::localData(), (ConsumableLocalData{15, 0, 0})) << bad;
        EXPECT_EQ(Kept(key), std::vector<std::string>{bad}) << "the text is kept before the reset";
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << bad;
        EXPECT_EQ(log.Count("\"ConsumableLocalData\" is bad"), 1) << bad;
        // The fresh record replaces the bad text at the next save, so a restart keeps no second copy.
        SaveDataManager::DelayedSave();
        Restart();
        EXPECT_EQ(StaticConsumableGameData::localData(), (ConsumableLocalData{15, 0, 0})) << bad;
        EXPECT_TRUE(Kept(key).empty()) << bad;
    }
}

TEST_F(CurrencyTest, TheProblemIsNamedInTheLog) {
    struct Case {
        const char* stored;
        const char* problem;
    };
    for (const Case& c :
         {Case{"{broken", "it is not valid JSON"},
          Case{"{\"currentHardCurrency\":\"lots\"}", "\"currentHardCurrency\" is not a number"},
          Case{"{\"currentHardCurrency\":-2147483648}", "\"currentHardCurrency\" is out of range"},
          Case{"{\"currentTokenCurrency\":0.5}", "\"currentTokenCurrency\" is not a whole number"}}) {
        // The values differ from both the zeros and the starting 15, so a field written before the
        // failure was found would show.
        ConsumableLocalData out{1, 2, 3};
        // rfind with position 0 tests whether the message begins with the expected text.
        EXPECT_EQ(ConsumableLocalData::Read(c.stored, out).rfind(c.problem, 0), 0u) << c.stored;
        EXPECT_EQ(out, (ConsumableLocalData{1, 2, 3})) << "left untouched";
    }
}

TEST_F(CurrencyTest, ABadRecordFoundByAReloadIsKeptToo) {
    gems.AddCurrency(5);
    // Settles the pending addition first; otherwise the next Save could write the live record over
    // the planted text.
    SaveDataManager::Save();
    SaveDataManager::WriteString(StaticConsumableGameData::comsumableKey, "{\"currentHardCurrency\":true}");
    SaveDataManager::Load(SaveDataManager::Save());
    // Falls back to the starting 15, not to the 20 that were live before the reload.
    EXPECT_EQ(Balance(), 15);
    EXPECT_EQ(Kept(StaticConsumableGameData::comsumableKey),
              std::vector<std::string>{"{\"currentHardCurrency\":true}"});
}

TEST_F(CurrencyTest, ASpendIsReportedAsItemSpent) {
    std::string name;
    engine::Json parameters;
    ConsumableGameData::SetAnalyticsSink([&](const std::string& n, const engine::Json& p) {
        name = n;
        parameters = p;
    });
    ASSERT_TRUE(gems.SpendCurrency(10));
    // Reporting is a call of its own, made after the spend, and it names the place where the gems
    // went.
    gems.RecordSpentCurrency(10, "ReviveScreen");
    EXPECT_EQ(name, "item_spent");
    EXPECT_EQ(parameters.dump(),
              "{\"transactionContext\":\"ReviveScreen\",\"amount\":10,\"itemId\":\"Gems\"}");
}
