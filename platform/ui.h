#pragma once
// Interface elements: rectangles (or simple shapes) with colour, optional text, and tappable
// controls with stable ids (tests and scripted input press them by id). Coordinates are virtual
// interface pixels (platform/render.h); the element's rect is relative to its nearest UiElement
// ancestor, and an element's scale grows or shrinks it and its children about its centre.
#include <functional>
#include <string>

#include "platform/render.h"
#include "platform/scene.h"

namespace engine {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class UiElement : public Component {
public:
    UiRect rect;
    Color color{1, 1, 1, 0};  // transparent: text only
    float cornerRadius = 0;
    std::string text;
    float textSize = 48;
    Color textColor = Color::White();
    TextAlign align = TextAlign::Center;
    /// The font set and material the text is drawn with (platform/ui_fonts.h); empty: the
    /// backend's own font for every script.
    std::string font;
    std::string material;
    /// Drawn above elements with a lower order; equal orders draw in creation order.
    int sortOrder = 0;
    /// Multiplies the alpha of the element and its children (fades).
    float alpha = 1;
    UiShape shape = UiShape::Rect;
    /// A ring's drawn share, clockwise from the top (count-down rings), 0..1.
    float fill = 1;
    /// A ring's width in interface pixels.
    float thickness = 16;
    /// About the rect's centre, applied to the children too (pops and pulses).
    Vec2 scale{1, 1};

    /// A control: tappable when it has an id or a click handler.
    std::string controlId;
    std::function<void()> onClick;
    bool interactable = true;

    void OnEnable() override;
    void OnDisable() override;

    /// The rect in screen space (parents' offsets and scales applied).
    UiRect screenRect() const;
    /// The product of the scales from the top element down to this one (text sizes follow it).
    Vec2 screenScale() const;
    float effectiveAlpha() const;
};

class UiSystem {
public:
    /// The active, interactable control with this id, or nullptr.
    static UiElement* FindControl(const std::string& id);
    /// True when the current touch started on a control (swipes ignore it).
    static bool touchOnControl();
    /// Engine side: route this frame's touches to controls.
    static void ProcessTouches();
    /// Engine side: the frame's interface items, one or two per visible element (its rect, its text).
    static void Collect(RenderFrame& frame);
    static void Reset();
};

}  // namespace engine
