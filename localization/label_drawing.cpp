/*
 * Opens the fonts of a set and composes the picture of a line from them. Draw splits the line by
 * glyph coverage, has each run's font shape and draw it, and merges the run pictures into one
 * alpha image. A font keeps its index throughout: its place in the set is its place in `fonts_`,
 * in the runs and in the drawn glyphs.
 */
#include "localization/label_drawing.h"

#include <algorithm>

#include "localization/font_runs.h"

std::optional<LabelFonts> LabelFonts::Open(engine::TextShaping& shaping, const LanguageFontSet& set,
                                           int pixelSize, std::string* error) {
    LabelFonts out;
    for (const LanguageFont& f : set.fonts) {
        std::shared_ptr<engine::ShapingFont> font = shaping.OpenFont(f.source, f.script, pixelSize, error);
        // One font that fails to open fails the whole set; skipping it would shift the indices of
        // the fonts after it.
        if (!font) return std::nullopt;
        out.fonts_.push_back(std::move(font));
    }
    if (out.fonts_.empty()) {
        if (error) *error = "a font set without fonts";
        return std::nullopt;
    }
    return out;
}

DrawnLine LabelFonts::Draw(const std::string& line) const {
    DrawnLine out;
    int ascent = 0, descent = 0;
    // Measured over the whole set, not only the fonts this line uses, so lines drawn with the same
    // fonts share one height and baseline.
    for (const auto& f : fonts_) {
        ascent = std::max(ascent, f->Ascent());
        descent = std::max(descent, f->Descent());
    }
    const auto runs = SplitByCoverage(
        line, fonts_.size(), [&](std::size_t font, char32_t cp) { return fonts_[font]->HasGlyph(cp); });
    std::vector<std::pair<engine::CoverageImage, int>> pictures;  // with the x they start at
    int width = 0;
    for (const FontRun& run : runs) {
        for (const engine::ShapedGlyph& g : fonts_[run.font]->Shape(run.text))
            out.glyphs.push_back({run.font, g});
        engine::CoverageImage picture = fonts_[run.font]->Draw(run.text);
        const int w = picture.width;
        pictures.emplace_back(std::move(picture), width);
        width += w;
    }
    engine::CoverageImage& image = out.image;
    image.width = width;
    image.height = ascent + descent;
    image.baseline = ascent;
    image.alpha.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    for (const auto& [picture, x0] : pictures) {
        // With a line ascent of 20 and a picture baseline of 15, the picture's row 0 lands on row
        // 5.
        const int top = ascent - picture.baseline;  // runs share the baseline
        for (int y = 0; y < picture.height; ++y) {
            const int ty = top + y;
            // Rows beyond the set's largest ascent or descent are cut off.
            if (ty < 0 || ty >= image.height) continue;
            for (int x = 0; x < picture.width; ++x) {
                auto& dst = image.alpha[static_cast<std::size_t>(ty * image.width + x0 + x)];
                dst = std::max(dst, picture.alpha[static_cast<std::size_t>(y * picture.width + x)]);
            }
        }
    }
    return out;
}
