/*
 * Picks the starting language in one pass over the catalogue's language codes, compared with the
 * device's locale.
 */
#include "localization/language_detection.h"

AllAvailableLanguages DetectLanguage(const LocalizationCatalogue& catalogue, const DeviceLocale& device) {
    AllAvailableLanguages chosen = AllAvailableLanguages::English;
    if (device.language.empty()) return chosen;
    bool firstSeen = false;
    for (const auto& [language, codes] : catalogue.allLanguageCodes) {
        if (codes.empty() || codes[0] != device.language) continue;
        const bool offered = catalogue.Offers(language);
        if (!firstSeen) {
            // An entry that is not offered still uses up this turn; later entries can then win
            // only through their region.
            firstSeen = true;  // only the first entry with the language code chooses by it alone
            if (offered) chosen = language;
        }
        if (codes.size() > 1 && !device.region.empty() && codes[1] == device.region && offered)
            chosen = language;
    }
    return chosen;
}
