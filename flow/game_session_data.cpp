/*
 * Adds statistics records together and converts them to and from JSON. One table of stored names
 * and member pointers drives the summing, writing and reading of the counters after Score, so an
 * entry added there takes part in all three. Reading fills a scratch record and hands it over only
 * when no problem was found; the returned text is the error, empty for success.
 */
#include "flow/game_session_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/record_fields.h"

namespace {

using IntField = int32_t GameSessionData::*;

// The name is the key in the stored JSON, so changing one makes the values saved under the old key
// read as missing.
struct NamedInt {
    const char* name;
    IntField field;
};

// The int counters that come after `DistanceTravelled` and `Score`, in stored order.
constexpr NamedInt kCountersAfterScore[] = {
    {"PlayTimes", &GameSessionData::PlayTimes},
    {"Levels", &GameSessionData::Levels},
    {"obstaclesJumped", &GameSessionData::obstaclesJumped},
    {"obstaclesSlide", &GameSessionData::obstaclesSlide},
    {"magnetUsed", &GameSessionData::magnetUsed},
    {"flyingUsed", &GameSessionData::flyingUsed},
    {"doubleTokenUsed", &GameSessionData::doubleTokenUsed},
    {"shieldUsed", &GameSessionData::shieldUsed},
    {"portalUsed", &GameSessionData::portalUsed},
    {"petFed", &GameSessionData::petFed},
    {"portalSkipped", &GameSessionData::portalSkipped},
    {"revived", &GameSessionData::revived},
    {"gemsCollected", &GameSessionData::gemsCollected},
    {"petsCollected", &GameSessionData::petsCollected},
    {"petPatted", &GameSessionData::petPatted},
    {"missionsCompleted", &GameSessionData::missionsCompleted},
};

int32_t ClampToInt32(double value) {
    // The comparison is negated so that NaN, which is not greater than anything, ends here.
    // Casting NaN or an out-of-range double to int32_t would be undefined, so both limits are
    // settled before the cast.
    if (!(value > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);  // truncates towards zero
}

// Starts with a comma, so another member must already be written. The name goes out unescaped and
// must hold no quotes or backslashes.
void AppendInt(std::string& out, const char* name, int32_t value) {
    out += ',';
    out += '"';
    out += name;
    out += "\":";
    out += std::to_string(value);
}

}  // namespace

int32_t SaturatingAdd(int32_t a, int32_t b) {
    int32_t sum = 0;
    // Only two operands of the same sign can overflow, so the sign of b tells which limit was
    // passed: 2147483647 + 1 stays 2147483647.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    return sum;
}

void GameSessionData::SumUpSessionData(const GameSessionData& toAdd) {
    PetTrailTokensCollected = SaturatingAdd(PetTrailTokensCollected, toAdd.PetTrailTokensCollected);
    DistanceTravelled += toAdd.DistanceTravelled;
    // The totals hold the best score, not a sum: 300 followed by a run of 250 stays 300.
    Score = std::max(Score, toAdd.Score);
    for (const auto& c : kCountersAfterScore) {
        // A recorded run counts as exactly one play, added after the loop, whatever its own
        // PlayTimes holds.
        if (c.field == &GameSessionData::PlayTimes) continue;
        this->*c.field = SaturatingAdd(this->*c.field, toAdd.*c.field);
    }
    PlayTimes = SaturatingAdd(PlayTimes, 1);
}

void GameSessionData::AddDistance(float forward) {
    // A non-finite position (a runner flung out of the world) must not poison the totals.
    if (!std::isfinite(forward) || forward <= 0) return;
    // Tested before it is stored, so a step that would overflow the float leaves both distance and
    // score as they were.
    const float total = DistanceTravelled + forward;
    if (!std::isfinite(total)) return;
    DistanceTravelled = total;
    // Taken from the whole distance rather than added per step: three steps of 0.4 give about 1.2
    // and a score of 1, while truncating each step would leave 0.
    Score = ClampToInt32(DistanceTravelled);
}

std::string GameSessionData::ToJson() const {
    // The first member is written by hand without a comma, which lets the ones after it lead with
    // theirs.
    std::string out = "{\"PetTrailTokensCollected\":" + std::to_string(PetTrailTokensCollected);
    out += ",\"DistanceTravelled\":" + engine::FloatToText(DistanceTravelled);
    AppendInt(out, "Score", Score);
    for (const auto& c : kCountersAfterScore) AppendInt(out, c.name, this->*c.field);
    out += ",\"allOutfitRan\":[";
    for (size_t i = 0; i < allOutfitRan.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(allOutfitRan[i]);
    }
    out += "]}";
    return out;
}

std::string GameSessionData::Read(const engine::Json& json, GameSessionData& out) {
    using Trevik::SaveLoad::ReadCount;
    if (!json.is_object()) return "it is not a JSON object";
    // Filled in place of `out`, so that a failure halfway cannot leave the caller with a mix of
    // old and new values.
    GameSessionData data;
    std::string problem = ReadCount(json, "PetTrailTokensCollected", data.PetTrailTokensCollected);
    if (problem.empty())
        problem = Trevik::SaveLoad::ReadFiniteFloat(
            json, "DistanceTravelled", 0.0, std::numeric_limits<float>::max(), data.DistanceTravelled);
    if (problem.empty()) problem = ReadCount(json, "Score", data.Score);
    // The first problem sticks: once it is set the remaining reads are skipped, so the message
    // names the earliest bad member in this order.
    for (const auto& c : kCountersAfterScore)
        if (problem.empty()) problem = ReadCount(json, c.name, data.*c.field);
    if (auto it = json.find("allOutfitRan"); problem.empty() && it != json.end()) {
        if (!it->is_array()) return "\"allOutfitRan\" is not a list";
        for (const auto& id : *it) {
            int32_t v = 0;
            // Ids may take any int32 value, negative ones included, unlike the counters, which
            // start at 0.
            problem = Trevik::SaveLoad::ReadWholeValue(id, "an id of \"allOutfitRan\"",
                                                       std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max(), v);
            if (!problem.empty()) break;
            data.allOutfitRan.push_back(v);
        }
    }
    if (!problem.empty()) return problem;
    out = std::move(data);
    return "";
}

std::string GameSessionData::Read(const std::string& text, GameSessionData& out) {
    // With exceptions switched off, bad text comes back as a discarded value, which must be
    // checked before use.
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded()) return "it is not valid JSON";
    return Read(json, out);
}

GameSessionData GameSessionData::Parse(const std::string& text) {
    GameSessionData data;
    // The problem text is dropped on purpose: a failed Read leaves `data` at its defaults, which
    // is the fresh record to return.
    if (!text.empty()) Read(text, data);
    return data;
}
