/*
 * Opens a tooltip bubble from a world point and shrinks it back there on closing. The caller
 * leaves its request in the statics, and Start reads them once to place the bubble and pick the
 * picture. Awake must run first, since it records the resting position that Start then overwrites.
 * Move drives both directions, and ClosingView waits as long as its tweens last.
 */
#include "ui/tool_tip.h"

#include "platform/render.h"
#include "platform/tween.h"
#include "ui/ui_helpers.h"

namespace Trevik::UI {

engine::Vec3 StaticToolTipManager::toolTipPosition{0.0f};
bool StaticToolTipManager::petTokenMeterTip = false;
const PickUpType* StaticToolTipManager::pickUpTypeTip = nullptr;

void StaticToolTipManager::ResetOptions() {
    toolTipPosition = engine::Vec3(0.0f);
    petTokenMeterTip = false;
    pickUpTypeTip = nullptr;
}

namespace {
// The first live camera: the one the frame is drawn from.
const engine::Camera* FrameCamera() {
    // Scenes and their objects are searched in order, skipping inactive objects and disabled
    // cameras; null when none is left.
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (const auto& obj : scene->objects())
            if (obj->activeInHierarchy())
                if (auto* cam = obj->GetComponent<engine::Camera>(); cam && cam->enabled()) return cam;
    return nullptr;
}
}  // namespace

void UIToolTipPopup::Awake() {
    UIPopup::Awake();
    if (!popupGroup) popupGroup = Element("popupGroup");
    if (auto* tip = Element("petMeterToolTip"); tip && !petMeterToolTip) petMeterToolTip = tip->gameObject();
    // Where the layout put the bubble is where it comes to rest, so this is saved before Start
    // moves it.
    if (popupGroup) endRect = {popupGroup->rect.x, popupGroup->rect.y};
}

void UIToolTipPopup::Start() {
    if (!popupGroup) return;
    // Grow out of the point it explains.
    popupGroup->scale = engine::Vec2(0.0f);
    // The projected point is an offset from the canvas centre, while the rect counts from a
    // corner, hence the half canvas. Without a camera the bubble grows from the centre.
    engine::Vec2 at(engine::kUiWidth * 0.5f, engine::kUiHeight * 0.5f);
    if (const engine::Camera* cam = FrameCamera())
        at += GetWorldToScreenPoint(*cam, {engine::kUiWidth, engine::kUiHeight},
                                    StaticToolTipManager::toolTipPosition);
    // Half the size is taken off so that the bubble's middle sits on the point: at x 500 with a
    // width of 200, rect.x is 400.
    popupGroup->rect.x = at.x - popupGroup->rect.w * 0.5f;
    popupGroup->rect.y = at.y - popupGroup->rect.h * 0.5f;
    // Kept for closing, when PreClosingChecks sends the bubble back here.
    startRect = {popupGroup->rect.x, popupGroup->rect.y};
    Move(endRect, 1, engine::Ease::OutBack);

    if (petMeterToolTip) petMeterToolTip->SetActive(false);
    for (auto& [kind, tip] : allPickUpToolTips)
        if (tip) tip->SetActive(false);
    // The pet meter wins when both are requested. A pick-up type without an entry in the map shows
    // no picture.
    if (StaticToolTipManager::petTokenMeterTip) {
        if (petMeterToolTip) petMeterToolTip->SetActive(true);
    } else if (auto it = allPickUpToolTips.find(StaticToolTipManager::pickUpTypeTip);
               it != allPickUpToolTips.end() && it->second) {
        it->second->SetActive(true);
    }
}

void UIToolTipPopup::PreClosingChecks() {
    Move(startRect, 0, engine::Ease::InBack);
}

engine::Task UIToolTipPopup::ClosingView() {
    // Relies on the shrink begun in PreClosingChecks, which takes the same kGrowSeconds; a shorter
    // wait would cut it off.
    co_await engine::WaitRealSeconds(kGrowSeconds);
    co_await UIPopup::ClosingView();
}

void UIToolTipPopup::Move(engine::Vec2 to, float scale, engine::Ease ease) {
    engine::UiElement* e = popupGroup;
    if (!e) return;
    // Both tweens below carry this target, so closing during the opening stops its move and its
    // scaling before new ones start.
    engine::Tweens::Kill(e);
    auto link = engine::Ref<engine::Component>(this);
    engine::Tweens::To([e] { return engine::Vec2(e->rect.x, e->rect.y); },
                       [e](engine::Vec2 p) {
                           e->rect.x = p.x;
                           e->rect.y = p.y;
                       },
                       to, kGrowSeconds)
        .SetEase(ease)
        .SetUpdate(true)
        .SetTarget(e)
        .SetLink(link);
    engine::Tweens::To([e] { return e->scale; }, [e](engine::Vec2 s) { e->scale = s; }, engine::Vec2(scale),
                       kGrowSeconds)
        .SetEase(ease)
        .SetUpdate(true)
        .SetTarget(e)
        .SetLink(link);
}

}  // namespace Trevik::UI
