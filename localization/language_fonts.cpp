/*
 * Gives each language its font set, built once and returned by reference; languages without a set
 * of their own share the Latin one.
 */
#include "localization/language_fonts.h"

namespace {
const LanguageFont kLatin{{"", "Noto Sans"}, "Latn"};
}

const LanguageFontSet& FontSetFor(AllAvailableLanguages language) {
    // The Indic font stands first, so Latin only fills its gaps.
    static const LanguageFontSet hindi{{{{"fonts/TumblewayDevanagari-Regular.ttf", ""}, "Zyyy"}, kLatin}};
    static const LanguageFontSet tamil{{{{"fonts/TumblewayTamil-Regular.ttf", ""}, "Zyyy"}, kLatin}};
    static const LanguageFontSet latin{{kLatin}};
    switch (language) {
        case AllAvailableLanguages::Hindi:
            return hindi;
        case AllAvailableLanguages::Tamil:
            return tamil;
        default:
            return latin;
    }
}
