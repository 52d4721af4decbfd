/*
 * Measures and renders single lines of interface text. Init must succeed first, since until then
 * measuring gives 0 and rendering gives null. Both paths call Runs, which cuts the line into
 * pieces that each have one open font, and then walk fontRuns_ up to fontRunCount_, measuring or
 * drawing piece by piece. Fonts are opened on first use and kept by pixel size, and widths are
 * kept in a cache that is dropped when the registered font sets change. The scratch buffers are
 * members reused by each call, so a result held in them lasts only until the next line.
 */
#include "backends/desktop/font_library.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "backends/desktop/text_material.h"
#include "platform/content.h"
#include "platform/log.h"

namespace engine::desktop {
namespace {

constexpr std::size_t kMaxOpenFonts = 48;

// The open fonts are a bounded cache that is emptied when full. A line's runs hold several fonts
// at once, so room for all of them is made before the first is opened: emptying the cache while
// they are gathered would close a font an earlier run still draws with.
template <class Map>
void MakeRoom(Map& open, std::size_t needed) {
    // With 44 fonts open and 4 needed the total is 48 and nothing closes; with 45 open, all of
    // them are closed. Pointers handed out earlier are then dead, so callers must not keep a font
    // across lines.
    if (open.size() + needed <= kMaxOpenFonts) return;
    for (auto& [key, font] : open) TTF_CloseFont(font);
    open.clear();
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 0x7F are where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The file of the regular face of `family`, empty when fontconfig only offers another family.
std::string FindFontFile(const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>((family + ":style=Regular").c_str()));
    if (!pattern) return {};
    // Both substitutions must run before FcFontMatch: they apply the configuration's rules and
    // fill in the defaults that matching relies on.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::string file;
    FcChar8* matchedFamily = nullptr;
    FcChar8* matchedFile = nullptr;
    // fontconfig answers with its nearest font even when the family is not installed, so the name
    // it returns is compared, ignoring ASCII case, before its file is accepted. Both strings
    // belong to the match and are copied out before it is destroyed.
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

// One code point at `i`, moving past it; malformed bytes come out as U+FFFD, one byte each.
char32_t Decode(std::string_view s, std::size_t& i) {
    // The caller guarantees i < s.size(). For the bytes C3 A9, the lead byte gives one extra byte
    // and the bits 3, then (3 << 6) | 0x29 makes U+00E9 and i moves on by 2.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = b0;
    if (b0 >= 0x80) {
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1, cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07;
        } else {
            ++i;
            return 0xFFFD;
        }
    }
    // A sequence cut off by the end of the text must not be read past it, so its lead byte alone
    // becomes U+FFFD.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return extra == 0 ? cp : 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        // Only the lead byte is consumed here, so the byte that broke the sequence is decoded
        // afresh on the next call and a valid character after the damage survives.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

bool FontLibrary::Init() {
    // A second call after success does nothing, which keeps TTF_Init matched by a single TTF_Quit.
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
        // Shutdown undoes the TTF_Init above, so a failed Init leaves nothing open and can be
        // tried again.
        Shutdown();
        return false;
    }
    for (Script s : {Script::Devanagari, Script::Tamil}) {
        if (files_[static_cast<int>(s)].empty()) {
            Log::Warning(std::string("Desktop backend: no Noto Sans font for script ") + ScriptTag(s) +
                         ", using the Latin font");
            // The slot gets the Latin file so that Font has something to open for this script too.
            files_[static_cast<int>(s)] = files_[0];
        }
    }
    ready_ = true;
    return true;
}

void FontLibrary::Shutdown() {
    // Fonts have to be closed while SDL2_ttf is still running, so both maps are emptied before
    // TTF_Quit. The flags are reset afterwards, which makes a repeated call, such as the
    // destructor's, harmless.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    for (auto& [key, font] : faces_) TTF_CloseFont(font);
    faces_.clear();
    widths_.Clear();
    if (ttfInitialised_) TTF_Quit();
    ttfInitialised_ = false;
    ready_ = false;
}

TTF_Font* FontLibrary::Font(Script script, int pixelSize) {
    // Clamping comes before the key is built, so sizes 1500 and 2000 share the one font opened at
    // 1024, and 0 or less opens at 1.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const std::pair<int, int> key{static_cast<int>(script), pixelSize};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    MakeRoom(fonts_, 1);  // window resizes leave sizes behind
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

TTF_Font* FontLibrary::Face(const UiFontFace& face, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // The path is built in a member buffer, so looking up a face that is already open reuses its
    // room instead of allocating.
    std::string& file = faceFile_;
    if (!face.source.contentPath.empty()) {
        if (!Content::IsSafePath(face.source.contentPath)) return nullptr;
        file.assign(Content::Root());
        file += '/';
        file.append(face.source.contentPath);
    } else {
        auto known = familyFiles_.find(face.source.systemFamily);
        // An empty result is stored as well, so a family that is not installed costs one
        // fontconfig search and is then skipped by the empty check below.
        if (known == familyFiles_.end())
            known =
                familyFiles_.emplace(face.source.systemFamily, FindFontFile(face.source.systemFamily)).first;
        file.assign(known->second);
    }
    if (file.empty()) return nullptr;
    // The lookup key holds views into file and face.script. The owning key is made only on a miss,
    // since the map has to keep its own copies.
    const auto found = std::tuple<std::string_view, std::string_view, int>(file, face.script, pixelSize);
    if (auto it = faces_.find(found); it != faces_.end()) return it->second;
    const auto key = std::make_tuple(file, face.script, pixelSize);
    MakeRoom(faces_, 1);
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        Log::Warning("Desktop backend: cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    // The script each face is shaped in: the game's Indic and Arabic faces take text it has
    // already put in drawing order, so they are shaped with the common script, left to right.
    TTF_SetFontScriptName(font, face.script.c_str());
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    faces_[key] = font;
    return font;
}

void FontLibrary::Runs(std::string_view line, int pixelSize, const TextLook& look) {
    fontRunCount_ = 0;
    auto add = [&](TTF_Font* font, std::string_view bytes) {
        // Neighbouring pieces with the same font are joined, so they are shaped and drawn as one
        // string. Entries beyond fontRunCount_ are left from earlier lines and keep their string
        // buffers for reuse.
        if (fontRunCount_ > 0 && fontRuns_[fontRunCount_ - 1].font == font) {
            fontRuns_[fontRunCount_ - 1].text.append(bytes);
            return;
        }
        if (fontRunCount_ == fontRuns_.size()) fontRuns_.emplace_back();
        fontRuns_[fontRunCount_].font = font;
        fontRuns_[fontRunCount_].text.assign(bytes);
        ++fontRunCount_;
    };
    const std::vector<UiFontFace>* set = look.font.empty() ? nullptr : UiFonts::FindFont(look.font);
    std::array<TTF_Font*, 4> faces{};
    std::size_t count = 0;
    // Room for every font this line can need is made before the first is opened. The MakeRoom(…,
    // 1) calls inside Face and Font then cannot empty the cache halfway and leave faces[] or
    // fontRuns_ with closed fonts.
    MakeRoom(faces_, faces.size());
    MakeRoom(fonts_, files_.size());
    if (set)
        for (const UiFontFace& f : *set)
            if (count < faces.size())
                if (TTF_Font* font = Face(f, pixelSize)) faces[count++] = font;
    if (count == 0) {  // no set, or none of its faces opens: the default fonts by script
        SplitScriptRuns(line, runs_);
        for (const ScriptRun& run : runs_)
            if (TTF_Font* font = Font(run.script, pixelSize)) add(font, run.text);
        return;
    }
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t start = i;
        const char32_t cp = Decode(line, i);
        // The first face that has the character wins, in the order of the set. The last face is
        // not asked, so it takes whatever the others lack: with three faces, a character missing
        // from the first two goes to the third.
        std::size_t f = 0;
        while (f + 1 < count && !TTF_GlyphIsProvided32(faces[f], cp)) ++f;
        add(faces[f], line.substr(start, i - start));
    }
}

// The separators keep the three parts apart, so font "a" with material "bc" and font "ab" with
// material "c" get different keys. The returned view may point into key_, so it holds only until
// the next call.
std::string_view FontLibrary::CacheKey(std::string_view line, const TextLook& look) {
    if (look.font.empty() && look.material.empty()) return line;
    key_.assign(look.font);
    key_ += '\x1f';
    key_.append(look.material);
    key_ += '\x1f';
    key_.append(line);
    return key_;
}

int FontLibrary::MeasureLine(std::string_view line, int pixelSize, const TextLook& look) {
    if (!ready_ || line.empty()) return 0;
    if (fontsGeneration_ != UiFonts::Generation()) {  // the sets changed: widths may have
        fontsGeneration_ = UiFonts::Generation();
        widths_.Clear();
    }
    if (const int* known = widths_.Find(pixelSize, CacheKey(line, look))) return *known;
    int total = 0;
    Runs(line, pixelSize, look);
    // Each run is measured with its own font and the widths are added up; a run that SDL2_ttf
    // cannot measure adds nothing.
    for (std::size_t r = 0; r < fontRunCount_; ++r) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(fontRuns_[r].font, fontRuns_[r].text.c_str(), &w, &h) == 0) total += w;
    }
    const MaterialMargin m = MarginOf(UiFonts::MaterialStyle(look.material), pixelSize);
    // The material's margin is added once for the whole line, not per run, and a line with no
    // width gets none.
    if (total > 0) total += m.before + m.after;
    widths_.Claim(pixelSize, CacheKey(line, look)).value = total;
    return total;
}

int FontLibrary::LineHeight(int pixelSize) {
    // Before Init, or when the font cannot be opened, the pixel size itself stands in, so layout
    // still gets a usable height.
    TTF_Font* font = ready_ ? Font(Script::Latin, pixelSize) : nullptr;
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

SDL_Surface* FontLibrary::RenderLine(std::string_view line, int pixelSize, const TextLook& look) {
    if (!ready_ || line.empty()) return nullptr;
    std::vector<Piece>& pieces = pieces_;
    pieces.clear();
    int width = 0, ascent = 0, descent = 0;
    const SDL_Color white{255, 255, 255, 255};
    Runs(line, pixelSize, look);
    for (std::size_t r = 0; r < fontRunCount_; ++r) {
        TTF_Font* font = fontRuns_[r].font;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, fontRuns_[r].text.c_str(), white);
        // A run that fails to render is left out and the rest of the line closes up around it.
        if (!s) continue;
        pieces.push_back({s, TTF_FontAscent(font)});
        width += s->w;
        ascent = std::max(ascent, TTF_FontAscent(font));
        // Ascent and descent are maximised separately. Runs with ascent 20 and height 26, and
        // ascent 24 and height 30, give 24 + 6 = 30 rows, and the first run is placed 4 rows down.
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
            // With blending off, the pixels are copied together with their alpha instead of being
            // mixed into the background.
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - p.ascent, p.surface->w, p.surface->h};  // runs share one baseline
            SDL_BlitSurface(p.surface, nullptr, out, &at);
            x += p.surface->w;
        }
    }
    // The pieces are freed even when no output surface was made; pieces_ keeps stale pointers
    // until the next call clears it.
    for (const Piece& p : pieces) SDL_FreeSurface(p.surface);
    // A styled surface replaces the plain one, which is freed here; on null the plain line is
    // returned as it is.
    if (SDL_Surface* styled = ApplyMaterial(out, UiFonts::MaterialStyle(look.material), pixelSize)) {
        SDL_FreeSurface(out);
        out = styled;
    }
    return out;
}

}  // namespace engine::desktop
