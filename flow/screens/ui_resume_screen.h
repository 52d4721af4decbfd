#pragma once
// The resume count-down: 3, 2, 1, 0 with a shrinking wheel, read from the shared resume timer
// (the run's view manager counts it down); at 0 the in-run screen comes back.
#include <string>

#include "foundation/game_event.h"
#include "foundation/shared_variables.h"
#include "ui/ui_label.h"
#include "ui/ui_view.h"

class UIResumeScreen : public Trevik::UI::UIScreen {
public:
    static constexpr float kSeconds = 3;

    Trevik::UI::UILabel* counter = nullptr;
    GameEvent* ShowMainScreenEvent = nullptr;
    std::string soundEffect = "ui_tick";
    engine::UiElement* countDownWheel = nullptr;
    FloatVariable* resumeTimer = nullptr;

    void Awake() override;
    void Update() override;

private:
    float nextTick_ = kSeconds;
    bool done_ = false;
};
