/*
 * Finds texts by key and picks a label's font in two steps: its font name chooses a font set, then
 * its material name a material in that set. Both take the first authored entry whose fragment
 * occurs in the name, else the first entry, so reordering entries can change the result.
 */
#include "localization/localization_language.h"

FontInfo LocalizationFontAsset::GetFont(const std::string& type) const {
    FontInfo info{font, {}, rightAligned};
    if (FontLookUp.empty()) return info;
    info.material = FontLookUp.front().second;
    for (const auto& [fragment, material] : FontLookUp) {
        if (type.find(fragment) != std::string::npos) {
            info.material = material;
            break;
        }
    }
    return info;
}

std::optional<LocalizationInfo> LocalizationLanguage::GetLanguage(const std::string& ID) const {
    if (const std::string* text = Find(ID)) return LocalizationInfo{*text};
    return std::nullopt;
}

const std::string* LocalizationLanguage::Find(const std::string& ID) const {
    const auto it = languageInfo.find(ID);
    return it == languageInfo.end() ? nullptr : &it->second;
}

FontInfo LocalizationLanguage::GetFontInfo(const std::string& font, const std::string& fontMat) const {
    // An empty font name tells the label to keep its own.
    if (FontLookUp.empty()) return {};
    const LocalizationFontAsset* chosen = &FontLookUp.front().second;
    for (const auto& [fragment, set] : FontLookUp) {
        if (font.find(fragment) != std::string::npos) {
            chosen = &set;
            break;
        }
    }
    return chosen->GetFont(fontMat);
}
