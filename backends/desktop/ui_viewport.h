#pragma once
// Where the virtual interface screen (kUiWidth x kUiHeight) sits in a window: scaled uniformly to
// fit and centred, so bars appear on the long side when the window's proportions differ.
#include <algorithm>

#include "platform/math.h"
#include "platform/render.h"

namespace engine::desktop {

struct UiViewport {
    float scale = 1.0f;  // window pixels per interface pixel
    float offsetX = 0.0f, offsetY = 0.0f;

    static UiViewport Fit(float windowWidth, float windowHeight) {
        UiViewport v;
        if (windowWidth <= 0 || windowHeight <= 0) return v;
        v.scale = std::min(windowWidth / kUiWidth, windowHeight / kUiHeight);
        v.offsetX = 0.5f * (windowWidth - kUiWidth * v.scale);
        v.offsetY = 0.5f * (windowHeight - kUiHeight * v.scale);
        return v;
    }
    Vec2 ToWindow(Vec2 ui) const { return {offsetX + ui.x * scale, offsetY + ui.y * scale}; }
    Vec2 ToUi(Vec2 window) const { return {(window.x - offsetX) / scale, (window.y - offsetY) / scale}; }
};

}  // namespace engine::desktop
