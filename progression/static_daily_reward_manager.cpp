/*
 * Keeps one process-wide record of when the next daily gem gift is ready, and pays the gift out.
 * Every access to the record goes through Loaded(), which reads it from the save store on first
 * use and then registers for store reloads. A claim tests the time, moves the record to the next
 * local midnight, writes it, gives the gems and finally calls the observers. The observers sit
 * beside the record in the same state, but adding or removing one does not load it.
 */
#include "progression/static_daily_reward_manager.h"

#include <cmath>
#include <ctime>
#include <map>

#include "economy/collection_share_information.h"
#include "economy/rewards/all_reward_types.h"
#include "foundation/local_date_time.h"
#include "foundation/logger.h"
#include "foundation/process_reset.h"
#include "foundation/save_data_manager.h"
#include "platform/json.h"
#include "platform/time.h"
#include "services/static_remote_config_manager.h"

namespace {
using Trevik::SaveLoad::SaveDataManager;

struct GiftState {
    DailyRewardLocalData data;
    bool loaded = false;
    bool callbackRegistered = false;
    // Ids start at 1, which leaves 0 free for callers to mean that nothing is registered.
    int nextObserver = 1;
    std::map<int, std::function<void()>> observers;
};
GiftState& State() {
    static GiftState s;
    return s;
}

[[maybe_unused]] const bool kResetRegistered =
    Trevik::RegisterProcessReset([] { StaticDailyRewardManager::ResetForTests(); });

// Also runs when the store reloads, so it replaces only the record and leaves the observers and
// flags of the state in place.
void ReadStored(GiftState& s) {
    const std::string text = SaveDataManager::ReadString(StaticDailyRewardManager::SaveDataKey);
    DailyRewardLocalData read;
    std::string problem = text.empty() ? "" : DailyRewardLocalData::Read(text, read);
    if (!problem.empty())
        SaveDataManager::KeepBadRecord(StaticDailyRewardManager::SaveDataKey, text, problem);
    if (text.empty() || !problem.empty()) {
        // A new player's gift is ready at once.
        s.data = {};
        s.data.nextStreakTime = engine::Time::wallClock();
        SaveDataManager::WriteString(StaticDailyRewardManager::SaveDataKey, s.data.ToJson());
        return;
    }
    s.data = read;
}

GiftState& Loaded() {
    GiftState& s = State();
    if (!s.loaded) {
        s.loaded = true;
        ReadStored(s);
        if (!s.callbackRegistered) {
            SaveDataManager::RegisterReloadCallback([] { ReadStored(State()); });
            s.callbackRegistered = true;
        }
    }
    return s;
}
}  // namespace

// The calendar date counts, not the time elapsed: a claim at 23:50 makes the next gift ready ten
// minutes later, one at 00:05 almost a whole day later.
void DailyRewardLocalData::SetTimer(double now) {
    const std::time_t t = static_cast<std::time_t>(std::floor(now));
    std::tm day{};
    localtime_r(&t, &day);
    // Tomorrow at 00:00; mktime settles the month, the year and that hour's offset.
    day.tm_mday += 1;
    day.tm_hour = day.tm_min = day.tm_sec = 0;
    // With -1, mktime works out for itself whether summer time applies at the new midnight.
    // Keeping today's flag could put the result an hour off on the night of a clock change.
    day.tm_isdst = -1;
    nextStreakTime = static_cast<double>(std::mktime(&day));
}

void DailyRewardLocalData::ClaimReward(double now) {
    if (RewardClaimable(now)) SetTimer(now);
}

std::string DailyRewardLocalData::ToJson() const {
    return engine::Json{{"nextStreakTime", Trevik::Utils::FormatLocalDateTime(nextStreakTime)}}.dump();
}

std::string DailyRewardLocalData::Read(const std::string& text, DailyRewardLocalData& out) {
    // The false argument turns off exceptions: malformed text gives a discarded value, which the
    // object test below then refuses.
    const engine::Json j = engine::Json::parse(text, nullptr, false);
    if (!j.is_object()) return "not a JSON object";
    if (!j.contains("nextStreakTime") || !j["nextStreakTime"].is_string())
        return "nextStreakTime is not a date-time text";
    std::string why;
    const auto t = Trevik::Utils::ParseDateTime(j["nextStreakTime"].get<std::string>(), &why);
    if (!t) return "nextStreakTime \"" + j["nextStreakTime"].get<std::string>() + "\": " + why;
    // Written only once every check has passed, so a refused text leaves `out` as it was.
    out.nextStreakTime = *t;
    return "";
}

DailyRewardLocalData& StaticDailyRewardManager::allLocalData() {
    return Loaded().data;
}

// A remote value of 5 gives 5 gems, while a missing, zero or negative one gives the default of 2.
int32_t StaticDailyRewardManager::gemBaseAmount() {
    const auto remote = StaticRemoteConfigManager::GetConfigInt("DailyRewardBase");
    return remote.found && remote.value > 0 ? remote.value : kDefaultGemBaseAmount;
}

void StaticDailyRewardManager::Deserialise() {
    ReadStored(Loaded());
}

void StaticDailyRewardManager::Serialize() {
    SaveDataManager::WriteString(SaveDataKey, Loaded().data.ToJson());
}

bool StaticDailyRewardManager::ClaimGift() {
    DailyRewardLocalData& d = allLocalData();
    const double now = engine::Time::wallClock();
    if (!d.RewardClaimable(now)) return false;
    // The claim is written first: the reward's own save then stores the claim and the gems together.
    d.ClaimReward(now);
    Serialize();
    if (RewardBase* gems = StaticRewards().Find(RewardTypes::gem)) {
        if (gems->shareInfo) gems->shareInfo->Reset();
        gems->GiveReward({gemBaseAmount()});
    } else {
        Logger::LogError("Daily gift: no gem reward to give");
    }
    const auto observers = State().observers;  // an observer may remove itself
    // The map is ordered by id, so observers are called in the order in which they were added.
    for (const auto& [id, observer] : observers) observer();
    return true;
}

int StaticDailyRewardManager::AddClaimedObserver(std::function<void()> observer) {
    const int id = State().nextObserver++;
    State().observers[id] = std::move(observer);
    return id;
}

// Removing an id that is not registered does nothing.
void StaticDailyRewardManager::RemoveClaimedObserver(int id) {
    State().observers.erase(id);
}

void StaticDailyRewardManager::ResetForTests() {
    State() = GiftState{};
}
