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

UiRect UiElement::screenRect() const {
    UiRect r = rect;
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* pe = t->gameObject()->GetComponent<UiElement>()) {
            r.x += pe->rect.x;
            r.y += pe->rect.y;
        }
    }
    return r;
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
    std::vector<UiElement*> elements;
    ForEachElement([&](UiElement* e) { elements.push_back(e); });
    std::stable_sort(elements.begin(), elements.end(),
                     [](UiElement* a, UiElement* b) { return a->sortOrder < b->sortOrder; });
    for (UiElement* e : elements) {
        const float a = e->effectiveAlpha();
        if (a <= 0.001f) continue;
        const UiRect r = e->screenRect();
        if (e->color.a > 0) {
            DrawUiItem item;
            item.kind = DrawUiItem::Kind::Rect;
            item.rect = {r.x, r.y, r.w, r.h, e->color, e->cornerRadius};
            item.rect.color.a *= a;
            frame.ui.push_back(item);
        }
        if (!e->text.empty()) {
            DrawUiItem item;
            item.kind = DrawUiItem::Kind::Text;
            item.text = {e->text, r.x, r.y, r.w, r.h, e->textSize, e->textColor, e->align};
            item.text.color.a *= a;
            frame.ui.push_back(item);
        }
    }
}

void UiSystem::Reset() {
    auto live = std::move(S().live);
    S() = UiState{};
    S().live = std::move(live);  // elements still alive remove themselves when they go
}

}  // namespace engine
