#pragma once
// Reading the language catalogue, the language tables and the font settings through the content
// reader. Problems name file and field; what cannot be used is left out and the rest is kept:
// - a table or catalogue entry naming a language the game does not have is left out;
// - a key listed twice keeps its first text;
// - a font set naming a font that is not registered in the font settings is reported.
#include <memory>
#include <string>

#include "foundation/content_reader.h"
#include "localization/localization_catalogue.h"
#include "localization/localization_language.h"

/// The catalogue's resource: "LocalizationManager".
inline constexpr const char* kLocalizationCatalogueResource = "LocalizationManager";
/// The font settings the labels' font sets and materials are registered from.
inline constexpr const char* kLocalizationFontsResource = "LocalizationFonts";
/// The content file of a localization resource ("LocalizationManager" is
/// localization/LocalizationManager.json).
std::string LocalizationResourcePath(const std::string& resourceName);

LocalizationCatalogue ReadLocalizationCatalogue(ContentFile& file);
/// Null when the file did not open; otherwise the table with what could be read.
std::shared_ptr<LocalizationLanguage> ReadLanguageTable(ContentFile& file);

/// Reads the font settings and registers their fonts and materials (platform/ui_fonts.h).
void RegisterLocalizationFonts(ContentFile& file);
