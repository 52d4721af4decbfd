#pragma once
// A line of a label drawn as the game draws it: split into font runs by glyph coverage, each run
// shaped and drawn by its font in that font's script, the runs side by side on one baseline.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localization/language_fonts.h"
#include "platform/text_shaping.h"

struct DrawnGlyph {
    std::size_t font = 0;  // index in the font set
    engine::ShapedGlyph shaped;
};

struct DrawnLine {
    std::vector<DrawnGlyph> glyphs;  // the whole line, run after run
    engine::CoverageImage image;
};

/// The fonts of one set, opened at one size.
class LabelFonts {
public:
    /// Nothing, with `error` naming the font, when one of the set's fonts cannot be opened.
    static std::optional<LabelFonts> Open(engine::TextShaping& shaping, const LanguageFontSet& set,
                                          int pixelSize, std::string* error);

    /// One line of text that is already shaped for its language (ShapeForLanguage).
    DrawnLine Draw(const std::string& line) const;

    std::size_t size() const { return fonts_.size(); }
    const engine::ShapingFont& font(std::size_t i) const { return *fonts_[i]; }

private:
    std::vector<std::shared_ptr<engine::ShapingFont>> fonts_;
};
