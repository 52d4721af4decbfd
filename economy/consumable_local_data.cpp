/*
 * Writes the balances record as JSON text and reads it back through one table of names and member
 * pointers, so a balance added to the table is handled in both directions.
 */
#include "economy/consumable_local_data.h"

#include "foundation/record_fields.h"
#include "platform/json.h"

namespace {

using IntField = int32_t ConsumableLocalData::*;

struct NamedBalance {
    const char* name;
    IntField field;
};

// The record's members, in stored order; the one table both directions use.
constexpr NamedBalance kBalances[] = {
    {"currentHardCurrency", &ConsumableLocalData::currentHardCurrency},
    {"currentTokenCurrency", &ConsumableLocalData::currentTokenCurrency},
    {"currentNeededTokens", &ConsumableLocalData::currentNeededTokens},
};

}  // namespace

std::string ConsumableLocalData::ToJson() const {
    engine::Json json = engine::Json::object();
    for (const auto& b : kBalances) json[b.name] = this->*b.field;
    return json.dump();
}

std::string ConsumableLocalData::Read(const std::string& text, ConsumableLocalData& out) {
    // The last argument turns parse exceptions off; bad text gives a discarded value instead,
    // tested next.
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded()) return "it is not valid JSON";
    if (!json.is_object()) return "it is not a JSON object";
    // Filled first and copied to `out` only after each member has passed, so a failure on the last
    // one leaves no half-read record.
    ConsumableLocalData read;
    for (const auto& b : kBalances)
        if (auto problem = Trevik::SaveLoad::ReadCount(json, b.name, read.*b.field); !problem.empty())
            return problem;
    out = read;
    return "";
}
