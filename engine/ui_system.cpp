#include <algorithm>

#include "engine/scene_runtime.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace engine {
namespace {
struct UiState {
    Ref<UiElement> pressed;
    bool touchOnControl = false;
    // Live elements in the order they came on screen; kept by the elements themselves so a
    // frame never has to search every object.
    std::vector<UiElement*> live;
    std::vector<std::pair<int, std::size_t>> drawOrder;  // reused by Collect
};
UiState& S() {
    static UiState s;
    return s;
}

template <class F>
void ForEachElement(F&& f) {
    for (UiElement* e : S().live)
        if (e->isActiveAndEnabled()) f(e);
}

bool IsControl(const UiElement* e) {
    return e->interactable && (!e->controlId.empty() || e->onClick);
}

UiElement* HitTest(Vec2 p) {
    UiElement* best = nullptr;
    ForEachElement([&](UiElement* e) {
        if (!IsControl(e) || e->effectiveAlpha() <= 0.01f) return;
        if (!e->screenRect().Contains(p)) return;
        if (!best || e->sortOrder >= best->sortOrder) best = e;
    });
    return best;
}
}  // namespace

void UiElement::OnEnable() {
    S().live.push_back(this);
}

void UiElement::OnDisable() {
    auto& live = S().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

namespace {
constexpr int kMaxDepth = 32;
// This element and its UiElement ancestors, nearest first (at most kMaxDepth).
int Chain(const UiElement* e, const UiElement* (&out)[kMaxDepth]) {
    int n = 0;
    out[n++] = e;
    for (Transform* t = e->transform()->parent(); t && n < kMaxDepth; t = t->parent())
        if (auto* pe = t->gameObject()->GetComponent<UiElement>()) out[n++] = pe;
    return n;
}
// Walks down from the top element: each one maps its children's coordinates (relative to its own
// top-left) into the screen, scaled about its centre. Ends with this element's top-left and scale.
void Place(const UiElement* e, Vec2& origin, Vec2& scale) {
    const UiElement* chain[kMaxDepth];
    const int n = Chain(e, chain);
    origin = Vec2(0.0f);
    scale = Vec2(1.0f);
    for (int i = n - 1; i >= 0; --i) {
        const UiRect& r = chain[i]->rect;
        const Vec2 half(r.w * 0.5f, r.h * 0.5f);
        const Vec2 centre = origin + scale * (Vec2(r.x, r.y) + half);
        scale *= chain[i]->scale;
        origin = centre - scale * half;
    }
}
}  // namespace

UiRect UiElement::screenRect() const {
    Vec2 origin, scale;
    Place(this, origin, scale);
    return {origin.x, origin.y, rect.w * scale.x, rect.h * scale.y};
}

Vec2 UiElement::screenScale() const {
    Vec2 origin, scale;
    Place(this, origin, scale);
    return scale;
}

float UiElement::effectiveAlpha() const {
    float a = alpha;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* pe = t->gameObject()->GetComponent<UiElement>()) a *= pe->alpha;
    return a;
}

UiElement* UiSystem::FindControl(const std::string& id) {
    UiElement* found = nullptr;
    ForEachElement([&](UiElement* e) {
        if (!found && e->controlId == id && e->interactable) found = e;
    });
    return found;
}

bool UiSystem::touchOnControl() {
    return S().touchOnControl;
}

void UiSystem::ProcessTouches() {
    auto& s = S();
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Began) {
            UiElement* hit = HitTest(t.position);
            s.pressed = hit ? Ref<UiElement>(hit) : Ref<UiElement>();
            s.touchOnControl = hit != nullptr;
        }
        if (t.phase == TouchPhase::Ended) {
            if (s.touchOnControl) {
                // A touch that began and ended in one frame has not been hit-tested yet.
                if (!s.pressed) {
                    if (UiElement* hit = HitTest(t.position)) s.pressed = Ref<UiElement>(hit);
                }
            } else if (!s.pressed) {
                if (UiElement* hit = HitTest(t.position)) {
                    s.pressed = Ref<UiElement>(hit);
                    s.touchOnControl = true;
                }
            }
            UiElement* p = s.pressed.get();
            s.pressed.reset();
            if (p && p->isActiveAndEnabled() && p->screenRect().Contains(t.position) && p->onClick) {
                auto cb = p->onClick;  // the handler may destroy the control
                cb();
            }
        }
    }
    if (Input::touches().empty()) s.touchOnControl = false;
}

void UiSystem::Collect(RenderFrame& frame) {
    // By sort order, then in the order the elements came on screen. Sorting (order, position)
    // pairs keeps that without the buffer a stable sort allocates; the list is reused.
    // Items are written over last frame's, so their strings keep their buffers.
    std::size_t used = 0;
    auto next = [&]() -> DrawUiItem& {
        if (used == frame.ui.size()) frame.ui.emplace_back();
        return frame.ui[used++];
    };
    auto& drawn = S().drawOrder;
    drawn.clear();
    const auto& live = S().live;
    for (std::size_t i = 0; i < live.size(); ++i)
        if (live[i]->isActiveAndEnabled()) drawn.emplace_back(live[i]->sortOrder, i);
    std::sort(drawn.begin(), drawn.end());
    for (const auto& [order, index] : drawn) {
        const UiElement* e = live[index];
        const float a = e->effectiveAlpha();
        if (a <= 0.001f) continue;
        Vec2 origin, scale;
        Place(e, origin, scale);
        const UiRect r{origin.x, origin.y, e->rect.w * scale.x, e->rect.h * scale.y};
        const float shrink = std::min(scale.x, scale.y);
        if (e->color.a > 0 && r.w > 0 && r.h > 0) {
            DrawUiItem& item = next();
            item.kind = DrawUiItem::Kind::Rect;
            item.rect = {r.x,      r.y,      r.w,
                         r.h,      e->color, e->cornerRadius * shrink,
                         e->shape, e->fill,  e->thickness * shrink};
            item.rect.color.a *= a;
        }
        if (!e->text.empty() && scale.y > 0) {
            DrawUiItem& item = next();
            item.kind = DrawUiItem::Kind::Text;
            DrawUiText& t = item.text;
            t.text.assign(e->text);  // into the string kept from the last frame: no new buffer
            t.x = r.x, t.y = r.y, t.w = r.w, t.h = r.h;
            t.size = e->textSize * scale.y;
            t.color = e->textColor;
            t.color.a *= a;
            t.align = e->align;
            t.font.assign(e->font);
            t.material.assign(e->material);
        }
    }
    frame.ui.resize(used);
}

void UiSystem::Reset() {
    auto live = std::move(S().live);
    S() = UiState{};
    S().live = std::move(live);  // elements still alive remove themselves when they go
}

}  // namespace engine
