#include "localization/device_locale.h"

#include "platform/locale.h"

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Two or three ASCII letters, upper-cased; empty for anything else.
std::string Code(std::string_view part) {
    if (part.size() < 2 || part.size() > 3) return {};
    std::string out;
    for (char c : part) {
        if (!IsAsciiLetter(c)) return {};
        out += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    }
    return out;
}

}  // namespace

DeviceLocale ParseLocale(std::string_view locale) {
    // Codeset and modifier say nothing of the language: "es_MX.UTF-8@euro" is es_MX.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t cut = locale.find_first_of("_-");
    DeviceLocale out;
    out.language = Code(locale.substr(0, cut));
    if (out.language.empty()) return {};
    if (cut != std::string_view::npos) out.region = Code(locale.substr(cut + 1));
    return out;
}

DeviceLocale CurrentDeviceLocale() {
    return ParseLocale(engine::DeviceLocaleName());
}
