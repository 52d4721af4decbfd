/*
 * Holds the outfit state in one process-wide object that loads itself when an operation first
 * needs it. Loaded() is the gate: it picks the rows, reads the stored document, registers for
 * reloads and then applies the remote blocked list. Operations change the records in place and
 * write the whole document through SerializeAllOutfits. The record pointers they return point into
 * the live state, so use them before the owned list grows or is read again.
 */
#include "outfits/static_local_outfit_data_manager.h"

#include <algorithm>
#include <limits>

#include "foundation/logger.h"
#include "foundation/process_reset.h"
#include "foundation/save_data_manager.h"
#include "outfits/outfit_content.h"
#include "platform/json.h"
#include "services/static_remote_config_manager.h"

using Trevik::SaveLoad::SaveDataManager;

namespace {

struct OutfitState {
    AllOutfitLocalData data;
    bool loaded = false;
    // Set while Loaded() fills the state, so that nested calls get the state as it stands instead
    // of starting a second load.
    bool loading = false;
    // Not owned: the content's rows, or those given to ResetForTests, which must outlive their use
    // here.
    const OutfitGoogleSheetImporter* rows = nullptr;
};

OutfitState& State() {
    static OutfitState state;
    return state;
}

OutfitState& Loaded();

void ResetState() {
    StaticLocalOutfitDataManager::ResetForTests();
}
// The initializer does the work: it registers ResetState during static initialization, and the
// bool itself is not read.
[[maybe_unused]] const bool kResetRegistered = Trevik::RegisterProcessReset(&ResetState);

void StartFresh(OutfitState& s) {
    // Cleared first, because AddOutfit skips an outfit that is already owned and would keep its
    // old level and flag.
    s.data = AllOutfitLocalData{};
    StaticLocalOutfitDataManager::AddOutfit(
        {OutfitLocalData{0, StaticLocalOutfitDataManager::kDefaultOutfitID, true}}, true);
}

void ReadStored(OutfitState& s) {
    const std::string text = SaveDataManager::ReadString(StaticLocalOutfitDataManager::OutfitSaveDataKey);
    if (text.empty()) return StartFresh(s);
    AllOutfitLocalData read;
    if (std::string problem = AllOutfitLocalData::Read(text, read); !problem.empty()) {
        // The bad text is handed over before StartFresh writes a new document under the same key.
        SaveDataManager::KeepBadRecord(StaticLocalOutfitDataManager::OutfitSaveDataKey, text, problem);
        return StartFresh(s);
    }
    s.data = std::move(read);
    // Added in memory only; it reaches the store with the next SerializeAllOutfits.
    if (s.data.allSavedOutfits.empty()) {
        Logger::LogWarning("Stored outfits own none: outfit 1 is owned and worn");
        s.data.allSavedOutfits.push_back({0, StaticLocalOutfitDataManager::kDefaultOutfitID, true});
    }
}

void TakeRemoteBlockedList(OutfitState& s) {
    const auto remote =
        StaticRemoteConfigManager::GetConfigString(StaticLocalOutfitDataManager::remoteBlockedID);
    // Without the remote key, the blocked list from the stored document stays in force. With it,
    // the remote list replaces the stored one, even when it comes out empty.
    if (!remote.found) return;
    s.data.allBlockedOutfits = StaticLocalOutfitDataManager::DeseralizeBlockedRemoteOutfits(remote.value);
    StaticLocalOutfitDataManager::SerializeAllOutfits();
}

OutfitState& Loaded() {
    OutfitState& s = State();
    if (!s.loaded && !s.loading) {
        // Loading writes through the operations below, which come back here.
        s.loading = true;
        // Rows already given by ResetForTests are kept.
        if (!s.rows) s.rows = &StaticOutfitContent().rows;
        ReadStored(s);
        SaveDataManager::RegisterReloadCallback([] { ReadStored(State()); });
        // Must follow ReadStored, which replaces the whole state and would wipe the remote list.
        TakeRemoteBlockedList(s);
        s.loading = false;
        s.loaded = true;
    }
    return s;
}

OutfitLocalData* FirstOwned() {
    auto& owned = Loaded().data.allSavedOutfits;
    return owned.empty() ? nullptr : &owned.front();
}

}  // namespace

AllOutfitLocalData& StaticLocalOutfitDataManager::allLoadedOutfits() {
    return Loaded().data;
}

bool StaticLocalOutfitDataManager::loaded() {
    return State().loaded;
}

void StaticLocalOutfitDataManager::DeserialiseAllOutfits() {
    ReadStored(Loaded());
}

void StaticLocalOutfitDataManager::SerializeAllOutfits() {
    SaveDataManager::WriteString(OutfitSaveDataKey, Loaded().data.ToJson());
    SaveDataManager::FakeSaveFuntion();
}

