#pragma once
// The pause screen: the run's numbers so far and the best score, resume and home. All sound is
// muted while it shows. The back key and a tap beside the panel resume.
#include "foundation/game_event.h"
#include "ui/ui_label.h"
#include "ui/ui_view.h"

class UIGamePausedScreen : public Trevik::UI::UIPopup {
public:
    Trevik::UI::UILabel* scoreText = nullptr;
    Trevik::UI::UILabel* gemsText = nullptr;
    Trevik::UI::UILabel* petTokenText = nullptr;
    Trevik::UI::UILabel* bestScoreText = nullptr;
    GameEvent* resumeGameEvent = nullptr;
    GameEvent* gameQuitEvent = nullptr;
    std::string buttonSoundEffect = "ui_button";

    void Awake() override;
    void ResumeGame();
    void BackToMainMenu();
    void OnBackButton() override { ResumeGame(); }
    void OnBlockerTapped() override { ResumeGame(); }

    /// The labels for a run of `score`, `gems` and `tokens` against the best score `best`.
    void ShowNumbers(int32_t score, int32_t gems, int32_t tokens, int32_t best);

private:
    bool answered_ = false;
};
