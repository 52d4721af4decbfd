/*
 * Shows the run's numbers against the best score and takes one answer, resume or home. Awake mutes
 * the listener and fills the labels; ResumeGame and BackToMainMenu both turn the sound back on,
 * raise their event and lock out the other through answered_.
 */
#include "flow/screens/ui_game_paused_screen.h"

#include "audio/static_sound_system.h"
#include "flow/game_session_manager.h"
#include "flow/screens/run_screen_context.h"
#include "flow/screens/screen_effects.h"
#include "foundation/shared_assets.h"
#include "ui/number_format.h"

using Trevik::UI::NumberStyle;

void UIGamePausedScreen::Awake() {
    UIPopup::Awake();
    scoreText = Label("scoreText");
    gemsText = Label("gemsText");
    petTokenText = Label("petTokenText");
    bestScoreText = Label("bestScoreText");
    if (!resumeGameEvent) resumeGameEvent = &SharedAssets::Event(SharedNames::ResumeGameEvent);
    if (!gameQuitEvent) gameQuitEvent = &SharedAssets::Event(SharedNames::ReturnHomeEvent);
    BindControl("resume", [this] { ResumeGame(); });
    BindControl("home", [this] { BackToMainMenu(); });

    // Another way out of this screen must set this back to 1, as both answers do.
    StaticSoundSystem::SetListenerVolume(0);
    const GameSessionData* run = RunScreenContextOf(*this).Run();
    ShowNumbers(run ? run->Score : 0, run ? run->gemsCollected : 0, run ? run->PetTrailTokensCollected : 0,
                GameSessionManager::OverallGameSession().Score);
}

void UIGamePausedScreen::ShowNumbers(int32_t score, int32_t gems, int32_t tokens, int32_t best) {
    if (bestScoreText) {
        // Only a lower score shows the old best: 900 against 900 already reads as a new best,
        // which matches the >= test of the game-over screen.
        if (score < best) {
            bestScoreText->SetLocalizedText("UIGameOverScreen/BestScore", {Trevik::UI::FormatN0(best)});
        } else {
            bestScoreText->SetLocalizedText("UIGameOverScreen/NewBestScore");
        }
    }
    if (scoreText) scoreText->SetNumber(score, NumberStyle::N0);
    if (gemsText) gemsText->SetNumber(gems, NumberStyle::N0, "+");
    if (petTokenText) petTokenText->SetNumber(tokens, NumberStyle::F0, "+");
}

void UIGamePausedScreen::ResumeGame() {
    if (answered_) return;
    answered_ = true;
    // Comes before the button sound, which would otherwise be played at listener volume 0.
    StaticSoundSystem::SetListenerVolume(1);
    screen_effects::PlaySound(buttonSoundEffect);
    CloseSoon();
    screen_effects::Raise(resumeGameEvent);
}

void UIGamePausedScreen::BackToMainMenu() {
    // Shared with ResumeGame: after either answer, presses on both controls do nothing.
    if (answered_) return;
    answered_ = true;
    StaticSoundSystem::SetListenerVolume(1);
    screen_effects::PlaySound(buttonSoundEffect);
    screen_effects::Raise(gameQuitEvent);
    if (auto& leave = RunScreenContextOf(*this).leaveToTitle) leave();
}
