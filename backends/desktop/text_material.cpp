/*
 * Builds a larger copy of a rendered line in two passes: first the alpha of a dark layer derived
 * from the letters, then the white letters composited over it. MarginOf fixes both the output size
 * and the offset of the letters inside it, so the passes and any caller placing the result must
 * use the same margins.
 */
#include "backends/desktop/text_material.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::desktop {
namespace {

constexpr float kShadowAlpha = 0.45f;

// One pixel up to size 27, two from 28.
int OutlineWidth(int pixelSize) {
    return std::max(1, pixelSize / 14);
}
int ShadowOffset(int pixelSize) {
    return std::max(1, pixelSize / 18);
}

// Anything outside the surface reads as transparent, so the loops below can sample past the line's
// edges without checks of their own.
std::uint8_t AlphaAt(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    return row[x * 4 + 3];  // RGBA32: alpha is the fourth byte in memory
}

}  // namespace

// An outline grows on all sides, while a shadow needs room only to the right and below, which
// leaves the letters at the origin.
MaterialMargin MarginOf(TextMaterialStyle style, int pixelSize) {
    switch (style) {
        case TextMaterialStyle::Outline:
            return {OutlineWidth(pixelSize), OutlineWidth(pixelSize)};
        case TextMaterialStyle::Shadow:
            return {0, ShadowOffset(pixelSize)};
        default:
            return {};
    }
}

SDL_Surface* ApplyMaterial(SDL_Surface* line, TextMaterialStyle style, int pixelSize) {
    if (!line || style == TextMaterialStyle::Plain) return nullptr;
    const MaterialMargin m = MarginOf(style, pixelSize);
    const int w = line->w + m.before + m.after, h = line->h + m.before + m.after;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    // Both early returns come before this lock, so neither has to undo it.
    SDL_LockSurface(line);
    // The dark layer's alpha: the letters grown by a disc (outline) or moved (shadow).
    std::vector<float> under(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f);
    if (style == TextMaterialStyle::Outline) {
        const int r = m.before;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t best = 0;
                // Takes the strongest alpha within the disc and stops adding rows once it is
                // opaque. The extra r in the limit rounds the disc out: for r = 2 the limit is 6,
                // which admits (1, 2) at 5 but not (2, 2) at 8.
                for (int dy = -r; dy <= r && best < 255; ++dy)
                    for (int dx = -r; dx <= r; ++dx)
                        if (dx * dx + dy * dy <= r * r + r)
                            best = std::max(best, AlphaAt(line, x - r + dx, y - r + dy));
                under[static_cast<std::size_t>(y * w + x)] = best / 255.0f;
            }
    } else {
        const int d = m.after;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                under[static_cast<std::size_t>(y * w + x)] =
                    AlphaAt(line, x - d, y - d) / 255.0f * kShadowAlpha;
    }
    SDL_LockSurface(out);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < w; ++x) {
            // White letters over the dark layer ("over" compositing, premultiplied for the sum).
            const float fill = AlphaAt(line, x - m.before, y - m.before) / 255.0f;
            const float dark = under[static_cast<std::size_t>(y * w + x)];
            const float a = fill + dark * (1 - fill);
            // The sum is premultiplied but the surface stores straight alpha, hence the division,
            // skipped where a is 0. With fill 0.5 over dark 1, a is 1 and white is 0.5, stored as
            // grey 128.
            const float white = a > 0 ? fill / a : 1.0f;
            const auto c = static_cast<std::uint8_t>(std::clamp(white * 255.0f + 0.5f, 0.0f, 255.0f));
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = c;
            row[x * 4 + 3] = static_cast<std::uint8_t>(std::clamp(a * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(line);
    return out;
}

}  // namespace engine::desktop
