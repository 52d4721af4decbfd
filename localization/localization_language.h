#pragma once
// One language's table: its texts by key and the fonts its labels switch to.
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "localization/all_available_languages.h"

/// The font, material and alignment a label takes in a language.
struct FontInfo {
    std::string font;
    std::string material;
    bool rightAligned = false;
    bool operator==(const FontInfo&) const = default;
};

struct LocalizationInfo {
    std::string value;
};

/// A font set of a language: its font and that font's materials by material-name fragment
/// ("Outline" -> "NotoSansArabic Outline"), in authored order.
struct LocalizationFontAsset {
    std::string font;
    std::vector<std::pair<std::string, std::string>> FontLookUp;
    bool rightAligned = false;

    /// The material of the first entry whose fragment occurs in `type` (the label's material
    /// name), else the first entry's.
    FontInfo GetFont(const std::string& type) const;
};

class LocalizationLanguage {
public:
    AllAvailableLanguages language = AllAvailableLanguages::English;
    /// Texts may hold "{0}", "{1}", ... and backslash-n (two characters) for a line break.
    std::unordered_map<std::string, std::string> languageInfo;
    /// Font sets by font-name fragment, in authored order.
    std::vector<std::pair<std::string, LocalizationFontAsset>> FontLookUp;
    /// The keys in authored order (the tools walk them so).
    std::vector<std::string> keys;

    std::optional<LocalizationInfo> GetLanguage(const std::string& ID) const;
    /// The text of `ID`, null when the table lacks it (no copy).
    const std::string* Find(const std::string& ID) const;
    /// The font set of the first entry whose fragment occurs in `font` (the label's current font
    /// name), or the first entry; in it, the material for `fontMat`.
    FontInfo GetFontInfo(const std::string& font, const std::string& fontMat) const;
    AllAvailableLanguages GetLanguageKey() const { return language; }
};
