#pragma once
// The looks of interface letters beyond plain white: a dark outline around them, or a soft shadow
// below and to the right. Applied to a rendered line (white on transparent, RGBA32) and tinted
// with the text colour when drawn, the dark parts stay dark.
#include <SDL.h>

#include "platform/ui_fonts.h"

namespace engine::desktop {

/// Pixels the material adds to each side of a line at `pixelSize`: left/top and right/bottom.
struct MaterialMargin {
    int before = 0, after = 0;
};
MaterialMargin MarginOf(TextMaterialStyle style, int pixelSize);

/// A new surface with the material applied to `line` (which stays the caller's); null when the
/// style is plain or no surface can be made.
SDL_Surface* ApplyMaterial(SDL_Surface* line, TextMaterialStyle style, int pixelSize);

}  // namespace engine::desktop
