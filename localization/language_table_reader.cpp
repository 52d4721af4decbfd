/*
 * Reads the localization content: the catalogue of languages, the table of one language, and the
 * fonts and materials of the labels. Faulty entries are reported on the value at fault and mostly
 * left out, so that one mistake does not cost the rest of the file. Language tables check their
 * font and material names against engine::UiFonts, which RegisterLocalizationFonts fills, so the
 * fonts have to be registered before a table is read.
 */
#include "localization/language_table_reader.h"

#include "localization/language_names.h"
#include "platform/ui_fonts.h"

namespace {

// Reports only a name that matches no language; an empty name gives nothing, with no report from
// here.
std::optional<AllAvailableLanguages> Language(const ContentValue& value) {
    const std::string name = value.Name();
    if (name.empty()) return std::nullopt;
    auto language = LanguageFromName(name);
    if (!language) value.Problem("unknown language '" + name + "': left out");
    return language;
}

// A language named by a map entry's key.
std::optional<AllAvailableLanguages> LanguageOfKey(const std::string& name, const ContentValue& value) {
    auto language = LanguageFromName(name);
    if (!language) value.Problem("unknown language '" + name + "': left out");
    return language;
}

LocalizationFontAsset ReadFontSet(ContentObject set) {
    LocalizationFontAsset out;
    // A font that is not registered is reported below, but its name stays in the result.
    out.font = set.Name("font");
    if (!out.font.empty() && !engine::UiFonts::FindFont(out.font))
        set.Problem("font", "'" + out.font + "' is not a font of " +
                                LocalizationResourcePath(kLocalizationFontsResource));
    for (auto& [fragment, material] : set.Pairs("FontLookUp", Presence::Required)) {
        const std::string name = material.Name();
        if (name.empty()) continue;
        if (!engine::UiFonts::HasMaterial(name))
            material.Problem("'" + name + "' is not a material of " +
                             LocalizationResourcePath(kLocalizationFontsResource));
        // An unregistered material is likewise reported and still added; only an empty name is
        // skipped.
        out.FontLookUp.emplace_back(fragment, name);
    }
    out.rightAligned = set.Bool("rightAligned", false);
    return out;
}

}  // namespace

std::string LocalizationResourcePath(const std::string& resourceName) {
    return "localization/" + resourceName + ".json";
}

LocalizationCatalogue ReadLocalizationCatalogue(ContentFile& file) {
    LocalizationCatalogue out;
    ContentObject root = file.Root();
    for (auto& [name, path] : root.Pairs("allLanguages", Presence::Required)) {
        auto language = LanguageOfKey(name, path);
        // Read before the language is judged, so that both halves of the entry are examined.
        const std::string p = path.Name();
        if (language && !p.empty()) out.allLanguages.emplace_back(*language, p);
    }
    for (auto& [name, icon] : root.Pairs("allLanguagesIcons")) {
        auto language = LanguageOfKey(name, icon);
        LanguageFlag flag;
        for (const ContentValue& stripe : icon.Object().List("stripes", Presence::Required))
            flag.stripes.push_back(stripe.Color({1, 1, 1, 1}));
        // The stripes of an unknown language are read as well, then discarded with the flag.
        if (language) out.allLanguagesIcons.emplace_back(*language, std::move(flag));
    }
    for (auto& [name, codes] : root.Pairs("allLanguageCodes", Presence::Required)) {
        auto language = LanguageOfKey(name, codes);
        std::vector<std::string> list;
        for (const ContentValue& code : codes.List()) {
            std::string c = code.Name();
            bool upper = !c.empty();
            for (char ch : c) upper &= ch >= 'A' && ch <= 'Z';
            if (!upper) {
                code.Problem("expected upper-case letters (device codes are upper-cased), not '" + c + "'");
                c.clear();
            }
            // A rejected code is kept as an empty string to hold its position. ["ES", "mx"]
            // becomes "ES" with an empty region and still matches by language; ["es", "MX"] gets
            // an empty first code and is left out below, where simply skipping "es" would have
            // made "MX" the language code.
            list.push_back(c);
        }
        if (list.empty() || list.size() > 2 || list.front().empty()) {
            codes.Problem("expected [language code] or [language code, region code]: left out");
            continue;
        }
        if (language) out.allLanguageCodes.emplace_back(*language, std::move(list));
    }
    // Has to follow the reading of allLanguages, because an offered language must already have its
    // table path. The order of the list is kept, and of a repeated language the first mention
    // counts.
    for (const ContentValue& offered : root.List("allAvailableLanguages", Presence::Required)) {
        auto language = Language(offered);
        if (!language) continue;
        if (!out.TablePath(*language)) {
            offered.Problem(std::string("'") + LanguageMemberName(*language) +
                            "' has no table in allLanguages");
            continue;
        }
        if (out.Offers(*language)) {
            offered.Problem(std::string("'") + LanguageMemberName(*language) + "' is listed twice");
            continue;
        }
        out.allAvailableLanguages.push_back(*language);
    }
    // This is only reported: the catalogue is returned even without an English table.
    if (!out.TablePath(AllAvailableLanguages::English))
        root.Problem("allLanguages", "English needs a table: every language falls back to it");
    return out;
}

