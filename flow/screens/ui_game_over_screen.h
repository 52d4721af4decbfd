#pragma once
// The game-over screen: the score counts up, bonus gems fly in as it passes the bonus rows, the
// tokens and gems of the run count up, a new best score is celebrated, and the continue control
// leads back to the title. The back key leaves at once; a tap beside the panel does nothing.
//
// Mended faults: leaving before the count has paid the bonus still pays all the score earns; the
// best score it compares with is the one from before this run was recorded, so a run is a new
// best only when it reaches that score.
#include <string>

#include "flow/screens/game_over_score_count.h"
#include "foundation/game_event.h"
#include "ui/ui_label.h"
#include "ui/ui_view.h"

class UIGameOverScreen : public Trevik::UI::UIPopup {
public:
    Trevik::UI::UILabel* scoreText = nullptr;
    Trevik::UI::UILabel* gemsText = nullptr;
    Trevik::UI::UILabel* petTokenText = nullptr;
    Trevik::UI::UILabel* bestScoreText = nullptr;
    Trevik::UI::UILabel* tempGemText = nullptr;
    engine::UiElement* totalGemDisplay = nullptr;
    engine::UiElement* gemDisplay = nullptr;
    engine::UiElement* flyingGem = nullptr;
    engine::GameObject* bestScoreParticle = nullptr;
    engine::UiElement* continueButton = nullptr;
    GameEvent* OnEndgameShown = nullptr;
    GameEvent* quitGame = nullptr;
    std::string gameOverSoundEffect = "game_over";
    std::string flyingSound = "gem_fly";
    std::string endCollectSound = "gem_collect";
    std::string continueSound = "ui_button";
    std::string highScoreSoundEffect = "high_score";
    std::string bonusGemSoundEffect = "bonus_gem";
    std::string counterSound = "ui_count";
    /// Pitch added per count-up tick.
    float PitchChangeValue = 0.02f;
    bool gameEnded = false;

    void Awake() override;
    void BackToMainMenu();
    void OnBackButton() override { BackToMainMenu(); }
    void OnBlockerTapped() override {}

    const GameOverScoreCount& count() const { return count_; }
    bool bonusPaid() const { return bonusPaid_; }
    bool newBest() const { return newBest_; }
    int32_t bestBefore() const { return best_; }

private:
    engine::Task Count();
    engine::Task CountUp(Trevik::UI::UILabel* label, int32_t total);
    engine::Task CountUpSound(float seconds);
    engine::Task FlyBonusGem(int32_t total);
    engine::Task Celebrate();
    void PayBonus(int32_t bonus);
    void LogPlayerDeath(const GameSessionData& run) const;
    GameOverScoreCount count_;
    int32_t score_ = 0;
    int32_t gems_ = 0;
    int32_t tokens_ = 0;
    int32_t best_ = 0;
    int32_t bonusOwed_ = 0;
    bool bonusPaid_ = false;
    bool newBest_ = false;
    engine::UiRect flyingGemHome_;
};
