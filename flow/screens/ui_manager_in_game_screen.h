#pragma once
// The run scene's view manager: the in-run screen, the pause, revive and game-over popups, the
// resume count-down, the flash and the not-enough-gems answer. Each operation shows one view and
// is a response the run scene wires to an event. Views of later parts of the game (obstacle
// tutorial, age gate, settings, notifications, booster) open once their templates exist.
#include "flow/screens/run_screen_context.h"
#include "foundation/resource_asset.h"
#include "foundation/shared_variables.h"
#include "ui/ui_manager.h"

class UIGameReviveScreen;
class UIGameplayScreen;

struct RunScreenViews {
    ResourceAsset gamePlay{"ui/views/game_play_screen.json"};
    ResourceAsset gameOver{"ui/views/game_over_screen.json"};
    ResourceAsset revive{"ui/views/game_revive_screen.json"};
    ResourceAsset resume{"ui/views/resume_screen.json"};
    ResourceAsset pause{"ui/views/pause_popup.json"};
    ResourceAsset flash{"ui/views/flash_popup.json"};
    ResourceAsset notEnoughGems{"ui/views/not_enough_gems_popup.json"};
    ResourceAsset obstacle;
    ResourceAsset ageGate;
    ResourceAsset settings;
    ResourceAsset notification;
    ResourceAsset booster;
};

class UIManagerInGameScreen : public Trevik::UI::UIManager {
public:
    RunScreenContext context;
    RunScreenViews views;
    /// Seconds left on the resume count-down (shared with the resume screen).
    FloatVariable* resumeTimer = nullptr;

    void Awake() override;
    void Start() override;

    void Setup();
    void GameOver();
    void GameRevive();
    /// The resume count-down: 3 s of real time, then the in-run screen.
    void ResumeScreen();
    void Obstacle_Tutorial_Popup();
    void UIAgeGatePopup_Popup();
    void UIUIPausePopup_Popup();
    void UIShowSettingsPopup();
    void ShowUIFlashPopup();
    void ShowNotificationPopup();
    void ShowUIBoosterPopup();
    void ShowNotEnoughGemsPopup();

    /// The revive offer while it is up; nullptr otherwise.
    UIGameReviveScreen* ReviveScreen() const;
    /// The in-run screen while it is up; nullptr otherwise.
    UIGameplayScreen* GameplayScreen() const;

private:
    /// Views whose template is not authored yet are skipped quietly.
    bool Show(ResourceAsset& view);
    engine::Task CountResumeTimer();
    engine::TaskHandle resumeCount_;
};

/// Registers the run's screen kinds (with their controls and elements) for templates to name.
void RegisterRunScreenViews();
