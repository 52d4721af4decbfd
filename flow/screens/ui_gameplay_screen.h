#pragma once
// The in-run screen: the score at the top, the pause control, and a place for the power-up timer
// (the run scene puts it there). The back key pauses too.
#include "foundation/game_event.h"
#include "ui/ui_label.h"
#include "ui/ui_view.h"

class UIGameplayScreen : public Trevik::UI::UIScreen {
public:
    Trevik::UI::UILabel* _scoreText = nullptr;
    /// Shown while the pet meter is full (optional until the pet meter exists).
    engine::GameObject* petMeterFullText = nullptr;
    engine::GameObject* meterFullParticle = nullptr;
    engine::UiElement* petMeter = nullptr;
    GameEvent* pauseGameEvent = nullptr;

    void Awake() override;
    void Update() override;
    void OnBackButton() override;
    void SetupFullPetMeter();
    void RevertFullPetMeter();
    /// Where the power-up timer goes.
    engine::Transform* powerUpArea() const;

private:
    engine::Task BouncePetMeter();
    engine::TaskHandle bounce_;
};
