#pragma once
// What must hold for any text handed to the save store or to a stored record's reader. Each check
// returns "" or what went wrong; the fuzz targets abort on a failure, the corpus replay test
// reports it. Nothing here may crash, whatever the bytes.
#include <memory>
#include <string>

#include "economy/consumable_local_data.h"
#include "flow/game_session_data.h"
#include "flow/recent_sessions_format.h"
#include "foundation/save_data_manager.h"

namespace save_oracles {

namespace detail {
using Trevik::SaveLoad::MemorySaveDataHandler;
using Trevik::SaveLoad::SaveDataManager;

// A process start over `stored`: the store loads it (and saves, as every load does).
inline MemorySaveDataHandler* StartOver(const std::string& stored) {
    auto handler = std::make_unique<MemorySaveDataHandler>();
    if (!stored.empty()) handler->slots[SaveDataManager::SlotKey] = stored;
    auto* h = handler.get();
    SaveDataManager::SetHandlerForTests(std::move(handler));
    SaveDataManager::ReadInt(SaveDataManager::versionControlKey);
    return h;
}
}  // namespace detail

/// The save blob: a blob the store accepts loads again and saves to the same bytes; one it refuses
/// is kept through Backup before it is dropped; whatever it stores, it accepts itself.
inline std::string CheckSaveBlob(const std::string& text) {
    using detail::SaveDataManager;
    const std::string problem = SaveDataManager::CheckBlob(text);
    auto* first = detail::StartOver(text);
    const std::string saved = first->slots[SaveDataManager::SlotKey];
    const bool keptCopy = !first->backups.empty() && first->backups.front().text == text;
    std::string failure;
    if (!text.empty() && !problem.empty() && !keptCopy) failure = "a refused blob was dropped without a copy";
    if (problem.empty() && !first->backups.empty()) failure = "an accepted blob was backed up as bad";
    if (const std::string own = SaveDataManager::CheckBlob(saved); failure.empty() && !own.empty())
        failure = "the store refuses its own save: " + own;
    if (failure.empty()) {
        auto* second = detail::StartOver(saved);
        if (second->slots[SaveDataManager::SlotKey] != saved)
            failure = "a stored blob does not save to the same bytes";
        if (!second->backups.empty()) failure = "a stored blob was backed up when loaded again";
    }
    SaveDataManager::ResetForTests();
    return failure;
}

namespace detail {
// A good read writes text that reads back to the same record and writes the same bytes again.
template <class T, class Read, class Write>
std::string CheckRoundTrip(const std::string& text, Read read, Write write, const char* what) {
    T record{};
    if (!read(text, record).empty()) return "";
    const std::string written = write(record);
    T again{};
    if (const std::string p = read(written, again); !p.empty())
        return std::string(what) + ": its own text is refused: " + p;
    if (!(again == record)) return std::string(what) + ": its own text reads back differently";
    if (write(again) != written) return std::string(what) + ": its own text does not write the same bytes";
    return "";
}

inline bool NoNegativeCounts(const GameSessionData& d) {
    return d.PetTrailTokensCollected >= 0 && d.DistanceTravelled >= 0 && d.Score >= 0 && d.PlayTimes >= 0 &&
           d.gemsCollected >= 0 && d.revived >= 0 && d.Levels >= 0;
}
}  // namespace detail

/// The stored records: gems and tokens, the session records, the recent runs.
inline std::string CheckRecords(const std::string& text) {
    using detail::CheckRoundTrip;
    auto readBalances = [](const std::string& t, ConsumableLocalData& r) {
        return ConsumableLocalData::Read(t, r);
    };
    auto writeBalances = [](const ConsumableLocalData& r) { return r.ToJson(); };
    auto readSession = [](const std::string& t, GameSessionData& r) { return GameSessionData::Read(t, r); };
    auto writeSession = [](const GameSessionData& r) { return r.ToJson(); };
    auto writeRecent = [](const std::vector<GameSessionData>& r) { return RecentSessionsToJson(r); };

    if (auto f =
            CheckRoundTrip<ConsumableLocalData>(text, readBalances, writeBalances, "ConsumableLocalData");
        !f.empty())
        return f;
    if (ConsumableLocalData c;
        ConsumableLocalData::Read(text, c).empty() &&
        (c.currentHardCurrency < 0 || c.currentTokenCurrency < 0 || c.currentNeededTokens < 0))
        return "ConsumableLocalData: a negative balance was read";
    if (auto f = CheckRoundTrip<GameSessionData>(text, readSession, writeSession, "GameSession"); !f.empty())
        return f;
    if (GameSessionData g; GameSessionData::Read(text, g).empty() && !detail::NoNegativeCounts(g))
        return "GameSession: a negative count was read";
    if (auto f = CheckRoundTrip<std::vector<GameSessionData>>(text, ReadRecentSessions, writeRecent,
                                                              "RecentGameSessions");
        !f.empty())
        return f;
    return "";
}

}  // namespace save_oracles
