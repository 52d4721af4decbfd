// The device's locale, as the environment gives it, and the language a first launch picks from it.
#include "localization/language_detection.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "localization/device_locale.h"

namespace {

using L = AllAvailableLanguages;

// Covers the separators, suffixes and malformed names that locale variables can hold.
TEST(DeviceLocale, LocaleNamesOfAnyShape) {
    struct Case {
        const char* locale;
        const char* language;
        const char* region;
    };
    // Either '_' or '-' separates language from region, and whatever follows '.' or '@' is
    // dropped. Languages of two or three letters are accepted and upper-cased, so "fil_PH" gives
    // FIL and PH. A malformed region is dropped alone: "es_419" still gives ES. A malformed
    // language empties both parts: "english_US" gives no region either.
    const Case cases[] = {
        {"es_MX.UTF-8", "ES", "MX"},
        {"en_US", "EN", "US"},
        {"pt-BR", "PT", "BR"},
        {"ru_RU@euro", "RU", "RU"},
        {"hi", "HI", ""},
        {"ta_IN.utf8", "TA", "IN"},
        {"C", "", ""},
        {"POSIX", "", ""},
        {"C.UTF-8", "", ""},
        {"", "", ""},
        {"e", "", ""},
        {"english_US", "", ""},
        {"12_34", "", ""},
        {"es_", "ES", ""},
        {"es_M", "ES", ""},
        {"\xc3\xa9s_MX", "", ""},
        {"fil_PH", "FIL", "PH"},
        {"es_419", "ES", ""},
        {"_MX", "", ""},
        {"es MX", "", ""},
    };
    for (const Case& c : cases) {
        const DeviceLocale got = ParseLocale(c.locale);
        EXPECT_EQ(got.language, c.language) << c.locale;
        EXPECT_EQ(got.region, c.region) << c.locale;
    }
}

// Sets the three variables for the test's length and puts back what was there.
class Environment {
public:
    // Starts the test with none of the three variables set, whatever the machine running it has.
    Environment() {
        for (const char* name : kNames) {
            const char* v = getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty text, so the
            // destructor can restore either state exactly.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // Changes made here are undone by the destructor, so an Environment must be alive in the
    // calling test.
    static void Set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Variables are added from the weakest to the strongest, so each step shows the new one overriding
// those before it.
TEST(DeviceLocale, FirstSetVariableOfLcAllLcMessagesLang) {
    Environment env;
    EXPECT_EQ(CurrentDeviceLocale().language, "");
    Environment::Set("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(CurrentDeviceLocale().language, "RU");
    Environment::Set("LC_MESSAGES", "pt_BR.UTF-8");
    EXPECT_EQ(CurrentDeviceLocale().language, "PT");
    Environment::Set("LC_ALL", "");  // set but empty counts as not set
    EXPECT_EQ(CurrentDeviceLocale().language, "PT");
    Environment::Set("LC_ALL", "C");  // set: it wins, and names no language
    EXPECT_EQ(CurrentDeviceLocale().language, "");
}

// Entry order in codes matters to detection, so it is a list of pairs and not a map.
LocalizationCatalogue Catalogue(std::vector<std::pair<L, std::vector<std::string>>> codes,
                                std::vector<L> offered) {
    LocalizationCatalogue c;
    c.allLanguageCodes = std::move(codes);
    c.allAvailableLanguages = std::move(offered);
    return c;
}

// The first entry with the device's language is the candidate, and an entry that matches the
// region too beats it. English is the fallback.
TEST(LanguageDetection, PicksByLanguageThenRegion) {
    const std::vector<L> all = {L::English, L::Spanish, L::EnglishUSA, L::Portuguese};
    // For EN and US the plain English entry matches first, then EnglishUSA matches both parts and
    // replaces it. For EN and GB no region matches, so English stays.
    const auto pack =
        Catalogue({{L::English, {"EN"}}, {L::Spanish, {"ES"}}, {L::EnglishUSA, {"EN", "US"}}}, all);
    struct Case {
        const char* name;
        LocalizationCatalogue catalogue;
        DeviceLocale device;
        L expected;
    };
    // In the last case Spanish is the first match for ES but is not offered. The later Portuguese
    // entry also carries ES, yet it is not tried as a substitute, so the result is English.
    const Case cases[] = {
        {"es-MX takes plain Spanish", pack, {"ES", "MX"}, L::Spanish},
        {"en-US takes the regional entry listed after English", pack, {"EN", "US"}, L::EnglishUSA},
        {"en-GB takes English", pack, {"EN", "GB"}, L::English},
        {"a language no entry carries: English", pack, {"DE", "DE"}, L::English},
        {"no language at all: English", pack, {"", ""}, L::English},
        {"a region alone does not choose", pack, {"", "US"}, L::English},
        {"a regional entry listed first still wins",
         Catalogue({{L::EnglishUSA, {"EN", "US"}}, {L::English, {"EN"}}}, all),
         {"EN", "US"},
         L::EnglishUSA},
        {"only the first entry of a language chooses by language alone",
         Catalogue({{L::EnglishUSA, {"EN", "US"}}, {L::English, {"EN"}}}, all),
         {"EN", "GB"},
         L::EnglishUSA},
        {"an entry whose language is not offered is passed over",
         Catalogue({{L::Spanish, {"ES"}}}, {L::English}),
         {"ES", "ES"},
         L::English},
        {"not offered first entry keeps English even if a later one matches by language",
         Catalogue({{L::Spanish, {"ES"}}, {L::Portuguese, {"ES"}}}, {L::English, L::Portuguese}),
         {"ES", ""},
         L::English},
    };
    for (const Case& c : cases) EXPECT_EQ(DetectLanguage(c.catalogue, c.device), c.expected) << c.name;
}

}  // namespace
