#pragma once
// Fonts for interface text, opened with SDL2_ttf at each pixel size in use. A text that names a
// registered font set (platform/ui_fonts.h) is split into runs by which face of the set has each
// character and drawn in that face's script, with the set's material; any other text is split by
// script and drawn with Noto Sans, Noto Sans Devanagari and Noto Sans Tamil (found through
// fontconfig).
#include <SDL_ttf.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "backends/desktop/script_runs.h"
#include "backends/desktop/text_cache.h"
#include "platform/ui_fonts.h"

namespace engine::desktop {

/// How a line is drawn: a registered font set and material by name (empty: the default fonts, plain).
struct TextLook {
    std::string_view font;
    std::string_view material;
};

class FontLibrary {
public:
    FontLibrary() = default;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary() { Shutdown(); }

    /// False (logged) when SDL2_ttf or the Latin font is unavailable; text is then not drawn.
    bool Init();
    void Shutdown();
    bool ready() const { return ready_; }

    /// Width in pixels of one line at `pixelSize`.
    int MeasureLine(std::string_view line, int pixelSize, const TextLook& look = {});
    /// Height in pixels of one line (the Latin font's line skip).
    int LineHeight(int pixelSize);
    /// The line in white on transparent (RGBA32), null for an empty line. The caller frees it.
    SDL_Surface* RenderLine(std::string_view line, int pixelSize, const TextLook& look = {});

private:
    TTF_Font* Font(Script script, int pixelSize);
    TTF_Font* Face(const UiFontFace& face, int pixelSize);
    /// The line's runs with their fonts (fontRuns_), by the set's coverage, or by script with the
    /// default fonts when the look names no set or none of its faces opens.
    void Runs(std::string_view line, int pixelSize, const TextLook& look);
    /// The line itself for the default look; else font, material and line in one kept buffer.
    std::string_view CacheKey(std::string_view line, const TextLook& look);

    bool ready_ = false;
    bool ttfInitialised_ = false;
    std::array<std::string, 3> files_;                // by Script; empty when not found
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (script, pixel size)
    // Faces of registered font sets: (file, script, pixel size). Files of installed families are
    // looked up once.
    // (file, script, pixel size); looked up by views, so finding an open face copies no text.
    std::map<std::tuple<std::string, std::string, int>, TTF_Font*, std::less<>> faces_;
    std::string faceFile_;  // the face's file being looked up, kept for its room
    std::map<std::string, std::string, std::less<>> familyFiles_;
    unsigned fontsGeneration_ = 0;
    TextCache<int> widths_{512};
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    // Reused by every line measured or rendered.
    std::vector<ScriptRun> runs_;
    struct FontRun {
        TTF_Font* font = nullptr;
        std::string text;
    };
    std::vector<FontRun> fontRuns_;
    std::size_t fontRunCount_ = 0;
    std::string key_;
    std::vector<Piece> pieces_;
};

}  // namespace engine::desktop
