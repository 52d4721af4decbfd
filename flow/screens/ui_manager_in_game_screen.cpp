/*
 * Each show method hands one entry of views to Show, which tells whether a view came up. Most
 * callers ignore the answer, but GameRevive and GameOver chain on it: a revive offer that cannot
 * be shown becomes game over, and a game-over screen that cannot be shown becomes a direct payout
 * and an exit to the title. The resume count-down runs on shared state: ResumeScreen fills
 * resumeTimer, CountResumeTimer lowers it frame by frame, and the resume screen reads the same
 * variable. Screens reach the run's data through RunScreenContextOf.
 */
#include "flow/screens/ui_manager_in_game_screen.h"

#include <algorithm>

#include "economy/consumable_game_data.h"
#include "flow/screens/game_over_score_count.h"
#include "flow/screens/ui_game_over_screen.h"
#include "flow/screens/ui_game_paused_screen.h"
#include "flow/screens/ui_game_revive_screen.h"
#include "flow/screens/ui_gameplay_screen.h"
#include "flow/screens/ui_not_enough_gems_popup.h"
#include "flow/screens/ui_resume_screen.h"
#include "foundation/shared_assets.h"
#include "platform/time.h"
#include "ui/view_types.h"

using Trevik::UI::ViewKind;
using Trevik::UI::ViewTypes;

// A component with no manager above it gets an empty context rather than a null, so callers can
// use the reference unchecked. That fallback is one static object, emptied on each such call, so
// nothing written into it carries over to the next caller.
RunScreenContext& RunScreenContextOf(const engine::Component& component) {
    if (auto* obj = component.gameObject())
        if (auto* manager = obj->GetComponentInParent<UIManagerInGameScreen>()) return manager->context;
    static RunScreenContext none;
    none = RunScreenContext{};
    return none;
}

// In each entry the first list names controls and the second names elements. The names must match
// what the screen classes look up, such as "counter" and "countDownWheel" in
// UIResumeScreen::Awake.
void RegisterRunScreenViews() {
    ViewTypes::RegisterFrameworkViews();
    ViewTypes::Register(ViewTypes::Of<UIGameplayScreen>("UIGameplayScreen", ViewKind::Screen, {"pause"},
                                                        {"_scoreText", "PowerUpArea"}));
    ViewTypes::Register(
        ViewTypes::Of<UIGamePausedScreen>("UIGamePausedScreen", ViewKind::Popup, {"resume", "home"},
                                          {"scoreText", "gemsText", "petTokenText", "bestScoreText"}));
    ViewTypes::Register(
        ViewTypes::Of<UIResumeScreen>("UIResumeScreen", ViewKind::Screen, {}, {"counter", "countDownWheel"}));
    ViewTypes::Register(ViewTypes::Of<UIGameReviveScreen>(
        "UIGameReviveScreen", ViewKind::Popup, {"revive-gems", "revive-video"},
        {"countdownTimerText", "GemCostText", "currentScore", "countdownTimerImage", "watchAdButtonActive",
         "watchAdButtonInActive", "scoreBar", "barGroup", "bestScoreGroup"}));
    ViewTypes::Register(ViewTypes::Of<UIGameOverScreen>(
        "UIGameOverScreen", ViewKind::Popup, {"gameover-continue"},
        {"scoreText", "gemsText", "petTokenText", "bestScoreText", "tempGemText", "totalGemDisplay",
         "gemDisplay", "flyingGem", "bestScoreParticle"}));
    ViewTypes::Register(
        ViewTypes::Of<UINotEnoughGemsPopup>("UINotEnoughGemsPopup", ViewKind::Popup, {"nogems-ok"}));
}

void UIManagerInGameScreen::Awake() {
    UIManager::Awake();
    // A timer assigned before Awake is kept. The default is the same shared variable that
    // UIResumeScreen falls back to.
    if (!resumeTimer) resumeTimer = &SharedAssets::Float(SharedNames::ResumeTimer);
}

void UIManagerInGameScreen::Start() {
    ShowNotificationPopup();
}

// False means nothing was shown, either because the entry is empty or because ShowUIView refused
// it.
bool UIManagerInGameScreen::Show(ResourceAsset& view) {
    if (ResourceAsset::IsNullOrEmpty(view)) return false;
    return ShowUIView(view);
}

void UIManagerInGameScreen::Setup() {
    Show(views.gamePlay);
}
void UIManagerInGameScreen::GameOver() {
    if (Show(views.gameOver)) return;
    // No game-over screen to show (its template was refused): the run is still recorded, its
    // bonus paid, and the player goes back to the title rather than staying on a dead run.
    SharedAssets::Event(SharedNames::OnEndgameShown).Raise();
    const GameSessionData* run = context.Run();
    // Without a run the bonus is worked out for a score of 0.
    const int32_t bonus = GameOverScoreCount::BonusFor(run ? run->Score : 0, context.bonusTable);
    if (bonus > 0 && context.currency) context.currency->AddCurrency(bonus);
    if (context.leaveToTitle) context.leaveToTitle();
}
void UIManagerInGameScreen::GameRevive() {
    // Without a revive offer to show, the run is over.
    if (!Show(views.revive)) GameOver();
}
void UIManagerInGameScreen::Obstacle_Tutorial_Popup() {
    Show(views.obstacle);
}
void UIManagerInGameScreen::UIAgeGatePopup_Popup() {
    Show(views.ageGate);
}
void UIManagerInGameScreen::UIUIPausePopup_Popup() {
    Show(views.pause);
}
void UIManagerInGameScreen::UIShowSettingsPopup() {
    Show(views.settings);
}
void UIManagerInGameScreen::ShowUIFlashPopup() {
    Show(views.flash);
}
void UIManagerInGameScreen::ShowNotificationPopup() {
    Show(views.notification);
}
void UIManagerInGameScreen::ShowUIBoosterPopup() {
    Show(views.booster);
}
void UIManagerInGameScreen::ShowNotEnoughGemsPopup() {
    Show(views.notEnoughGems);
}

void UIManagerInGameScreen::ResumeScreen() {
    // Fill the timer before showing the view: UIResumeScreen finishes for good on the first update
    // that reads 0, and a completed count-down leaves 0 behind.
    if (resumeTimer) resumeTimer->RuntimeValue = UIResumeScreen::kSeconds;
    Show(views.resume);
    // Two counters on one timer would each take off the frame time, and 3 s would be gone in about
    // 1.5 s.
    if (resumeCount_) tasks().Stop(resumeCount_);
    resumeCount_ = tasks().Start(CountResumeTimer());
}

engine::Task UIManagerInGameScreen::CountResumeTimer() {
    // Real time: the count-down runs while the game is still paused.
    while (resumeTimer && resumeTimer->RuntimeValue > 0) {
        co_await engine::NextFrame();
        // The clamp ends the count on exactly 0: with 0.01 s left and a 0.016 s frame the result
        // is 0, not -0.006.
        resumeTimer->RuntimeValue =
            std::max(0.0f, resumeTimer->RuntimeValue - engine::Time::unscaledDeltaTime());
    }
    resumeCount_ = {};
}

UIGameReviveScreen* UIManagerInGameScreen::ReviveScreen() const {
    for (auto* view : LiveViews())
        if (auto* revive = dynamic_cast<UIGameReviveScreen*>(view)) return revive;
    return nullptr;
}

UIGameplayScreen* UIManagerInGameScreen::GameplayScreen() const {
    for (auto* view : LiveViews())
        if (auto* screen = dynamic_cast<UIGameplayScreen*>(view)) return screen;
    return nullptr;
}
