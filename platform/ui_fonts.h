#pragma once
// The fonts and materials interface text is drawn with, by name. The game registers them from its
// content at start; an element names one of each (UiElement::font, ::material) and the backend
// draws its text that way. A font set is a list of faces in order of preference: each character
// is drawn with the first face whose character map has it (the Indic and Arabic faces carry no
// Latin letters). A material is the look of the letters: plain, with a dark outline, or with a
// soft shadow below them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_shaping.h"

namespace engine {

struct UiFontFace {
    FontSource source;
    std::string script;  // ISO 15924 tag HarfBuzz shapes this face's runs in
};

enum class TextMaterialStyle { Plain, Outline, Shadow };

class UiFonts {
public:
    /// Adds or replaces the font set `name`.
    static void RegisterFont(const std::string& name, std::vector<UiFontFace> faces);
    /// Null for a name nobody registered.
    static const std::vector<UiFontFace>* FindFont(std::string_view name);
    static void RegisterMaterial(const std::string& name, TextMaterialStyle style);
    /// Plain for "" and for a name nobody registered.
    static TextMaterialStyle MaterialStyle(std::string_view name);
    static bool HasMaterial(const std::string& name);
    /// Counts every change, so that a backend can drop what it made from older settings.
    static unsigned Generation();
    static void Clear();
};

}  // namespace engine
