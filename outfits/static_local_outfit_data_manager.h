#pragma once
// The player's outfits: which are owned (at which upgrade level), which one is worn, the trial
// record and the outfits remote configuration hides. Process-wide; loads on first use, reads again
// whenever the save store reloads, and writes the whole document under "_OutfitSaveData" after
// every change.
//
// First use: the outfit rows are read, the stored document (or, when there is none, a new
// player's: outfit 1 owned and worn, stored at once), then the remote "RemoteBlockedOutfits"
// list when remote configuration has the key.
//
// Mended faults:
//  - A stored document that does not read (not JSON, wrong types) is logged with the key and the
//    problem and kept beside the store; the game goes on from a new player's document.
//  - A document that owns nothing gets outfit 1, owned and worn, in memory: every "first owned
//    outfit" below has one to read.
//  - GetRunnerType with no worn outfit (a trial that lends none) uses the first owned outfit; an
//    outfit without a row dresses the first character (kelva).
//  - A brace group of the remote blocked list that is not an integer is skipped with a warning
//    instead of ending the reading.
#include <cstdint>
#include <string>
#include <vector>

#include "outfits/outfit_local_data.h"
#include "outfits/outfit_rows.h"

class StaticLocalOutfitDataManager {
public:
    StaticLocalOutfitDataManager() = delete;

    static constexpr const char* OutfitSaveDataKey = "_OutfitSaveData";
    static constexpr const char* remoteBlockedID = "RemoteBlockedOutfits";
    /// The outfit a new player owns and wears.
    static constexpr int32_t kDefaultOutfitID = 1;

    /// The live state (loaded on first touch).
    static AllOutfitLocalData& allLoadedOutfits();
    static bool loaded();

    /// Reads the stored document again (a new player's when there is none).
    static void DeserialiseAllOutfits();
    /// Writes the whole document; the autosave stores it.
    static void SerializeAllOutfits();

    /// Appends each record whose outfit is not owned yet (duplicates in one call are added once);
    /// with `save`, writes the document and stores it at once.
    static void AddOutfit(const std::vector<OutfitLocalData>& records, bool save);
    /// The owned record of that outfit, or null.
    static OutfitLocalData* CheckIfOwned(int32_t ID);
    /// The worn outfit: the trial's lent outfit while a trial runs (may be null); otherwise the
    /// flagged record, replaced by the first owned one (and stored) when its row is gone or not
    /// live; the first owned record when none is flagged.
    static OutfitLocalData* GetRunnerOutfit();
    /// Wears the owned outfit with that ID; an outfit not owned is refused (logged).
    static void SwitchRunnerOutfit(int32_t outfitBaseID);
    /// The character the worn outfit dresses.
    static CharacterAnimationTypes GetRunnerType();
    /// The integers written in braces ("{3}{12}" gives 3 and 12); other text is skipped.
    static std::vector<int32_t> DeseralizeBlockedRemoteOutfits(const std::string& text);

    /// The outfit rows the state is checked against.
    static const OutfitGoogleSheetImporter& Rows();

    // ---- Tests ----
    /// Forget the state; the next touch loads it again, checked against `rows` (null: the
    /// content's rows).
    static void ResetForTests(const OutfitGoogleSheetImporter* rows = nullptr);
};
