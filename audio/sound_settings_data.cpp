/*
 * Converts the two volumes to JSON text and back. Reading fills a local copy and hands it over
 * only at the end, so one bad member leaves both volumes at their defaults rather than half read.
 */
#include "audio/sound_settings_data.h"

#include <algorithm>
#include <string>

#include "platform/json.h"

namespace {
// The float's shortest text read back as a double, so 0.3f is stored as 0.3; whole values keep
// their ".0" (1.0), as the record has always been written.
double Stored(float v) {
    // A plain cast would turn 0.3f into 0.30000001192..., and the record would show those digits.
    return std::stod(engine::FloatToText(v));
}
}  // namespace

std::string SoundSettingsData::ToJson() const {
    engine::Json j;
    j["globalMusicVolume"] = Stored(globalMusicVolume);
    j["globalSPXVolume"] = Stored(globalSPXVolume);
    return j.dump();
}

std::string SoundSettingsData::Read(const std::string& text, SoundSettingsData& out, bool* clamped) {
    out = SoundSettingsData{};
    if (clamped) *clamped = false;
    // The last argument turns exceptions off; malformed text comes back as a discarded value.
    const engine::Json j = engine::Json::parse(text, nullptr, false);
    if (j.is_discarded()) return "not JSON";
    if (!j.is_object()) return "not a JSON object";
    SoundSettingsData read;
    bool anyClamped = false;
    for (auto [key, field] : {std::pair{"globalMusicVolume", &read.globalMusicVolume},
                              std::pair{"globalSPXVolume", &read.globalSPXVolume}}) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) continue;
        if (!it->is_number()) return std::string(key) + " is not a number";
        const double v = it->get<double>();
        // For example, 1.5 is kept as 1 and sets the flag, while exactly 1 does not.
        const double kept = std::clamp(v, 0.0, 1.0);
        anyClamped |= kept != v;
        *field = static_cast<float>(kept);
    }
    out = read;
    if (clamped) *clamped = anyClamped;
    return "";
}
