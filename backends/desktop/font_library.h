#pragma once
// Fonts for interface text: Noto Sans for Latin, Noto Sans Devanagari and Tamil for those scripts
// (found through fontconfig), opened with SDL2_ttf at each pixel size in use. Lines are measured
// and rendered run by run, one font per script run.
#include <SDL_ttf.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/desktop/script_runs.h"
#include "backends/desktop/text_cache.h"

namespace engine::desktop {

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
    int MeasureLine(std::string_view line, int pixelSize);
    /// Height in pixels of one line (the Latin font's line skip).
    int LineHeight(int pixelSize);
    /// The line in white on transparent (RGBA32), null for an empty line. The caller frees it.
    SDL_Surface* RenderLine(std::string_view line, int pixelSize);

private:
    TTF_Font* Font(Script script, int pixelSize);

    bool ready_ = false;
    bool ttfInitialised_ = false;
    std::array<std::string, 3> files_;                // by Script; empty when not found
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (script, pixel size)
    TextCache<int> widths_{512};
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    // Reused by every line measured or rendered.
    std::vector<ScriptRun> runs_;
    std::vector<Piece> pieces_;
};

}  // namespace engine::desktop
