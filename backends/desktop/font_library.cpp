#include "backends/desktop/font_library.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/log.h"

namespace engine::desktop {
namespace {

constexpr std::size_t kMaxOpenFonts = 48;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The file of the regular face of `family`, empty when fontconfig only offers another family.
std::string FindFontFile(const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>((family + ":style=Regular").c_str()));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::string file;
    FcChar8* matchedFamily = nullptr;
    FcChar8* matchedFile = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &matchedFile) == FcResultMatch &&
        Lower(reinterpret_cast<const char*>(matchedFamily)) == Lower(family))
        file = reinterpret_cast<const char*>(matchedFile);
    FcPatternDestroy(match);
    return file;
}

const char* ScriptTag(Script s) {
    switch (s) {
        case Script::Devanagari:
            return "Deva";
        case Script::Tamil:
            return "Taml";
        default:
            return "Latn";
    }
}

}  // namespace

bool FontLibrary::Init() {
    if (ready_) return true;
    if (TTF_Init() != 0) {
        Log::Warning(std::string("Desktop backend: SDL2_ttf failed, no text (") + TTF_GetError() + ")");
        return false;
    }
    ttfInitialised_ = true;
    if (!FcInit()) Log::Warning("Desktop backend: fontconfig failed to initialise");
    files_[static_cast<int>(Script::Latin)] = FindFontFile("Noto Sans");
    files_[static_cast<int>(Script::Devanagari)] = FindFontFile("Noto Sans Devanagari");
    files_[static_cast<int>(Script::Tamil)] = FindFontFile("Noto Sans Tamil");
    if (files_[0].empty()) {
        Log::Warning("Desktop backend: Noto Sans not found through fontconfig, no text");
        Shutdown();
        return false;
    }
    for (Script s : {Script::Devanagari, Script::Tamil}) {
        if (files_[static_cast<int>(s)].empty()) {
            Log::Warning(std::string("Desktop backend: no Noto Sans font for script ") + ScriptTag(s) +
                         ", using the Latin font");
            files_[static_cast<int>(s)] = files_[0];
        }
    }
    ready_ = true;
    return true;
}

void FontLibrary::Shutdown() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    widths_.Clear();
    if (ttfInitialised_) TTF_Quit();
    ttfInitialised_ = false;
    ready_ = false;
}

TTF_Font* FontLibrary::Font(Script script, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const std::pair<int, int> key{static_cast<int>(script), pixelSize};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenFonts) {  // window resizes leave sizes behind
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* font = TTF_OpenFont(files_[static_cast<std::size_t>(script)].c_str(), pixelSize);
    if (!font) {
        Log::Warning(std::string("Desktop backend: cannot open font ") +
                     files_[static_cast<std::size_t>(script)] + ": " + TTF_GetError());
        return nullptr;
    }
    if (script != Script::Latin) {
        // Without the script tag HarfBuzz leaves Indic text unshaped.
        TTF_SetFontScriptName(font, ScriptTag(script));
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    }
    fonts_[key] = font;
    return font;
}

int FontLibrary::MeasureLine(std::string_view line, int pixelSize) {
    if (!ready_ || line.empty()) return 0;
    if (const int* known = widths_.Find(pixelSize, line)) return *known;
    int total = 0;
    SplitScriptRuns(line, runs_);
    for (const ScriptRun& run : runs_) {
        int w = 0, h = 0;
        if (TTF_Font* font = Font(run.script, pixelSize);
            font && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0)
            total += w;
    }
    widths_.Claim(pixelSize, line).value = total;
    return total;
}

int FontLibrary::LineHeight(int pixelSize) {
    TTF_Font* font = ready_ ? Font(Script::Latin, pixelSize) : nullptr;
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

SDL_Surface* FontLibrary::RenderLine(std::string_view line, int pixelSize) {
    if (!ready_ || line.empty()) return nullptr;
    std::vector<Piece>& pieces = pieces_;
    pieces.clear();
    int width = 0, ascent = 0, descent = 0;
    const SDL_Color white{255, 255, 255, 255};
    SplitScriptRuns(line, runs_);
    for (const ScriptRun& run : runs_) {
        TTF_Font* font = Font(run.script, pixelSize);
        SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, run.text.c_str(), white) : nullptr;
        if (!s) continue;
        pieces.push_back({s, TTF_FontAscent(font)});
        width += s->w;
        ascent = std::max(ascent, TTF_FontAscent(font));
        descent = std::max(descent, s->h - TTF_FontAscent(font));
    }
    SDL_Surface* out = nullptr;
    if (width > 0 && ascent + descent > 0) {
        out = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_RGBA32);
    }
    if (out) {
        // Transparent white, so that filtering at glyph edges does not darken them.
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
        int x = 0;
        for (const Piece& p : pieces) {
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - p.ascent, p.surface->w, p.surface->h};  // runs share one baseline
            SDL_BlitSurface(p.surface, nullptr, out, &at);
            x += p.surface->w;
        }
    }
    for (const Piece& p : pieces) SDL_FreeSurface(p.surface);
    return out;
}

}  // namespace engine::desktop
