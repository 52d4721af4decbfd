/*
 * Converts the saved language choice to JSON text and back. Reading fills a temporary record and
 * copies it out only after the checks pass, so a rejected text leaves the caller's record as it
 * was.
 */
#include "localization/localization_save_data.h"

#include "foundation/record_fields.h"
#include "platform/json.h"

std::string AllLocalizationLocalData::ToJson() const {
    engine::Json json = engine::Json::object();
    json["currentLanguageSelected"] = currentLanguageSelected;
    return json.dump();
}

std::string AllLocalizationLocalData::Read(const std::string& text, AllLocalizationLocalData& out) {
    // With exceptions off, bad text gives a discarded value.
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded()) return "it is not valid JSON";
    if (!json.is_object()) return "it is not a JSON object";
    AllLocalizationLocalData read;
    if (auto problem = Trevik::SaveLoad::ReadWholeNumber(json, "currentLanguageSelected", 0, 8,
                                                         read.currentLanguageSelected);
        !problem.empty())
        return problem;
    out = read;
    return "";
}
