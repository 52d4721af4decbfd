/*
 * Draws a language's labels with two font sets and checks that the rewritten text in the game's
 * font gives the same glyphs and pixels as the untouched text in the original font. RunTextCompare
 * reads the labels, opens the fonts and goes through the labels once, reporting differences as it
 * finds them and keeping the images of each pair. The PNG sheets are written only after the last
 * label. Without the desktop backend the function just sets an error and returns -1.
 */
#include "programs/tool/text_compare.h"

#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "foundation/content_reader.h"
#include "localization/label_drawing.h"
#include "localization/language_shaping.h"
#include "localization/language_table_reader.h"
#include "platform/content.h"
#include "programs/tool/compare_sheet.h"

#ifdef TW_HAVE_DESKTOP

namespace {

constexpr std::size_t kRowsPerSheet = 12;

// The word list: key -> text, in the file's order.
bool ReadLabels(const std::string& path, std::vector<std::pair<std::string, std::string>>& labels,
                std::string* error) {
    // Both files report into this one list, so when the table cannot be read the error shown is
    // the first problem of either file.
    ContentProblems problems;
    ContentFile fonts(LocalizationResourcePath(kLocalizationFontsResource), problems);
    RegisterLocalizationFonts(fonts);  // the table's font sets name them
    ContentFile file(path, problems);
    const std::shared_ptr<LocalizationLanguage> table = ReadLanguageTable(file);
    if (!table) {
        *error = problems.empty() ? path + ": cannot be read" : problems.front().Text();
        return false;
    }
    LogContentProblems("text compare", problems);
    // The dereference relies on the table holding a text for each key it lists.
    for (const std::string& key : table->keys) labels.emplace_back(key, *table->Find(key));
    return true;
}

// The glyph's font is an index into the set it was drawn with, so the matching set has to be
// passed.
std::string Describe(const LabelFonts& fonts, const DrawnGlyph& g) {
    std::ostringstream s;
    s << fonts.font(g.font).GlyphName(g.shaped.glyph) << " (glyph " << g.shaped.glyph << ", advance "
      << g.shaped.xAdvance << ", offset " << g.shaped.xOffset << "," << g.shaped.yOffset << ")";
    return s.str();
}

// Empty when both lines are the same glyphs at the same places and the same pixels.
std::string FirstDifference(const LabelFonts& gameFonts, const DrawnLine& game,
                            const LabelFonts& originalFonts, const DrawnLine& original) {
    // Runs to the longer line so that surplus glyphs are reported: with 3 game glyphs and 4
    // original ones, i = 3 finds the game's side missing. The size checks must stay ahead of the
    // indexing below.
    const std::size_t n = std::max(game.glyphs.size(), original.glyphs.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string at = "glyph " + std::to_string(i) + ": ";
        if (i >= game.glyphs.size())
            return at + "the game draws nothing, HarfBuzz draws " +
                   Describe(originalFonts, original.glyphs[i]);
        if (i >= original.glyphs.size())
            return at + "the game draws " + Describe(gameFonts, game.glyphs[i]) + ", HarfBuzz draws nothing";
        const DrawnGlyph& a = game.glyphs[i];
        const DrawnGlyph& b = original.glyphs[i];
        engine::ShapedGlyph pa = a.shaped, pb = b.shaped;
        pa.cluster = pb.cluster = 0;  // the rewritten text has other offsets
        // Fonts are compared by their index in each set, so the two sets must list corresponding
        // fonts in the same order.
        if (a.font != b.font || pa != pb)
            return at + "the game draws " + Describe(gameFonts, a) + ", HarfBuzz draws " +
                   Describe(originalFonts, b);
    }
    // Reached only when all glyphs agree; it catches fonts whose glyph numbers and positions match
    // but whose outlines do not.
    if (game.image != original.image) {
        const engine::CoverageImage &a = game.image, &b = original.image;
        if (a.width != b.width || a.height != b.height || a.baseline != b.baseline)
            return "the same glyphs, but the pictures are " + std::to_string(a.width) + "x" +
                   std::to_string(a.height) + " and " + std::to_string(b.width) + "x" +
                   std::to_string(b.height);
        // Columns form the outer loop so that the leftmost difference is named: with pixels (5,0)
        // and (2,9) differing, the answer is column 2. Equal sizes, checked above, let one index
        // serve both images.
        for (int x = 0; x < a.width; ++x)
            for (int y = 0; y < a.height; ++y)
                if (a.alpha[static_cast<std::size_t>(y * a.width + x)] !=
                    b.alpha[static_cast<std::size_t>(y * a.width + x)])
                    return "the same glyphs, but the pictures differ from pixel column " + std::to_string(x);
    }
    return {};
}

}  // namespace

