// Text shaping on the desktop: SDL2_ttf draws each run (it shapes with HarfBuzz in the script it is
// told), and HarfBuzz itself reports the glyphs of the same run from the same font file, in font
// units, so what is reported is what is drawn.
#include <SDL.h>
#include <SDL_ttf.h>
#include <hb-ot.h>
#include <hb.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "backends/desktop/font_library.h"
#include "backends/desktop/installed_font_file.h"
#include "platform/content.h"
#include "platform/text_shaping.h"

namespace engine {
namespace {

// SDL2_ttf counts its starts; fonts keep the library up until the last one is closed.
struct TtfLibrary {
    // TTF_Init returns 0 on success, and only then does the destructor call TTF_Quit, which keeps
    // SDL2_ttf's start count balanced.
    TtfLibrary() : ok(TTF_Init() == 0) {}
    ~TtfLibrary() {
        if (ok) TTF_Quit();
    }
    bool ok;
};

struct HbFontDeleter {
    void operator()(hb_font_t* f) const { hb_font_destroy(f); }
};
struct TtfFontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// One font file at one pixel size in one script, held through two handles that it owns. HasGlyph,
// Shape and GlyphName ask HarfBuzz, with Shape's distances in font units; Draw, Ascent and Descent
// ask SDL2_ttf and work in pixels.
class SdlShapingFont final : public ShapingFont {
public:
    SdlShapingFont(std::shared_ptr<TtfLibrary> library, TTF_Font* ttf, hb_font_t* hb, hb_script_t script)
        : library_(std::move(library)), ttf_(ttf), hb_(hb), script_(script) {}

    bool HasGlyph(char32_t codePoint) const override {
        hb_codepoint_t glyph = 0;
        // Looks only in the font's character map, without shaping, so Shape may still put another
        // glyph in its place.
        return hb_font_get_nominal_glyph(hb_.get(), codePoint, &glyph);
    }

    std::vector<ShapedGlyph> Shape(const std::string& run) const override {
        hb_buffer_t* buffer = hb_buffer_create();
        // Clusters are byte offsets into the run: after one three-byte character the next starts
        // at 3. Shaping can merge them, so several glyphs may share an offset.
        hb_buffer_add_utf8(buffer, run.data(), static_cast<int>(run.size()), 0, static_cast<int>(run.size()));
        // As SDL2_ttf sets up its buffer: the font's direction and script, the rest guessed.
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, script_);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(hb_.get(), buffer, nullptr, 0);
        unsigned count = 0;
        // Both arrays belong to the buffer, so they are copied out before it is destroyed. After
        // shaping, codepoint holds a glyph index, not a character.
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        std::vector<ShapedGlyph> glyphs(count);
        for (unsigned i = 0; i < count; ++i)
            glyphs[i] = {info[i].codepoint, info[i].cluster, pos[i].x_advance,
                         pos[i].y_advance,  pos[i].x_offset, pos[i].y_offset};
        hb_buffer_destroy(buffer);
        return glyphs;
    }

    std::string GlyphName(std::uint32_t glyph) const override {
        char name[64] = {};
        // Fonts may carry no glyph names; glyph 57 then reads "#57".
        if (hb_font_get_glyph_name(hb_.get(), glyph, name, sizeof name) && name[0]) return name;
        std::string fallback = "#";
        fallback += std::to_string(glyph);
        return fallback;
    }

    CoverageImage Draw(const std::string& run) const override {
        CoverageImage image;
        // Set before the early returns, so an empty run or a failed draw still reports the
        // baseline, with no pixels.
        image.baseline = Ascent();
        if (run.empty()) return image;
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(ttf_.get(), run.c_str(), SDL_Color{255, 255, 255, 255});
        if (!drawn) return image;
        // RGBA32 fixes the byte order on either endianness, so alpha is byte 3 of each pixel. The
        // text is drawn in white, which leaves its shape in alpha alone.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        if (!rgba) return image;
        image.width = rgba->w;
        image.height = rgba->h;
        image.alpha.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x)
                image.alpha[static_cast<std::size_t>(y * rgba->w + x)] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        return image;
    }

    int Ascent() const override { return TTF_FontAscent(ttf_.get()); }
    // SDL2_ttf gives the descent as a negative offset from the baseline; -5 becomes a depth of 5.
    int Descent() const override { return -TTF_FontDescent(ttf_.get()); }

private:
    std::shared_ptr<TtfLibrary> library_;  // declared first: closed last
    std::unique_ptr<TTF_Font, TtfFontDeleter> ttf_;
    std::unique_ptr<hb_font_t, HbFontDeleter> hb_;
    hb_script_t script_;
};

class SdlTextShaping final : public TextShaping {
public:
    explicit SdlTextShaping(std::shared_ptr<TtfLibrary> library) : library_(std::move(library)) {}

