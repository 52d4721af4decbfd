/*
 * Draws the interface's icons from simple coloured shapes instead of image files. A name becomes
 * an index through IconByName, and BuildIcon turns the index into a square root element with one
 * child for each entry of PartsOf. Parts are measured in shares of the square's side, so one
 * description serves every size.
 */
#include "ui/ui_icons.h"

#include <algorithm>
#include <string>

namespace Trevik::UI {
namespace {

using engine::Color;
using engine::UiShape;

constexpr Color kGem{0.25f, 0.85f, 0.95f, 1};
constexpr Color kGemLight{0.75f, 0.97f, 1.0f, 1};
constexpr Color kGold{1.0f, 0.78f, 0.2f, 1};
constexpr Color kGoldDark{0.9f, 0.55f, 0.1f, 1};
constexpr Color kInk{0.2f, 0.25f, 0.4f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRoof{0.95f, 0.4f, 0.3f, 1};
constexpr Color kMagnet{0.9f, 0.2f, 0.25f, 1};
constexpr Color kSteel{0.85f, 0.88f, 0.92f, 1};
constexpr Color kShield{0.2f, 0.5f, 0.95f, 1};
constexpr Color kFlame{1.0f, 0.6f, 0.1f, 1};
constexpr Color kShieldLight{0.45f, 0.7f, 1.0f, 1};

// A name's position is the index that BuildIcon casts to UiIcon, so the order here must follow the
// enum; a name out of place would bring up another icon's shapes.
constexpr const char* kNames[kIconCount] = {"gem",    "token",        "pause", "play",   "home",
                                            "video",  "star",         "close", "magnet", "shield",
                                            "flying", "doubleTokens", "gift"};

// One shape of an icon. Sizes and corner are shares of the side, so Add must multiply them by the
// side before they reach an element.
struct Part {
    UiShape shape;
    // In units of the icon's square side, from its top-left.
    float x, y, w, h;
    Color color;
    float corner = 0;  // share of the side
};

void Add(engine::Scene& scene, engine::Transform* icon, float side, const Part& p, int order) {
    auto* obj = scene.CreateObject("Shape");
    obj->transform()->SetParent(icon, false);
    auto* e = obj->AddComponent<engine::UiElement>();
    // On a side of 100, the gem's first part (0.1, 0.05, 0.8, 0.9) becomes a rect at 10, 5 of 80
    // by 90.
    e->rect = {p.x * side, p.y * side, p.w * side, p.h * side};
    e->shape = p.shape;
    e->color = p.color;
    e->cornerRadius = p.corner * side;
    e->thickness = 0.12f * side;
    // The parts of an icon share one order, so nothing in this number separates them; the lists in
    // PartsOf name the shapes behind before those in front.
    e->sortOrder = order;
}

std::vector<Part> PartsOf(UiIcon icon) {
    switch (icon) {
        case UiIcon::Gem:
            return {{UiShape::Diamond, 0.1f, 0.05f, 0.8f, 0.9f, kGem},
                    {UiShape::Diamond, 0.3f, 0.2f, 0.3f, 0.35f, kGemLight}};
        case UiIcon::Token:
            // A corner of 0.45 is half the 0.9 side, which rounds the square into a disc.
            return {{UiShape::Rect, 0.05f, 0.05f, 0.9f, 0.9f, kGold, 0.45f},
                    {UiShape::Ring, 0.2f, 0.2f, 0.6f, 0.6f, kGoldDark}};
        case UiIcon::Pause:
            return {{UiShape::Rect, 0.2f, 0.15f, 0.2f, 0.7f, kInk, 0.06f},
                    {UiShape::Rect, 0.6f, 0.15f, 0.2f, 0.7f, kInk, 0.06f}};
        case UiIcon::Play:
            // Spans 0.22 to 0.88, a little right of centre, as a triangle's weight lies towards
            // its base on the left.
            return {{UiShape::TriangleRight, 0.22f, 0.12f, 0.66f, 0.76f, kWhite}};
        case UiIcon::Home:
            // The roof reaches down to 0.5 and the wall starts at 0.48, so no gap shows between
            // them.
            return {{UiShape::TriangleUp, 0.05f, 0.05f, 0.9f, 0.45f, kRoof},
                    {UiShape::Rect, 0.2f, 0.48f, 0.6f, 0.45f, kWhite, 0.05f},
                    {UiShape::Rect, 0.42f, 0.65f, 0.16f, 0.28f, kRoof, 0.03f}};
        case UiIcon::Video:
            return {{UiShape::Rect, 0.05f, 0.18f, 0.9f, 0.64f, kWhite, 0.12f},
                    {UiShape::TriangleRight, 0.38f, 0.32f, 0.3f, 0.36f, kRoof}};
        case UiIcon::Star:
            return {{UiShape::Star, 0.0f, 0.0f, 1.0f, 1.0f, kGold}};
        case UiIcon::Close:
            // Again a disc, as 0.4 is half of 0.8; the bar across it is centred on 0.5 both ways.
            return {{UiShape::Rect, 0.1f, 0.1f, 0.8f, 0.8f, kRoof, 0.4f},
                    {UiShape::Rect, 0.25f, 0.44f, 0.5f, 0.12f, kWhite, 0.05f}};
        case UiIcon::Magnet:  // a horseshoe magnet with steel tips
            // The arms run down to 0.7, into the base that starts at 0.62, and the steel tips end
            // at 0.22, just over the arms' tops at 0.2. The overlaps keep the joints closed.
            return {{UiShape::Rect, 0.12f, 0.2f, 0.24f, 0.5f, kMagnet},
                    {UiShape::Rect, 0.64f, 0.2f, 0.24f, 0.5f, kMagnet},
                    {UiShape::Rect, 0.12f, 0.62f, 0.76f, 0.3f, kMagnet, 0.15f},
                    {UiShape::Rect, 0.12f, 0.06f, 0.24f, 0.16f, kSteel, 0.03f},
                    {UiShape::Rect, 0.64f, 0.06f, 0.24f, 0.16f, kSteel, 0.03f}};
        case UiIcon::Shield:  // a flat-topped shield coming to a point, with a star on it
            // The diamond is widest at 0.59, close below the plate's end at 0.55, and equally
            // wide, so the straight sides run on into the point.
            return {{UiShape::Rect, 0.12f, 0.05f, 0.76f, 0.5f, kShield, 0.08f},
                    {UiShape::Diamond, 0.12f, 0.2f, 0.76f, 0.78f, kShield},
                    {UiShape::Star, 0.3f, 0.22f, 0.4f, 0.4f, kWhite}};
        case UiIcon::Flying:  // a rocket going up
            // Fins and flame come first because the body covers part of them: it ends at 0.78,
            // leaving the flame visible from there to 0.98. The last part is a round window, its
            // corner being half its side.
            return {{UiShape::TriangleUp, 0.16f, 0.5f, 0.26f, 0.3f, kRoof},
                    {UiShape::TriangleUp, 0.58f, 0.5f, 0.26f, 0.3f, kRoof},
                    {UiShape::Diamond, 0.38f, 0.66f, 0.24f, 0.32f, kFlame},
                    {UiShape::Rect, 0.33f, 0.22f, 0.34f, 0.56f, kWhite, 0.12f},
                    {UiShape::TriangleUp, 0.33f, 0.02f, 0.34f, 0.24f, kRoof},
                    {UiShape::Rect, 0.42f, 0.34f, 0.16f, 0.16f, kShield, 0.08f}};
        case UiIcon::DoubleTokens:  // two tokens, one in front of the other
            // The second token repeats the first, moved by 0.34 both ways, with the same sizes;
            // change them together.
            return {{UiShape::Rect, 0.02f, 0.02f, 0.62f, 0.62f, kGold, 0.31f},
                    {UiShape::Ring, 0.12f, 0.12f, 0.42f, 0.42f, kGoldDark},
                    {UiShape::Rect, 0.36f, 0.36f, 0.62f, 0.62f, kGold, 0.31f},
                    {UiShape::Ring, 0.46f, 0.46f, 0.42f, 0.42f, kGoldDark}};
        case UiIcon::Gift:  // a wrapped box with a gold ribbon and bow
            // The ribbon runs from the lid's top at 0.27 to the box's bottom at 0.96. The bow's
            // two diamonds meet at 0.5, under the knot that spans 0.4 to 0.6.
            return {{UiShape::Rect, 0.1f, 0.42f, 0.8f, 0.54f, kShield, 0.06f},
                    {UiShape::Rect, 0.03f, 0.27f, 0.94f, 0.2f, kShieldLight, 0.05f},
                    {UiShape::Rect, 0.42f, 0.27f, 0.16f, 0.69f, kGold},
                    {UiShape::Diamond, 0.18f, 0.02f, 0.32f, 0.3f, kGold},
                    {UiShape::Diamond, 0.5f, 0.02f, 0.32f, 0.3f, kGold},
                    {UiShape::Rect, 0.4f, 0.14f, 0.2f, 0.16f, kGoldDark, 0.08f}};
    }
    // Reached by a value without a case above; the icon is then an empty box with no shapes.
    return {};
}

}  // namespace

int IconByName(const std::string& name) {
    // The match is exact, including case. The -1 for an unknown name can go straight to BuildIcon,
    // which answers it with null.
    for (int i = 0; i < kIconCount; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

engine::GameObject* BuildIcon(engine::Scene& scene, engine::Transform* parent, int index, engine::UiRect rect,
                              int sortOrder) {
    if (index < 0 || index >= kIconCount) return nullptr;
    // Lives until the function returns, so it spans the making of the root and all its parts.
    engine::LifecycleBatch batch;
    auto* icon = scene.CreateObject("Icon");
    if (parent) icon->transform()->SetParent(parent, false);
    // The icon keeps its proportions: a square centred in the rect.
    const float side = std::min(rect.w, rect.h);
    auto* box = icon->AddComponent<engine::UiElement>();
    // In a rect of 200 by 100 at the origin the side is 100 and the box starts at x 50, y 0.
    box->rect = {rect.x + (rect.w - side) * 0.5f, rect.y + (rect.h - side) * 0.5f, side, side};
    box->sortOrder = sortOrder;
    for (const Part& p : PartsOf(static_cast<UiIcon>(index)))
        Add(scene, icon->transform(), side, p, sortOrder);
    return icon;
}

}  // namespace Trevik::UI