int RunTextCompare(const TextToolLanguage& lang, const std::string& outDir, int pixelSize, std::ostream& out,
                   std::string* error) {
    std::unique_ptr<engine::TextShaping> shaping = engine::CreateDesktopTextShaping();
    if (!shaping) {
        *error = "SDL2_ttf cannot start";
        return -1;
    }
    std::vector<std::pair<std::string, std::string>> labels;
    // Must come before the FontSetFor calls below, because reading the labels also registers the
    // localization fonts.
    if (!ReadLabels(lang.labelsPath, labels, error)) return -1;

    const LanguageFontSet originalSet{
        {{{"", lang.originalFamily}, lang.originalScript}, {{"", "Noto Sans"}, "Latn"}}};
    auto gameFonts = LabelFonts::Open(*shaping, FontSetFor(lang.language), pixelSize, error);
    if (!gameFonts) return -1;
    auto originalFonts = LabelFonts::Open(*shaping, originalSet, pixelSize, error);
    if (!originalFonts) return -1;
    // Captions use two fifths of the label size but at least 10: size 48 gives 19, size 20 would
    // give 8 and is raised to 10.
    auto captionFonts = LabelFonts::Open(*shaping, FontSetFor(AllAvailableLanguages::English),
                                         std::max(10, pixelSize * 2 / 5), error);
    if (!captionFonts) return -1;
    const std::vector<engine::CoverageImage> headings = {captionFonts->Draw("game").image,
                                                         captionFonts->Draw("HarfBuzz, original font").image,
                                                         captionFonts->Draw("difference").image};

    int differing = 0;
    std::vector<CompareSheetRow> rows;
    for (const auto& [key, text] : labels) {
        // Only the game's side gets rewritten text; the original side shapes the label as stored.
        const DrawnLine game = gameFonts->Draw(ShapeForLanguage(lang.language, text));
        const DrawnLine original = originalFonts->Draw(text);
        const std::string difference = FirstDifference(*gameFonts, game, *originalFonts, original);
        if (!difference.empty()) {
            ++differing;
            out << lang.code << ": \"" << key << "\" differs: " << difference << "\n";
        }
        // Matching labels get a row too, with the last field marking them as the same.
        rows.push_back({captionFonts->Draw(key).image, game.image, original.image, difference.empty()});
    }

    std::vector<std::string> sheets;
    // 30 rows make three sheets, starting at rows 0, 12 and 24; min ends the last one after 6
    // rows.
    for (std::size_t first = 0; first < rows.size(); first += kRowsPerSheet) {
        const std::vector<CompareSheetRow> page(
            rows.begin() + static_cast<std::ptrdiff_t>(first),
            rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), first + kRowsPerSheet)));
        // The number follows the sheets already written, so names start at hi-1.png.
        const std::string path =
            (std::filesystem::path(outDir) / (lang.code + "-" + std::to_string(sheets.size() + 1) + ".png"))
                .string();
        // A failed write ends the run with -1, leaving earlier sheets on disk.
        if (!shaping->WritePng(path, DrawCompareSheet(page, headings), error)) return -1;
        sheets.push_back(path);
    }
    out << lang.code << ": " << labels.size() << " labels, "
        << labels.size() - static_cast<std::size_t>(differing) << " drawn the same, " << differing
        << " differ; " << sheets.size() << " sheets in " << outDir << "\n";
    return differing;
}

#else

int RunTextCompare(const TextToolLanguage&, const std::string&, int, std::ostream&, std::string* error) {
    *error = "needs the desktop backend (this tool was built with TW_DESKTOP off)";
    return -1;
}

#endif
