/*
 * Keeps one gem and token record for the whole process and moves it between memory and the save
 * store. Access goes through Loaded(), which reads the stored text on first touch and registers a
 * callback that reads again whenever the store reloads. Saving turns the whole record back into
 * text under one key.
 */
#include "economy/static_consumable_game_data.h"

#include "foundation/process_reset.h"
#include "foundation/save_data_manager.h"

using Trevik::SaveLoad::SaveDataManager;

namespace {

struct ConsumableState {
    ConsumableLocalData data;
    bool loaded = false;
};

ConsumableState& State() {
    // A function-local static is built on first use, so it exists whichever file's static
    // initialisers run first.
    static ConsumableState state;
    return state;
}

[[maybe_unused]] const bool kResetRegistered =
    Trevik::RegisterProcessReset(&StaticConsumableGameData::ResetForTests);

ConsumableLocalData NewPlayerRecord() {
    ConsumableLocalData fresh;
    fresh.currentHardCurrency = StaticConsumableGameData::startingHardCurrency;
    return fresh;
}

void ReadStored(ConsumableState& s) {
    const std::string text = SaveDataManager::ReadString(StaticConsumableGameData::comsumableKey);
    if (text.empty()) {
        s.data = NewPlayerRecord();
        return;
    }
    // Parsed into a local, so a record that fails halfway never reaches the live data.
    ConsumableLocalData read;
    if (std::string problem = ConsumableLocalData::Read(text, read); !problem.empty()) {
        // Kept beside the store first; the fresh record replaces the bad text at the next save.
        SaveDataManager::KeepBadRecord(StaticConsumableGameData::comsumableKey, text, problem);
        s.data = NewPlayerRecord();
        SaveDataManager::WriteString(StaticConsumableGameData::comsumableKey, s.data.ToJson());
        return;
    }
    s.data = read;
}

ConsumableState& Loaded() {
    auto& s = State();
    if (!s.loaded) {
        // Set before the read, so a touch during the read does not start another one.
        s.loaded = true;
        ReadStored(s);
        SaveDataManager::RegisterReloadCallback([] { ReadStored(State()); });
    }
    return s;
}

}  // namespace

ConsumableLocalData& StaticConsumableGameData::localData() {
    return Loaded().data;
}
bool StaticConsumableGameData::localDataLoaded() {
    return State().loaded;
}

void StaticConsumableGameData::DeserialiseLocalData() {
    ReadStored(Loaded());
}

void StaticConsumableGameData::SerializeLocalData() {
    // Loaded() reads the stored record first if nothing has touched it yet, so an early save
    // cannot overwrite it with a blank one.
    SaveDataManager::WriteString(comsumableKey, Loaded().data.ToJson());
    SaveDataManager::FakeSaveFuntion();
}

void StaticConsumableGameData::ResetForTests() {
    State() = ConsumableState{};
}
