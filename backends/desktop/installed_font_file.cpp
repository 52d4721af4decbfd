/*
 * Asks fontconfig for the regular style of a family and returns the path of the match, or an empty
 * string when a step fails or the match is another family.
 */
#include "backends/desktop/installed_font_file.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace engine::desktop {

std::string InstalledFontFile(const std::string& family) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>((family + ":style=Regular").c_str()));
    if (!pattern) return {};
    // FcFontMatch expects both substitutions to have been applied to the pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::string file;
    FcChar8* matchedFamily = nullptr;
    FcChar8* matchedFile = nullptr;
    // fontconfig always answers with something; only the family asked for will do.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i) {
        // A font may carry several family names, so they are compared in turn, ignoring case.
        if (strcasecmp(reinterpret_cast<const char*>(matchedFamily), family.c_str()) == 0 &&
            FcPatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch) {
            // The string belongs to match, so it is copied before match is destroyed.
            file = reinterpret_cast<const char*>(matchedFile);
            break;
        }
    }
    FcPatternDestroy(match);
    return file;
}

}  // namespace engine::desktop
