#include "localization/language_shaping.h"

#include "localization/static_hindi_localizer.h"
#include "localization/static_tamil_localizer.h"

std::string ShapeForLanguage(AllAvailableLanguages language, const std::string& text) {
    switch (language) {
        case AllAvailableLanguages::Hindi:
            return StaticHindiLocalizer::Fix(text);
        case AllAvailableLanguages::Tamil:
            return StaticTamilLocalizer::Fix(text);
        default:
            return text;
    }
}