void StaticLocalOutfitDataManager::AddOutfit(const std::vector<OutfitLocalData>& records, bool save) {
    // Appending may move the list in memory, so record pointers obtained before this call can be
    // stale after it.
    auto& owned = Loaded().data.allSavedOutfits;
    for (const OutfitLocalData& record : records)
        if (!CheckIfOwned(record.outfitBaseID)) owned.push_back(record);
    if (!save) return;
    SerializeAllOutfits();
    SaveDataManager::Save();
}

OutfitLocalData* StaticLocalOutfitDataManager::CheckIfOwned(int32_t ID) {
    for (OutfitLocalData& record : Loaded().data.allSavedOutfits)
        if (record.outfitBaseID == ID) return &record;
    return nullptr;
}

OutfitLocalData* StaticLocalOutfitDataManager::GetRunnerOutfit() {
    OutfitState& s = Loaded();
    auto& trial = s.data.trialLocalData;
    // During a trial the IsRunner flags of the owned outfits are not consulted.
    if (trial.trialActive) return trial.trialOutfit ? &*trial.trialOutfit : nullptr;
    auto& owned = s.data.allSavedOutfits;
    auto worn = std::find_if(owned.begin(), owned.end(), [](const OutfitLocalData& r) { return r.IsRunner; });
    if (worn == owned.end()) return FirstOwned();
    const OutfitGameDataParent* row = s.rows->Find(worn->outfitBaseID);
    if (row && row->live) return &*worn;
    // The worn outfit is gone from the rows or withdrawn: the first owned one is worn instead.
    worn->IsRunner = false;
    // There is a first record, since `worn` was found in the same list. Clearing comes before
    // setting because both may be the same record: if the only owned outfit is withdrawn, it ends
    // up flagged again, whereas the reverse order would leave none flagged.
    OutfitLocalData* first = FirstOwned();
    first->IsRunner = true;
    SerializeAllOutfits();
    return first;
}

void StaticLocalOutfitDataManager::SwitchRunnerOutfit(int32_t outfitBaseID) {
    // Looked up before any flag is cleared, so a refused ID leaves the worn outfit as it was.
    OutfitLocalData* record = CheckIfOwned(outfitBaseID);
    if (!record) {
        Logger::LogWarning("Outfit " + std::to_string(outfitBaseID) + " is not owned: it cannot be worn");
        return;
    }
    for (OutfitLocalData& owned : Loaded().data.allSavedOutfits) owned.IsRunner = false;
    record->IsRunner = true;
    SerializeAllOutfits();
}

CharacterAnimationTypes StaticLocalOutfitDataManager::GetRunnerType() {
    const OutfitLocalData* worn = GetRunnerOutfit();
    if (!worn) worn = FirstOwned();
    const OutfitGameDataParent* row = worn ? Rows().Find(worn->outfitBaseID) : nullptr;
    return row ? row->characterType : CharacterAnimationTypes::kelva;
}

std::vector<int32_t> StaticLocalOutfitDataManager::DeseralizeBlockedRemoteOutfits(const std::string& text) {
    std::vector<int32_t> blocked;
    size_t open = text.find('{');
    while (open != std::string::npos) {
        const size_t close = text.find('}', open + 1);
        // For "{12}" open is 0 and close is 3, which gives the two characters between. An unclosed
        // last group runs to the end of the text, so "{3}{12" still gives 3 and 12.
        const std::string group =
            text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        if (!group.empty()) {
            const engine::Json value = engine::Json::parse(group, nullptr, false);
            // Stricter than the stored document: "{12.0}" parses as a floating-point number and is
            // skipped. An empty "{}" never gets here and is passed over without a warning.
            const bool integer = !value.is_discarded() && value.is_number_integer() &&
                                 value.get<double>() >= std::numeric_limits<int32_t>::min() &&
                                 value.get<double>() <= std::numeric_limits<int32_t>::max();
            if (integer)
                blocked.push_back(static_cast<int32_t>(value.get<double>()));
            else
                Logger::LogWarning(std::string(remoteBlockedID) + ": \"{" + group +
                                   "}\" is not an outfit ID, skipped");
        }
        if (close == std::string::npos) break;
        open = text.find('{', close + 1);
    }
    return blocked;
}

const OutfitGoogleSheetImporter& StaticLocalOutfitDataManager::Rows() {
    // Goes to State() and not Loaded(), so asking for the rows does not load the stored document.
    OutfitState& s = State();
    if (!s.rows) s.rows = &StaticOutfitContent().rows;
    return *s.rows;
}

void StaticLocalOutfitDataManager::ResetForTests(const OutfitGoogleSheetImporter* rows) {
    State() = OutfitState{};
    // Set after the wipe, which would otherwise clear it.
    State().rows = rows;
}
