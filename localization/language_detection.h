#pragma once
// First-launch choice of the language from the device's language and region.
#include "localization/device_locale.h"
#include "localization/localization_catalogue.h"

/// English, unless an offered language's codes match: the first entry whose language code is the
/// device's chooses its language, and every entry whose region code also matches the device's
/// replaces that choice (so "EN", "US" wins over a plain "EN" listed before it). Entries are
/// visited in the catalogue's order.
AllAvailableLanguages DetectLanguage(const LocalizationCatalogue& catalogue, const DeviceLocale& device);
