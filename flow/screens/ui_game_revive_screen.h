#pragma once
// The revive offer after a crash: continue for gems (100, 200, ... 500 for the first to the fifth
// revive) or for watching a rewarded video, before the ring runs out. Running out shows the game
// over.
//
// Mended faults: a second press after a paid revive spends nothing; a video that fails to show
// counts as closed without reward (the ring restarts, the time scale goes back to 1); when no
// video is ready after the short wait, the ring goes on and the time scale is left alone; the
// video button is used up only by a video that was actually shown; a restart of the ring puts
// both the time left and the next second to announce back to 5. A tap beside the panel does
// nothing: the run cannot go on without an answer.
#include <string>

#include "flow/screens/revive_countdown.h"
#include "foundation/game_event.h"
#include "platform/ads.h"
#include "platform/math.h"
#include "ui/ui_label.h"
#include "ui/ui_view.h"

class UIGameReviveScreen : public Trevik::UI::UIPopup {
public:
    int32_t _continueGemCost = 100;
    Trevik::UI::UILabel* countdownTimerText = nullptr;
    Trevik::UI::UILabel* GemCostText = nullptr;
    Trevik::UI::UILabel* currentScore = nullptr;
    engine::UiElement* countdownTimerImage = nullptr;
    GameEvent* gameOverEvent = nullptr;
    GameEvent* playerRevived = nullptr;
    GameEvent* gameContinuedEvent = nullptr;
    GameEvent* gameDelayResumeEvent = nullptr;
    std::string soundEffectTicking = "ui_tick";
    std::string buttonSoundEffect = "ui_button";
    engine::GameObject* watchAdButtonActive = nullptr;
    engine::GameObject* watchAdButtonInActive = nullptr;
    engine::UiElement* scoreBar = nullptr;
    engine::GameObject* barGroup = nullptr;
    engine::GameObject* bestScoreGroup = nullptr;
    /// The bar's width at no progress and at the best score.
    engine::Vec2 barRange{40, 760};
    ReviveCountdown countdown;
    int32_t gemContinueCost = 0;
    bool adClicked = false;
    bool rewarded = false;
    /// Seconds before the ring starts (real time), and of the wait before a video.
    static constexpr double kStartDelay = 2;
    /// The buttons take presses once the panel has come in: a swipe that was under way when the
    /// runner crashed must not land on one and spend gems.
    static constexpr double kButtonsAfter = 0.4;
    static constexpr double kVideoDelay = 0.1;

    void Awake() override;
    void Update() override;
    void ContinueWithGems();
    void ContinueWithAd();
    /// The answer to a refused spend went away: the frozen ring starts again.
    void ResetTimer();
    void OnBlockerTapped() override {}

    /// Price of the revive after `revived` earlier ones.
    static int32_t PriceFor(int32_t baseCost, int32_t revived) { return baseCost * (revived + 1); }
    /// The progress bar's width for `score` against `best`.
    static float BarWidth(engine::Vec2 range, int32_t score, int32_t best);
    bool continued() const { return continued_; }

private:
    engine::Task CountDown();
    engine::Task ShowVideoSoon();
    engine::Task EnableButtons();
    void OnVideo(engine::AdEvent event);
    void GameContinued();
    void ShowProgress(int32_t score, int32_t best);
    void RingToStart();
    bool continued_ = false;
    bool videoPending_ = false;
    bool videoEnded_ = false;
    bool started_ = false;
};
