// The player's outfit state: a new player's outfit, ownership, the worn outfit's validity, the
// remote blocked list, the trial counters and stored documents that cannot be used.
#include <gtest/gtest.h>

#include "outfits/static_local_outfit_data_manager.h"
#include "outfits/trial_manager.h"
#include "services/static_remote_config_manager.h"
#include "support/save_store_fixture.h"

namespace {
using Manager = StaticLocalOutfitDataManager;

// Covers the player's owned and worn outfits, the blocked list and the trial counters held by a
// static manager. A test begins with UseRows for a new player or with StartWith for a stored
// document, and both hand the manager the three test rows. Stored documents and remote values are
// put in place before UseRows, so that the state is built from them. Results are read from the
// manager's state in memory and from the stored document, since a change may be in the first and
// not yet in the second.
constexpr const char* kNewPlayerDocument =
    R"({"allSavedOutfits":[{"upgradeLevel":0,"outfitBaseID":1,"IsRunner":true}],)"
    R"("trialLocalData":{"trialActive":false,"trialOutfit":null,"runsLeft":0,"totalRuns":0,"shopItemID":0},)"
    R"("allBlockedOutfits":[]})";

// Rows of three outfits: 1 and 2 dress kelva and tovo, 3 is withdrawn.
OutfitGoogleSheetImporter ThreeRows() {
    // IDs outside 1 to 3 have no row; the tests use 7 and 40 for that.
    OutfitGoogleSheetImporter rows;
    rows.rows = {{1, "One", "Outfit/One", {}, nullptr, true, true, CharacterAnimationTypes::kelva},
                 {2, "Two", "Outfit/Two", {}, nullptr, true, true, CharacterAnimationTypes::tovo},
                 {3, "Three", "Outfit/Three", {}, nullptr, true, false, CharacterAnimationTypes::tovo}};
    return rows;
}

class OutfitStateTest : public ProgressStoreTest {
protected:
    // The manager gets the address of the fixture's member, which lives as long as the test does.
    void UseRows() { Manager::ResetForTests(&rows); }
    /// A process start over `document` stored as the outfit state, checked against the rows.
    void StartWith(const std::string& document) {
        // The document must be stored before the reset, or the manager would start as for a new
        // player.
        InstallDocument(Manager::OutfitSaveDataKey, document);
        UseRows();
    }
    // Keeps the order of the saved list, so comparisons check the order as well as the IDs.
    static std::vector<int32_t> Owned() {
        std::vector<int32_t> ids;
        for (const auto& r : Manager::allLoadedOutfits().allSavedOutfits) ids.push_back(r.outfitBaseID);
        return ids;
    }
    OutfitGoogleSheetImporter rows = ThreeRows();
};

TEST_F(OutfitStateTest, ANewPlayerOwnsAndWearsOutfitOneStoredAtOnce) {
    UseRows();
    ASSERT_NE(Manager::GetRunnerOutfit(), nullptr);
    EXPECT_EQ(Manager::GetRunnerOutfit()->outfitBaseID, 1);
    // Stored in the handler already, before any autosave.
    EXPECT_EQ(StoredDocument(Manager::OutfitSaveDataKey), kNewPlayerDocument);

    // After the restart the list must still hold outfit 1 once; adding the new player's outfit
    // again would give two entries.
    Restart();
    UseRows();
    EXPECT_EQ(Owned(), std::vector<int32_t>{1});
    EXPECT_EQ(Manager::GetRunnerOutfit()->outfitBaseID, 1);
}

TEST_F(OutfitStateTest, AddingOwnsEachOutfitOnceAndOnlySavingCallsStoreAtOnce) {
    UseRows();
    // The values are upgrade level, outfit ID and worn flag. Of three entries only one is added:
    // the second 2 repeats the first, and 1 is already owned.
    Manager::AddOutfit({{0, 2, false}, {0, 2, false}, {0, 1, false}}, false);
    EXPECT_EQ(Owned(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(StoredDocument(Manager::OutfitSaveDataKey), kNewPlayerDocument);  // not stored yet
    // The saving call stores the whole state, so the outfit 2 that was only in memory goes with
    // it.
    Manager::AddOutfit({{0, 3, false}}, true);
    EXPECT_EQ(Owned(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_NE(StoredDocument(Manager::OutfitSaveDataKey).find(R"("outfitBaseID":3)"), std::string::npos);
}

TEST_F(OutfitStateTest, AWornOutfitWithoutALiveRowGivesWayToTheFirstOwnedOne) {
    for (int32_t worn : {3, 7}) {  // 3 is withdrawn, 7 has no row at all
        // The unusable outfit stands second and carries the flag, so the first owned one is 2.
        StartWith(R"({"allSavedOutfits":[{"outfitBaseID":2},{"outfitBaseID":)" + std::to_string(worn) +
                  R"(,"IsRunner":true}]})");
        ASSERT_NE(Manager::GetRunnerOutfit(), nullptr) << worn;
        // The flag moves from one record to the other; the outfit that cannot be worn stays owned.
        EXPECT_EQ(Manager::GetRunnerOutfit()->outfitBaseID, 2) << worn;
        EXPECT_TRUE(Manager::CheckIfOwned(2)->IsRunner);
        EXPECT_FALSE(Manager::CheckIfOwned(worn)->IsRunner);
        // The replacement is written out as well, not just made in memory. The search relies on
        // the ID being written directly before the flag.
        EXPECT_NE(SDM::ReadString(Manager::OutfitSaveDataKey).find(R"("outfitBaseID":2,"IsRunner":true)"),
                  std::string::npos);
    }
}

TEST_F(OutfitStateTest, SwitchingWearsOnlyAnOwnedOutfit) {
    UseRows();
    Manager::AddOutfit({{0, 2, false}}, false);
    // Wearing one outfit takes the flag from the other, so that a single one is worn.
    Manager::SwitchRunnerOutfit(2);
    EXPECT_EQ(Manager::GetRunnerOutfit()->outfitBaseID, 2);
    EXPECT_FALSE(Manager::CheckIfOwned(1)->IsRunner);
    // The refusal must come before the old flag is cleared, or the player would be left wearing
    // nothing.
    Manager::SwitchRunnerOutfit(5);  // not owned
    EXPECT_EQ(Manager::GetRunnerOutfit()->outfitBaseID, 2);
    EXPECT_EQ(log.Count("Outfit 5 is not owned"), 1);
}

TEST_F(OutfitStateTest, TheRunnersCharacterComesFromTheWornOutfitsRow) {
    struct Case {
        const char* document;
        CharacterAnimationTypes expected;
    };
    // In the first case the flag decides, not the order of the list. In the lent outfit's case the
    // player owns outfit 2, whose row says tovo; the expected kelva shows that a lent outfit
    // without a row does not fall back on the owned one.
    const Case cases[] = {
        {R"({"allSavedOutfits":[{"outfitBaseID":1},{"outfitBaseID":2,"IsRunner":true}]})",
         CharacterAnimationTypes::tovo},
        // A trial that lends no outfit: the first owned outfit's character.
        {R"({"allSavedOutfits":[{"outfitBaseID":2}],"trialLocalData":{"trialActive":true}})",
         CharacterAnimationTypes::tovo},
        // A lent outfit without a row: the first character.
        {R"({"allSavedOutfits":[{"outfitBaseID":2}],"trialLocalData":{"trialActive":true,)"
         R"("trialOutfit":{"outfitBaseID":40}}})",
         CharacterAnimationTypes::kelva},
        // Nothing flagged: the first owned outfit is worn.
        {R"({"allSavedOutfits":[{"outfitBaseID":2},{"outfitBaseID":1}]})", CharacterAnimationTypes::tovo},
    };
    for (const Case& c : cases) {
        StartWith(c.document);
        EXPECT_EQ(Manager::GetRunnerType(), c.expected) << c.document;
    }
}

TEST_F(OutfitStateTest, TheRemoteBlockedListReplacesTheStoredOneOnlyWhenTheKeyExists) {
    // The stored 7 is in none of the remote values, so the result tells which of the two lists was
    // used.
    const std::string stored =
        R"({"allSavedOutfits":[{"outfitBaseID":1,"IsRunner":true}],"allBlockedOutfits":[7]})";
    struct Case {
        const char* values;
        std::vector<int32_t> blocked;
    };
    // A key whose text holds no ID still replaces the stored list, with an empty one. This is how
    // blocked outfits can be released.
    const Case cases[] = {
        {R"({"RemoteBlockedOutfits":"{2}{5}"})", {2, 5}},
        {R"({"RemoteBlockedOutfits":"nothing blocked"})", {}},
        {R"({})", {7}},                           // no key: the stored list stays
        {R"({"RemoteBlockedOutfits":12})", {7}},  // not a string: as good as missing
    };
    for (const Case& c : cases) {
        // Stored again in every round, because an earlier one may have replaced the 7.
        InstallDocument(Manager::OutfitSaveDataKey, stored);
        RemoteValues(c.values);
        UseRows();
        EXPECT_EQ(Manager::allLoadedOutfits().allBlockedOutfits, c.blocked) << c.values;
    }
}

TEST(BlockedRemoteOutfitsTest, OnlyIntegersInBracesCount) {
    engine::Log::SetConsole(false);
    struct Case {
        const char* text;
        std::vector<int32_t> ids;
    };
    // The text of each pair of braces must be one integer that fits 32 bits; spaces around it and
    // a minus are accepted. A bad item such as {a}, {2.5} or {99999999999} is skipped and reading
    // goes on. A last item without its closing brace counts, so "x{5}}{6" gives 5 and 6, while
    // "{{8}" gives nothing because "{8" is not a number.
    const Case cases[] = {
        {"{3}{12}", {3, 12}}, {"x{5}}{6", {5, 6}}, {"{3}{a}{12}", {3, 12}},   {"", {}},     {"3, 12", {}},
        {"{}{ 4 }", {4}},     {"{2.5}{-1}", {-1}}, {"{99999999999}{1}", {1}}, {"{{8}", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaticLocalOutfitDataManager::DeseralizeBlockedRemoteOutfits(c.text), c.ids) << c.text;
}

TEST_F(OutfitStateTest, AStoredDocumentThatCannotBeUsedIsKeptAsideAndANewPlayersStateServes) {
    // The slips go from the whole text down to a single member. One member of the wrong type is
    // enough to reject the document, even a fraction or a 1 where a bool belongs.
    const char* bad[] = {
        "not json at all",
        "[1,2]",
        R"({"allSavedOutfits":{"outfitBaseID":1}})",
        R"({"allSavedOutfits":[{"outfitBaseID":"two"}]})",
        R"({"allSavedOutfits":[{"outfitBaseID":2,"IsRunner":1}]})",
        R"({"allSavedOutfits":[{"outfitBaseID":2.5}]})",
        R"({"trialLocalData":{"trialOutfit":3}})",
        R"({"allBlockedOutfits":["4"]})",
    };
    for (const char* text : bad) {
        // Cleared so that the count of one below belongs to this document alone.
        log.lines.clear();
        StartWith(text);
        EXPECT_EQ(Owned(), std::vector<int32_t>{1}) << text;
        // The rejected text must be kept exactly as it was, and once, because its place in the
        // store is taken by the new player's document.
        EXPECT_EQ(Kept(Manager::OutfitSaveDataKey), std::vector<std::string>{text});
        EXPECT_EQ(log.Count(R"("_OutfitSaveData" is bad)"), 1) << text;  // what is wrong, and where it went
        EXPECT_EQ(StoredDocument(Manager::OutfitSaveDataKey), kNewPlayerDocument) << text;
    }
}

TEST_F(OutfitStateTest, MissingMembersTakeTheirDefaultsAndUnknownOnesAreIgnored) {
    // The upgrade level and the whole trial record are absent here, and "colour" and "future" are
    // names the reader does not know.
    StartWith(R"({"allSavedOutfits":[{"outfitBaseID":2,"IsRunner":true,"colour":"red"}],"future":1})");
    const AllOutfitLocalData& state = Manager::allLoadedOutfits();
    ASSERT_EQ(state.allSavedOutfits.size(), 1u);
    EXPECT_EQ(state.allSavedOutfits[0], (OutfitLocalData{0, 2, true}));
    EXPECT_EQ(state.trialLocalData, OufitTrialLocalData{});
    // Nothing is kept aside, so unknown members do not make a document bad.
    EXPECT_TRUE(Kept(Manager::OutfitSaveDataKey).empty());
}

TEST_F(OutfitStateTest, ADocumentThatOwnsNothingOwnsAndWearsOutfitOne) {
    // An empty list is valid data, so only the first outfit is added and the blocked 4 survives. A
    // bad document would have lost it.
    StartWith(R"({"allSavedOutfits":[],"allBlockedOutfits":[4]})");
    EXPECT_EQ(Owned(), std::vector<int32_t>{1});
    ASSERT_NE(Manager::GetRunnerOutfit(), nullptr);
    EXPECT_EQ(Manager::GetRunnerOutfit()->outfitBaseID, 1);
    EXPECT_EQ(Manager::GetRunnerType(), CharacterAnimationTypes::kelva);
    EXPECT_EQ(Manager::allLoadedOutfits().allBlockedOutfits, std::vector<int32_t>{4});
}

TEST_F(OutfitStateTest, TheDocumentReadsBackAsItWasWritten) {
    AllOutfitLocalData state;
    // The numbers differ from the defaults and, within the trial record, from one another, so a
    // member left out or swapped in writing or reading breaks the comparison.
    state.allSavedOutfits = {{2, 1, false}, {0, 4, true}};
    state.trialLocalData = {true, OutfitLocalData{1, 6, false}, 3, 12, 40};
    state.allBlockedOutfits = {5, 9};
    AllOutfitLocalData read;
    // Read answers with the text of what is wrong; an empty string means success.
    EXPECT_EQ(AllOutfitLocalData::Read(state.ToJson(), read), "");
    EXPECT_EQ(read, state);
}

TEST_F(OutfitStateTest, TheTrialCountsRunsAndItsCounterStartsAgainAfterThirty) {
    UseRows();
    TrialManager trial;
    // A reference into the manager's live state, so the test sees the trial's counting and can
    // switch the trial on directly.
    auto& record = Manager::allLoadedOutfits().trialLocalData;
    // Without an active trial a run raises the total and still lowers the runs left, which start
    // at 0 and have no floor: after 30 runs they stand at -30.
    for (int i = 0; i < 30; ++i) trial.RunStarted();
    EXPECT_EQ(record.totalRuns, 30);
    EXPECT_EQ(record.runsLeft, -30);
    record.trialActive = true;
    trial.RunStarted();  // a trial's runs are not counted towards an offer
    EXPECT_EQ(record.totalRuns, 30);
    // The counter goes back to 0 in this check and not in RunStarted, which left it standing at
    // 30. The new value is also saved.
    trial.CheckPopupConditions();
    EXPECT_EQ(record.totalRuns, 0);
    EXPECT_NE(SDM::ReadString(Manager::OutfitSaveDataKey).find(R"("totalRuns":0)"), std::string::npos);
}

}  // namespace