    std::unique_ptr<ShapingFont> OpenFont(const FontSource& source, const std::string& script, int pixelSize,
                                          std::string* error) override {
        auto fail = [&](const std::string& why) -> std::unique_ptr<ShapingFont> {
            if (error) *error = why;
            return nullptr;
        };
        std::string file;
        // A content path wins over a system family when both are given. It is checked before the
        // join, because operator/ drops the root if the right side is absolute.
        if (!source.contentPath.empty()) {
            if (!Content::IsSafePath(source.contentPath))
                return fail("refused font path outside the content folder: " + source.contentPath);
            file = (std::filesystem::path(Content::Root()) / source.contentPath).string();
        } else {
            file = desktop::InstalledFontFile(source.systemFamily);
            if (file.empty()) return fail("font family not installed: " + source.systemFamily);
        }
        const hb_script_t hbScript = hb_script_from_string(script.c_str(), static_cast<int>(script.size()));
        // HarfBuzz reads at most four letters of the tag, so without the length test "Devanagari"
        // would pass as "Deva".
        if (script.size() != 4 || hbScript == HB_SCRIPT_INVALID || hbScript == HB_SCRIPT_UNKNOWN)
            return fail("unknown script tag \"" + script + "\"");
        if (pixelSize < 1 || pixelSize > 1024)
            return fail("font size out of range: " + std::to_string(pixelSize));

        hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
        if (!blob) return fail("cannot read font file " + file);
        // The face keeps its own reference to the blob, and the font below one to the face, so the
        // local references are dropped at once and destroying the font releases the chain.
        hb_face_t* face = hb_face_create(blob, 0);
        hb_blob_destroy(blob);
        // hb_face_create does not fail on data it cannot parse; it gives a face without glyphs.
        const bool empty = hb_face_get_glyph_count(face) == 0;
        // A new font's scale is the face's units per em. It is left so, which keeps Shape's
        // numbers independent of pixelSize.
        std::unique_ptr<hb_font_t, HbFontDeleter> hb(hb_font_create(face));
        hb_face_destroy(face);
        if (empty) return fail("not a font file: " + file);

        TTF_Font* ttf = TTF_OpenFont(file.c_str(), pixelSize);
        if (!ttf) return fail("cannot open font " + file + ": " + TTF_GetError());
        // Without the script SDL2_ttf would guess it from the text and reorder private-use runs
        // as Indic ones (or leave Indic text unshaped).
        if (TTF_SetFontScriptName(ttf, script.c_str()) != 0 ||
            TTF_SetFontDirection(ttf, TTF_DIRECTION_LTR) != 0) {
            // The message is copied before another SDL2_ttf call can change it. ttf is still a
            // bare handle here and is closed by hand, while hb frees itself.
            const std::string why = TTF_GetError();
            TTF_CloseFont(ttf);
            return fail("SDL2_ttf cannot shape (built without HarfBuzz?): " + why);
        }
        // The font takes over both handles and shares the library, so it may outlive this object.
        return std::make_unique<SdlShapingFont>(library_, ttf, hb.release(), hbScript);
    }

    bool WritePng(const std::string& path, const RgbImage& image, std::string* error) override {
        // stb reads height rows of width * 3 bytes without knowing the vector's size; a 4 x 2
        // picture must hold exactly 24.
        if (image.width <= 0 || image.height <= 0 ||
            image.rgb.size() !=
                static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) {
            if (error) *error = "empty or malformed picture for " + path;
            return false;
        }
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3)) {
            if (error) *error = "cannot write " + path;
            return false;
        }
        return true;
    }

    // Unlike Draw, keeps all four channels, so the material's colours survive. Any failure gives
    // back an image without pixels and no reason.
    RgbaImage DrawInterfaceLine(const std::string& line, int pixelSize, const std::string& font,
                                const std::string& material) override {
        RgbaImage image;
        if (!interface_.Init()) return image;
        SDL_Surface* drawn = interface_.RenderLine(line, pixelSize, {font, material});
        if (!drawn) return image;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        if (!rgba) return image;
        image.width = rgba->w;
        image.height = rgba->h;
        image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
        SDL_LockSurface(rgba);
        // Rows are copied one by one because pitch may exceed the packed width: 3 pixels take 12
        // bytes in the result.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(
                &image.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        return image;
    }

private:
    std::shared_ptr<TtfLibrary> library_;
    desktop::FontLibrary interface_;  // the window's own text drawing, opened when first asked
};

}  // namespace

// Gives null when SDL2_ttf cannot start, so callers must check. The library then stays up until
// this object and the last font it opened are gone.
std::unique_ptr<TextShaping> CreateDesktopTextShaping() {
    auto library = std::make_shared<TtfLibrary>();
    if (!library->ok) return nullptr;
    return std::make_unique<SdlTextShaping>(std::move(library));
}

}  // namespace engine
