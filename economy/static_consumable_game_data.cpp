#include "economy/static_consumable_game_data.h"

#include "foundation/logger.h"
#include "foundation/save_data_manager.h"

using Trevik::SaveLoad::SaveDataManager;

namespace {

struct ConsumableState {
    ConsumableLocalData data;
    bool loaded = false;
};

ConsumableState& State() {
    static ConsumableState state;
    return state;
}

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
    ConsumableLocalData read;
    if (!ConsumableLocalData::FromJson(text, read)) {
        Logger::LogError("Error reading currency data, starting from a new record.");
        s.data = NewPlayerRecord();
        return;
    }
    s.data = read;
}

ConsumableState& Loaded() {
    auto& s = State();
    if (!s.loaded) {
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
    SaveDataManager::WriteString(comsumableKey, Loaded().data.ToJson());
    SaveDataManager::FakeSaveFuntion();
}

void StaticConsumableGameData::ResetForTests() {
    State() = ConsumableState{};
}
