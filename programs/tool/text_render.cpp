/*
 * Turns one label into a PNG by way of the language tables. RunTextRender loads the fonts, the
 * catalogue and the language, settles the final text and font names, prints the text, then draws
 * it line by line and blends the lines onto a plain background. The language lookups at the top
 * serve the command line, which checks and lists codes before a request is built.
 */
#include "programs/tool/text_render.h"

#include <algorithm>
#include <utility>

#include "foundation/content_reader.h"
#include "localization/label_text.h"
#include "localization/language_names.h"
#include "localization/language_table_reader.h"
#include "localization/localization_manager.h"
#include "platform/text_shaping.h"

namespace {

// The order here is the order shown in the command's help.
const std::vector<std::pair<std::string, AllAvailableLanguages>>& Codes() {
    static const std::vector<std::pair<std::string, AllAvailableLanguages>> codes = {
        {"en", AllAvailableLanguages::English},      {"hi", AllAvailableLanguages::Hindi},
        {"ta", AllAvailableLanguages::Tamil},        {"es", AllAvailableLanguages::Spanish},
        {"pt", AllAvailableLanguages::Portuguese},   {"id", AllAvailableLanguages::BahasaIndonesian},
        {"ru", AllAvailableLanguages::Russian},      {"ar", AllAvailableLanguages::Arabic},
        {"en-us", AllAvailableLanguages::EnglishUSA}};
    return codes;
}

// The label's colours: white letters on the sky blue of the game's buttons.
constexpr std::uint8_t kBackground[3] = {89, 153, 242};
constexpr int kMargin = 24;

// Starts with one line, so an empty text still yields one and "a\n" yields "a" and an empty line.
// The picture height relies on there being at least one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

}  // namespace

std::optional<AllAvailableLanguages> TextRenderLanguage(const std::string& code) {
    // Short codes are matched exactly and tried first; anything else is looked up as a member
    // name.
    for (const auto& [c, language] : Codes())
        if (c == code) return language;
    return LanguageFromName(code);
}

const std::vector<std::string>& TextRenderLanguageCodes() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> out;
        for (const auto& [c, language] : Codes()) out.push_back(c);
        return out;
    }();
    return codes;
}

int RunTextRender(const TextRenderRequest& request, std::ostream& out, std::string* error) {
    // The game's start of the languages, without the saved choice: the fonts, the catalogue and
    // the asked-for table (English when the catalogue lacks it, as in the game).
    ContentProblems problems;
    ContentFile fonts(LocalizationResourcePath(kLocalizationFontsResource), problems);
    // The fonts are registered before the catalogue and the language table are read, since a
    // table's font sets refer to them by name.
    RegisterLocalizationFonts(fonts);
    ContentFile catalogueFile(LocalizationResourcePath(kLocalizationCatalogueResource), problems);
    LocalizationManager manager(ReadLocalizationCatalogue(catalogueFile));
    LogContentProblems("Localization", problems);
    manager.LoadNewLanguage(request.language);
    const LocalizationLanguage& table = manager.GetCurrentLanguage();

    std::string shown = request.text;  // a literal is shown as it is, in the language's font
    if (request.key) {
        std::optional<std::string> text = LocalizedLabelText(table, *request.key, request.arguments);
        if (!text) {
            *error = "no text for \"" + *request.key + "\" in " + LanguageMemberName(table.language);
            return 1;
        }
        shown = std::move(*text);
    }
    // An empty name in the answer means no replacement, so the requested font or material is kept.
    const FontInfo info = table.GetFontInfo(request.font, request.material);
    const std::string font = info.font.empty() ? request.font : info.font;
    const std::string material = info.material.empty() ? request.material : info.material;
    // Printed before drawing is tried, so the final text appears even when the command then fails
    // for lack of a backend.
    out << shown << "\n";

#ifdef TW_HAVE_DESKTOP
    std::unique_ptr<engine::TextShaping> shaping = engine::CreateDesktopTextShaping();
#else
    std::unique_ptr<engine::TextShaping> shaping;
#endif
    if (!shaping) {
        *error = "cannot draw: needs the desktop backend with SDL2_ttf";
        return 1;
    }
    std::vector<engine::RgbaImage> lines;
    int width = 0, lineHeight = 0;
    for (const std::string& line : Lines(shown)) {
        lines.push_back(shaping->DrawInterfaceLine(line, request.pixelSize, font, material));
        // The widest and the tallest line set the size for all, giving lines an even spacing.
        width = std::max(width, lines.back().width);
        lineHeight = std::max(lineHeight, lines.back().height);
    }
    // If no line has any height, the pixel size stands in so that the picture keeps room for text.
    if (lineHeight == 0) lineHeight = request.pixelSize;
    engine::RgbImage picture;
    // The margin counts on both sides: a single line of 100 by 40 gives a picture of 148 by 88.
    picture.width = width + 2 * kMargin;
    picture.height = lineHeight * static_cast<int>(lines.size()) + 2 * kMargin;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) *
                       3);
    for (std::size_t i = 0; i < picture.rgb.size(); ++i) picture.rgb[i] = kBackground[i % 3];
    // Right alignment shifts each line by its own shortfall: with a width of 200, a line of 150
    // starts 50 pixels further right.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const engine::RgbaImage& line = lines[l];
        // A left-aligned label, as most are: a right-to-left font set flips it to the right.
        const int x0 = kMargin + (info.rightAligned ? width - line.width : 0);
        const int y0 = kMargin + static_cast<int>(l) * lineHeight;
        for (int y = 0; y < line.height; ++y)
            for (int x = 0; x < line.width; ++x) {
                const std::uint8_t* src = &line.rgba[(static_cast<std::size_t>(y) * line.width + x) * 4];
                std::uint8_t* dst =
                    &picture.rgb[(static_cast<std::size_t>(y0 + y) * picture.width + (x0 + x)) * 3];
                // Blends by the letter's alpha, with 127 added to round to nearest. Alpha 255
                // gives the source value and 0 keeps the background; white at alpha 128 over 89
                // gives (32640 + 11303 + 127) / 255 = 172.
                for (int c = 0; c < 3; ++c)
                    dst[c] =
                        static_cast<std::uint8_t>((src[c] * src[3] + dst[c] * (255 - src[3]) + 127) / 255);
            }
    }
    return shaping->WritePng(request.out, picture, error) ? 0 : 1;
}
