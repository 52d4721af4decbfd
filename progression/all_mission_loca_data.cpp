/*
 * Converts the mission record to JSON text and back, and updates the daily claim state. Reading
 * fills a fresh local record through ReadInt, ReadBool and ReadDaily, which report the first
 * problem as text, and the caller's record is replaced only once the whole document has passed.
 * ToJson writes the same field names that reading looks up, so a renamed field must change on both
 * sides.
 */
#include "progression/all_mission_loca_data.h"

#include <limits>

#include "foundation/local_date_time.h"

namespace {
// 86400 seconds of elapsed time, not a calendar day: across a clock change the local hour of the
// reset shifts.
constexpr double kOneDay = 24 * 60 * 60;

// A missing or null field counts as success and leaves `out` at its default. On failure `out` is
// also untouched and `problem` names the field.
bool ReadInt(const engine::Json& j, const char* key, int32_t& out, std::string& problem) {
    if (!j.contains(key) || j[key].is_null()) return true;
    const auto& v = j[key];
    // The type test comes first because get would throw on text. A value written as 3.0 is refused
    // too, since it parses as floating point.
    if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        v.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        problem = std::string(key) + " is not a whole number";
        return false;
    }
    out = static_cast<int32_t>(v.get<int64_t>());
    return true;
}

// Follows ReadInt's handling of missing and null fields; the numbers 0 and 1 are not accepted as
// booleans.
bool ReadBool(const engine::Json& j, const char* key, bool& out, std::string& problem) {
    if (!j.contains(key) || j[key].is_null()) return true;
    if (!j[key].is_boolean()) {
        problem = std::string(key) + " is not true or false";
        return false;
    }
    out = j[key].get<bool>();
    return true;
}

// Writes into `d` as it goes, so after an error `d` may be partly filled. The caller has to pass a
// record it can throw away.
std::string ReadDaily(const engine::Json& j, DailyMissionLocalData& d) {
    if (!j.is_object()) return "dailyMissionLocalData is not an object";
    std::string problem;
    if (j.contains("resetTime") && !j["resetTime"].is_null()) {
        if (!j["resetTime"].is_string()) return "resetTime is not a date-time text";
        std::string why;
        const auto t = Trevik::Utils::ParseDateTime(j["resetTime"].get<std::string>(), &why);
        if (!t) return "resetTime \"" + j["resetTime"].get<std::string>() + "\": " + why;
        d.resetTime = *t;
    }
    if (j.contains("allClaimedMissions") && !j["allClaimedMissions"].is_null()) {
        const auto& claims = j["allClaimedMissions"];
        if (!claims.is_object()) return "allClaimedMissions is not an object";
        for (const auto& [key, value] : claims.items()) {
            int32_t id = 0;
            // stoll throws on empty or non-numeric text and on huge numbers; the throw below sends
            // the remaining bad keys to the same handler.
            try {
                size_t used = 0;
                const long long parsed = std::stoll(key, &used);
                // stoll stops at the first character it cannot use: "12x" gives 12 with used = 2,
                // and the key's size of 3 exposes the leftover.
                if (used != key.size() || parsed < std::numeric_limits<int32_t>::min() ||
                    parsed > std::numeric_limits<int32_t>::max())
                    throw std::invalid_argument(key);
                id = static_cast<int32_t>(parsed);
            } catch (...) {
                return "allClaimedMissions key \"" + key + "\" is not a mission ID";
            }
            if (!value.is_number_integer() || value.get<int64_t>() < 0 ||
                value.get<int64_t>() > std::numeric_limits<int32_t>::max())
                return "allClaimedMissions of " + key + " is not a count";
            d.allClaimedMissions[id] = static_cast<int32_t>(value.get<int64_t>());
        }
    }
    // The chain stops at the first failing field, so `problem` holds that field's message.
    if (!ReadInt(j, "currentMissionID", d.currentMissionID, problem) ||
        !ReadInt(j, "currentMissionRank", d.currentMissionRank, problem) ||
        !ReadBool(j, "currentMissionClaimed", d.currentMissionClaimed, problem) ||
        !ReadBool(j, "currentMissionCompleted", d.currentMissionCompleted, problem) ||
        !ReadBool(j, "newCurrentMissionViewed", d.newCurrentMissionViewed, problem) ||
        !ReadBool(j, "appOpenedFirstTime", d.appOpenedFirstTime, problem))
        return problem;
    return "";
}
}  // namespace

