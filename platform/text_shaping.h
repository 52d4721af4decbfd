#pragma once
// Shaped text: fonts opened from the game's content or from the installed families, runs of text
// shaped by HarfBuzz in a script the caller names, the glyphs that shaping chose and the picture
// of the drawn run. The desktop backend serves it with SDL2_ttf, which draws exactly what this
// shaping reports; the game's label pipeline and the text tools are built on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Where a font comes from: a file of the content ("fonts/TumblewayTamil-Regular.ttf") or, when
/// that is empty, the regular face of an installed family ("Noto Sans").
struct FontSource {
    std::string contentPath;
    std::string systemFamily;
};

/// One glyph of a shaped run, in drawing order. Positions are in font units.
struct ShapedGlyph {
    std::uint32_t glyph = 0;    // index in the font
    std::uint32_t cluster = 0;  // byte offset in the run of the text it was made from
    std::int32_t xAdvance = 0, yAdvance = 0, xOffset = 0, yOffset = 0;

    bool operator==(const ShapedGlyph&) const = default;
};

/// Coverage of drawn text: one byte per pixel (0 clear, 255 ink), rows from the top.
struct CoverageImage {
    int width = 0, height = 0;
    int baseline = 0;  // row of the baseline
    std::vector<std::uint8_t> alpha;

    bool operator==(const CoverageImage&) const = default;
};

/// An opaque picture, three bytes per pixel, rows from the top.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

/// A picture with transparency, four bytes per pixel (RGBA), rows from the top.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A font opened at one pixel size, shaping every run in one script.
class ShapingFont {
public:
    virtual ~ShapingFont() = default;
    /// True when the font's character map has a glyph for the code point.
    virtual bool HasGlyph(char32_t codePoint) const = 0;
    /// The glyphs HarfBuzz gives the run (UTF-8), left to right.
    virtual std::vector<ShapedGlyph> Shape(const std::string& run) const = 0;
    /// The glyph's name in the font, or "#index" when it has none.
    virtual std::string GlyphName(std::uint32_t glyph) const = 0;
    /// The run drawn at the font's size; an empty image for empty text. `baseline` is Ascent().
    virtual CoverageImage Draw(const std::string& run) const = 0;
    /// Pixels above and below the baseline that every line of this font keeps free.
    virtual int Ascent() const = 0;
    virtual int Descent() const = 0;
};

class TextShaping {
public:
    virtual ~TextShaping() = default;
    /// `script` is an ISO 15924 tag: "Deva" and "Taml" shape with the Indic rules, "Zyyy" (common)
    /// places marks and kerning but reorders nothing, "Latn" for Latin. Null, with `error` filled,
    /// when the font cannot be found or opened or the script is unknown.
    virtual std::unique_ptr<ShapingFont> OpenFont(const FontSource& source, const std::string& script,
                                                  int pixelSize, std::string* error) = 0;
    /// Writes the picture as a PNG, making the folder when needed.
    virtual bool WritePng(const std::string& path, const RgbImage& image, std::string* error) = 0;
    /// One line as the window draws interface text: split into runs by the faces of the registered
    /// font set `font` (platform/ui_fonts.h), white letters with the material's outline or shadow,
    /// on transparent. Empty for an empty line, or where there is no such drawing.
    virtual RgbaImage DrawInterfaceLine(const std::string& line, int pixelSize, const std::string& font,
                                        const std::string& material) {
        (void)line, (void)pixelSize, (void)font, (void)material;
        return {};
    }
};

/// The desktop backend's text shaping (declared here, defined only when the desktop backend is
/// built: TW_HAVE_DESKTOP). Null when SDL2_ttf cannot start.
std::unique_ptr<TextShaping> CreateDesktopTextShaping();

}  // namespace engine
