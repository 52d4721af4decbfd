/*
 * Keeps process-wide tables of font faces and text material styles by name. Each registration or
 * clear raises a counter, so a reader that remembers its value can tell when cached lookups are
 * out of date.
 */
#include "platform/ui_fonts.h"

#include <map>

namespace engine {
namespace {

struct Registry {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::vector<UiFontFace>, std::less<>> fonts;
    std::map<std::string, TextMaterialStyle, std::less<>> materials;
    unsigned generation = 0;
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void UiFonts::RegisterFont(const std::string& name, std::vector<UiFontFace> faces) {
    R().fonts[name] = std::move(faces);
    ++R().generation;
}

// The pointer refers to the stored entry: registering the name again changes the faces behind it,
// and Clear leaves it dangling.
const std::vector<UiFontFace>* UiFonts::FindFont(std::string_view name) {
    const auto it = R().fonts.find(name);
    return it == R().fonts.end() ? nullptr : &it->second;
}

void UiFonts::RegisterMaterial(const std::string& name, TextMaterialStyle style) {
    R().materials[name] = style;
    ++R().generation;
}

// Unknown names fall back to Plain; HasMaterial tells the two cases apart.
TextMaterialStyle UiFonts::MaterialStyle(std::string_view name) {
    const auto it = R().materials.find(name);
    return it == R().materials.end() ? TextMaterialStyle::Plain : it->second;
}

bool UiFonts::HasMaterial(const std::string& name) {
    return R().materials.count(name) > 0;
}

unsigned UiFonts::Generation() {
    return R().generation;
}

void UiFonts::Clear() {
    R().fonts.clear();
    R().materials.clear();
    ++R().generation;
}

}  // namespace engine