// Touches only the time and the claimed flag; the mission's ID, rank, completed and viewed flags
// are left for the caller to set.
void DailyMissionLocalData::SetTimer(double now) {
    resetTime = now + kOneDay;
    currentMissionClaimed = false;
}

void DailyMissionLocalData::CompletedDailyMission(int32_t id) {
    // The first claim inserts 1 and skips the increment; the next finds the entry and makes it 2.
    // The count stays at the int32_t maximum once there, as going past it would be signed
    // overflow.
    auto [it, added] = allClaimedMissions.try_emplace(id, 1);
    if (!added && it->second < std::numeric_limits<int32_t>::max()) ++it->second;
}

std::string AllMissionLocaData::ToJson() const {
    engine::Json achievements = engine::Json::array();
    for (const AchievementLocalData& a : allAchievementLocalData) {
        engine::Json ranks = engine::Json::array();
        // Iterating as bool turns vector<bool>'s proxy elements into real booleans, which Read
        // insists on.
        for (bool r : a.ranksClaimed) ranks.push_back(r);
        achievements.push_back({{"ID", a.ID}, {"ranksClaimed", ranks}});
    }
    const DailyMissionLocalData& d = dailyMissionLocalData;
    // Starting from an explicit object makes an empty map come out as {} and not as null.
    engine::Json claims = engine::Json::object();
    for (const auto& [id, count] : d.allClaimedMissions) claims[std::to_string(id)] = count;
    engine::Json j;
    j["allAchievementLocalData"] = achievements;
    j["dailyMissionLocalData"] = {
        {"resetTime", Trevik::Utils::FormatLocalDateTime(d.resetTime)},
        {"allClaimedMissions", claims},
        {"currentMissionID", d.currentMissionID},
        {"currentMissionRank", d.currentMissionRank},
        {"currentMissionClaimed", d.currentMissionClaimed},
        {"currentMissionCompleted", d.currentMissionCompleted},
        {"newCurrentMissionViewed", d.newCurrentMissionViewed},
        {"appOpenedFirstTime", d.appOpenedFirstTime},
    };
    return j.dump();
}

std::string AllMissionLocaData::Read(const std::string& text, AllMissionLocaData& out) {
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value, tested next.
    const engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded()) return "not JSON";
    if (!j.is_object()) return "not an object";
    AllMissionLocaData read;
    if (j.contains("allAchievementLocalData") && !j["allAchievementLocalData"].is_null()) {
        const auto& list = j["allAchievementLocalData"];
        if (!list.is_array()) return "allAchievementLocalData is not a list";
        for (const auto& item : list) {
            // One bad record rejects the whole document, not just that entry.
            if (!item.is_object()) return "an achievement record is not an object";
            AchievementLocalData a;
            std::string problem;
            if (!ReadInt(item, "ID", a.ID, problem)) return problem;
            if (item.contains("ranksClaimed") && !item["ranksClaimed"].is_null()) {
                if (!item["ranksClaimed"].is_array()) return "ranksClaimed is not a list";
                for (const auto& r : item["ranksClaimed"]) {
                    if (!r.is_boolean()) return "ranksClaimed holds something other than true or false";
                    a.ranksClaimed.push_back(r.get<bool>());
                }
            }
            read.allAchievementLocalData.push_back(std::move(a));
        }
    }
    if (j.contains("dailyMissionLocalData") && !j["dailyMissionLocalData"].is_null())
        if (std::string problem = ReadDaily(j["dailyMissionLocalData"], read.dailyMissionLocalData);
            !problem.empty())
            return problem;
    // The only write to `out`, reached after every check has passed.
    out = std::move(read);
    return "";
}