std::shared_ptr<LocalizationLanguage> ReadLanguageTable(ContentFile& file) {
    // Null means only that the file was not opened; an opened file gives a table even when its
    // content has problems.
    if (!file.Opened()) return nullptr;
    auto out = std::make_shared<LocalizationLanguage>();
    ContentObject root = file.Root();
    // When the language is missing or unknown, the table keeps its default language and the
    // reading goes on.
    if (auto language = Language(root.Field("language", Presence::Required))) out->language = *language;
    for (auto& [fragment, set] : root.Pairs("FontLookUp", Presence::Required))
        out->FontLookUp.emplace_back(fragment, ReadFontSet(set.Object()));
    for (auto& [key, text] : root.Pairs("languageInfo", Presence::Required)) {
        // Values that are not strings are left out of both `languageInfo` and `keys`, so that no
        // key is listed without a text.
        if (!text.Json()->is_string()) {
            text.Problem("expected a text");
            continue;
        }
        out->languageInfo.emplace(key, text.String());
        out->keys.push_back(key);
    }
    return out;
}

void RegisterLocalizationFonts(ContentFile& file) {
    ContentObject root = file.Root();
    for (auto& [name, faces] : root.Pairs("fonts", Presence::Required)) {
        std::vector<engine::UiFontFace> list;
        for (const ContentValue& face : faces.List()) {
            ContentObject f = face.Object();
            engine::UiFontFace out;
            out.source.contentPath = f.String("file");
            out.source.systemFamily = f.String("family");
            out.script = f.Name("script");
            // True when both are empty or both are set: a face needs exactly one source, either a
            // content file or a system family.
            if (out.source.contentPath.empty() == out.source.systemFamily.empty()) {
                f.Problem("", "expected one of file and family");
                continue;
            }
            if (!out.source.contentPath.empty() && !engine::Content::IsSafePath(out.source.contentPath)) {
                f.Problem("file", "'" + out.source.contentPath + "' leaves the content folder");
                continue;
            }
            // Only the length is tested, ISO 15924 tags being four letters long.
            if (out.script.size() != 4) {
                f.Problem("script", "expected an ISO 15924 tag such as Latn or Zyyy");
                continue;
            }
            list.push_back(std::move(out));
        }
        // Also reached when each face was rejected above. If one of two faces is bad, the font is
        // registered with the other; if both are bad, it is left out.
        if (list.empty()) {
            faces.Problem("a font needs at least one face: left out");
            continue;
        }
        // The faces are registered together as one list, in the order of the file.
        engine::UiFonts::RegisterFont(name, std::move(list));
    }
    for (auto& [name, style] : root.Pairs("materials", Presence::Required)) {
        const auto s =
            style.Choice(engine::TextMaterialStyle::Plain, {{"Plain", engine::TextMaterialStyle::Plain},
                                                            {"Outline", engine::TextMaterialStyle::Outline},
                                                            {"Shadow", engine::TextMaterialStyle::Shadow}});
        // Unlike a font, a listed material is not dropped here: it is registered with whatever
        // style Choice returns.
        engine::UiFonts::RegisterMaterial(name, s);
    }
}
