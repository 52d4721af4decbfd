#pragma once
// The tooltip: a small bubble that grows out of a point of the screen (the pet meter, a pick-up)
// and explains it with a picture. What it shows is set in StaticToolTipManager before it opens.
#include <map>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "ui/ui_view.h"

struct PickUpType;

namespace Trevik::UI {

class StaticToolTipManager {
public:
    /// Where the bubble grows from, in the world.
    static engine::Vec3 toolTipPosition;
    static bool petTokenMeterTip;
    static const PickUpType* pickUpTypeTip;
    /// Nothing asked for, at the origin.
    static void ResetOptions();
};

class UIToolTipPopup : public UIPopup {
public:
    static constexpr float kGrowSeconds = 0.3f;

    engine::GameObject* petMeterToolTip = nullptr;
    std::map<const PickUpType*, engine::GameObject*> allPickUpToolTips;
    /// Anchored positions the bubble moves between (startRect is taken from toolTipPosition).
    engine::Vec2 endRect{0, 0};
    engine::Vec2 startRect{0, 0};
    engine::UiElement* popupGroup = nullptr;

    void Awake() override;
    void Start() override;
    void PreClosingChecks() override;
    void OnBackButton() override { StartCloseView(); }

protected:
    /// Waits for the bubble to shrink back before the view is gone.
    engine::Task ClosingView() override;

private:
    void Move(engine::Vec2 to, float scale, engine::Ease ease);
};

}  // namespace Trevik::UI
