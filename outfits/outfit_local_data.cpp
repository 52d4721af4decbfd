/*
 * Turns the outfit state into JSON text and back. Each reader fills a fresh local record and hands
 * it to the caller only when everything in it was good, so a failure at any depth leaves the
 * caller's object as it was. Problems travel up as text, with the record readers putting the place
 * in front, and an empty string means success.
 */
#include "outfits/outfit_local_data.h"

#include <cmath>
#include <limits>

#include "platform/json.h"

namespace {
using engine::Json;

engine::Json RecordJson(const OutfitLocalData& r) {
    Json j = Json::object();
    j["upgradeLevel"] = r.upgradeLevel;
    j["outfitBaseID"] = r.outfitBaseID;
    j["IsRunner"] = r.IsRunner;
    return j;
}

/// A whole number that fits an int32 (12.0 counts as 12).
bool WholeNumber(const Json& v, int32_t& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The range is tested on the double because converting an out-of-range double to int32_t is
    // undefined. 2147483647 passes, while 2147483648 and 1.5 are refused.
    if (std::trunc(d) != d || d < std::numeric_limits<int32_t>::min() ||
        d > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(d);
    return true;
}

// Each reader returns "" when the member is missing or good, otherwise the problem.
std::string ReadInt(const Json& object, const char* name, int32_t& out) {
    auto it = object.find(name);
    // A missing member leaves `out` alone, so the caller's default stands. An explicit null is not
    // missing: it is no number and is reported.
    if (it == object.end() || WholeNumber(*it, out)) return "";
    return std::string("\"") + name + "\" is not a whole number";
}

std::string ReadBool(const Json& object, const char* name, bool& out) {
    auto it = object.find(name);
    if (it == object.end()) return "";
    if (!it->is_boolean()) return std::string("\"") + name + "\" is not true or false";
    out = it->get<bool>();
    return "";
}

std::string ReadRecord(const Json& j, const std::string& where, OutfitLocalData& out) {
    if (!j.is_object()) return where + " is not an object";
    OutfitLocalData r;
    // The braces run all three readers, left to right, before the loop starts. If several members
    // are bad, only the first is reported.
    for (std::string problem :
         {ReadInt(j, "upgradeLevel", r.upgradeLevel), ReadInt(j, "outfitBaseID", r.outfitBaseID),
          ReadBool(j, "IsRunner", r.IsRunner)})
        if (!problem.empty()) return where + ": " + problem;
    out = r;
    return "";
}

std::string ReadTrial(const Json& j, OufitTrialLocalData& out) {
    if (!j.is_object()) return "\"trialLocalData\" is not an object";
    OufitTrialLocalData t;
    for (std::string problem : {ReadBool(j, "trialActive", t.trialActive), ReadInt(j, "runsLeft", t.runsLeft),
                                ReadInt(j, "totalRuns", t.totalRuns), ReadInt(j, "shopItemID", t.shopItemID)})
        if (!problem.empty()) return "\"trialLocalData\": " + problem;
    // Here null is accepted, since ToJson writes it when no outfit is lent; trialOutfit then stays
    // empty.
    if (auto it = j.find("trialOutfit"); it != j.end() && !it->is_null()) {
        OutfitLocalData lent;
        if (std::string problem = ReadRecord(*it, "\"trialLocalData\".\"trialOutfit\"", lent);
            !problem.empty())
            return problem;
        t.trialOutfit = lent;
    }
    out = t;
    return "";
}
}  // namespace

std::string AllOutfitLocalData::ToJson() const {
    Json j = Json::object();
    Json owned = Json::array();
    for (const OutfitLocalData& r : allSavedOutfits) owned.push_back(RecordJson(r));
    j["allSavedOutfits"] = std::move(owned);
    Json trial = Json::object();
    trial["trialActive"] = trialLocalData.trialActive;
    // The member is written even when nothing is lent, as null, which ReadTrial takes as no
    // outfit.
    trial["trialOutfit"] =
        trialLocalData.trialOutfit ? RecordJson(*trialLocalData.trialOutfit) : Json(nullptr);
    trial["runsLeft"] = trialLocalData.runsLeft;
    trial["totalRuns"] = trialLocalData.totalRuns;
    trial["shopItemID"] = trialLocalData.shopItemID;
    j["trialLocalData"] = std::move(trial);
    j["allBlockedOutfits"] = allBlockedOutfits;
    return j.dump();
}

std::string AllOutfitLocalData::Read(const std::string& text, AllOutfitLocalData& out) {
    // The last argument turns exceptions off: malformed text gives a discarded value, tested on
    // the next line.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return "not JSON";
    if (!j.is_object()) return "not a JSON object";
    AllOutfitLocalData read;
    if (auto it = j.find("allSavedOutfits"); it != j.end()) {
        if (!it->is_array()) return "\"allSavedOutfits\" is not a list";
        for (size_t i = 0; i < it->size(); ++i) {
            OutfitLocalData r;
            // The index goes into the message. A text upgradeLevel in the third record reads:
            // "allSavedOutfits"[2]: "upgradeLevel" is not a whole number.
            if (std::string problem =
                    ReadRecord((*it)[i], "\"allSavedOutfits\"[" + std::to_string(i) + "]", r);
                !problem.empty())
                return problem;
            read.allSavedOutfits.push_back(r);
        }
    }
    if (auto it = j.find("trialLocalData"); it != j.end())
        if (std::string problem = ReadTrial(*it, read.trialLocalData); !problem.empty()) return problem;
    if (auto it = j.find("allBlockedOutfits"); it != j.end()) {
        if (!it->is_array()) return "\"allBlockedOutfits\" is not a list";
        for (size_t i = 0; i < it->size(); ++i) {
            int32_t id = 0;
            if (!WholeNumber((*it)[i], id))
                return "\"allBlockedOutfits\"[" + std::to_string(i) + "] is not a whole number";
            read.allBlockedOutfits.push_back(id);
        }
    }
    // Reached only when every member present was good, so `out` is replaced as a whole and never
    // half filled.
    out = std::move(read);
    return "";
}
