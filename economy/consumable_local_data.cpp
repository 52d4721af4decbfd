#include "economy/consumable_local_data.h"

#include <limits>

#include "platform/json.h"

namespace {

void ReadBalance(const engine::Json& json, const char* name, int32_t& out) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_number()) return;
    const double v = it->get<double>();
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        out = std::numeric_limits<int32_t>::max();
    else if (v <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        out = std::numeric_limits<int32_t>::min();
    else
        out = static_cast<int32_t>(v);
}

}  // namespace

std::string ConsumableLocalData::ToJson() const {
    engine::Json json = engine::Json::object();
    json["currentHardCurrency"] = currentHardCurrency;
    json["currentTokenCurrency"] = currentTokenCurrency;
    json["currentNeededTokens"] = currentNeededTokens;
    return json.dump();
}

bool ConsumableLocalData::FromJson(const std::string& text, ConsumableLocalData& out) {
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    ConsumableLocalData read = out;
    ReadBalance(json, "currentHardCurrency", read.currentHardCurrency);
    ReadBalance(json, "currentTokenCurrency", read.currentTokenCurrency);
    ReadBalance(json, "currentNeededTokens", read.currentNeededTokens);
    out = read;
    return true;
}
