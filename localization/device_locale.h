#pragma once
// The device's language and region, upper-cased, as first-launch detection compares them.
#include <string>
#include <string_view>

struct DeviceLocale {
    std::string language;  // "ES"; empty when the locale names no language
    std::string region;    // "MX"; may be empty
};

/// A POSIX locale name ("es_MX.UTF-8", "pt-BR", "ru_RU@euro", "en"): language and region, each
/// two or three ASCII letters. "C", "POSIX" and anything else of another shape give an empty
/// language, and so match no language.
DeviceLocale ParseLocale(std::string_view locale);

/// The device's locale (platform/locale.h), parsed.
DeviceLocale CurrentDeviceLocale();
