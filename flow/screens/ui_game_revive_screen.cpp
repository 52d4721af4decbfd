/*
 * Offers a revive against a running ring and ends in either GameContinued or the game-over event.
 * Awake starts EnableButtons and CountDown, which polls the countdown each frame. ContinueWithGems
 * and ContinueWithAd freeze the ring through countdown.pauseCountdown; the video path goes on
 * through ShowVideoSoon to OnVideo. continued_ marks the offer as settled, whichever way, and
 * videoPending_ keeps gem presses and ResetTimer out while a video is on its way or playing.
 */
#include "flow/screens/ui_game_revive_screen.h"

#include "economy/consumable_game_data.h"
#include "flow/game_session_manager.h"
#include "flow/screens/run_screen_context.h"
#include "flow/screens/screen_effects.h"
#include "foundation/analytics_events.h"
#include "foundation/shared_assets.h"
#include "platform/time.h"

using screen_effects::PlaySound;
using screen_effects::Raise;

float UIGameReviveScreen::BarWidth(engine::Vec2 range, int32_t score, int32_t best) {
    // With no best yet, this avoids a division by zero and shows a full bar.
    if (best <= 0) return range.y;
    // A score of 250 against 1000 in the range 40 to 760 gives 40 + 720 * 0.25 = 220. Nothing is
    // clamped here; ShowProgress only asks for scores below the best.
    return range.x + (range.y - range.x) * static_cast<float>(score) / static_cast<float>(best);
}

void UIGameReviveScreen::Awake() {
    UIPopup::Awake();
    countdownTimerText = Label("countdownTimerText");
    GemCostText = Label("GemCostText");
    currentScore = Label("currentScore");
    countdownTimerImage = Element("countdownTimerImage");
    scoreBar = Element("scoreBar");
    if (auto* e = Element("watchAdButtonActive")) watchAdButtonActive = e->gameObject();
    if (auto* e = Element("watchAdButtonInActive")) watchAdButtonInActive = e->gameObject();
    if (auto* e = Element("barGroup")) barGroup = e->gameObject();
    if (auto* e = Element("bestScoreGroup")) bestScoreGroup = e->gameObject();
    if (!gameOverEvent) gameOverEvent = &SharedAssets::Event(SharedNames::ReviveGameOverEvent);
    if (!playerRevived) playerRevived = &SharedAssets::Event(SharedNames::PlayerRevived);
    if (!gameContinuedEvent) gameContinuedEvent = &SharedAssets::Event(SharedNames::GameContinuedEvent);
    if (!gameDelayResumeEvent) gameDelayResumeEvent = &SharedAssets::Event(SharedNames::GameDelayResumeEvent);
    BindControl("revive-gems", [this] { ContinueWithGems(); });
    BindControl("revive-video", [this] { ContinueWithAd(); });
    for (const char* id : {"revive-gems", "revive-video"})
        if (auto* button = Control(id)) button->interactable = false;
    tasks().Start(EnableButtons());

    RunScreenContext& context = RunScreenContextOf(*this);
    const GameSessionData* run = context.Run();
    // With the base of 100, a run already revived twice pays 300; a missing run counts as no
    // revives.
    gemContinueCost = PriceFor(_continueGemCost, run ? run->revived : 0);
    RingToStart();
    tasks().Start(CountDown());
    if (GemCostText) GemCostText->SetOnlyFontText("<sprite index= 0> " + std::to_string(gemContinueCost));
    if (context.fadeBackingMusic) context.fadeBackingMusic(false, 1);
    ShowProgress(run ? run->Score : 0, GameSessionManager::OverallGameSession().Score);
    Update();
}

void UIGameReviveScreen::ShowProgress(int32_t score, int32_t best) {
    // Equal scores show the best-score group, not a full bar.
    const bool belowBest = score < best;
    if (barGroup) barGroup->SetActive(belowBest);
    if (bestScoreGroup) bestScoreGroup->SetActive(!belowBest);
    if (!belowBest) return;
    if (currentScore) currentScore->SetNumber(score, Trevik::UI::NumberStyle::N0);
    if (scoreBar) scoreBar->rect.w = BarWidth(barRange, score, best);
}

void UIGameReviveScreen::RingToStart() {
    countdown.Reset();
    if (countdownTimerText) countdownTimerText->SetOnlyFontText(countdown.shown());
    if (countdownTimerImage) countdownTimerImage->fill = 1;
}

void UIGameReviveScreen::Update() {
    // The video button shows whether a video can be watched now.
    const bool ready = engine::RewardedVideos().VideoIsReady();
    if (watchAdButtonActive) watchAdButtonActive->SetActive(ready);
    if (watchAdButtonInActive) watchAdButtonInActive->SetActive(!ready);
}

engine::Task UIGameReviveScreen::EnableButtons() {
    // Real time, so a time scale of 0 cannot keep the buttons off.
    co_await engine::WaitRealSeconds(kButtonsAfter);
    for (const char* id : {"revive-gems", "revive-video"})
        if (auto* button = Control(id)) button->interactable = true;
}

engine::Task UIGameReviveScreen::CountDown() {
    co_await engine::WaitRealSeconds(kStartDelay);
    // The buttons open after 0.4 seconds, before this 2-second delay ends, so a press may already
    // have frozen the ring; it is then left alone.
    if (!countdown.pauseCountdown) RingToStart();
    started_ = true;
    while (!countdown.Expired()) {
        // Takes deltaTime rather than real time, so the time scale of 0 set for a video holds the
        // ring as well.
        if (countdown.Frame(engine::Time::deltaTime())) {
            if (countdownTimerText) countdownTimerText->SetOnlyFontText(countdown.shown());
            PlaySound(soundEffectTicking);
        }
        if (countdownTimerImage && !countdown.pauseCountdown) countdownTimerImage->fill = countdown.fill();
        if (countdown.Expired()) break;
        co_await engine::NextFrame();
    }
    if (continued_) co_return;
    if (countdownTimerText) countdownTimerText->SetOnlyFontText("0");
    if (countdownTimerImage) countdownTimerImage->fill = 0;
    PlaySound(soundEffectTicking);
    continued_ = true;  // no more answers: the run is over
    Raise(gameOverEvent);
    CloseSoon();
}

void UIGameReviveScreen::ContinueWithGems() {
    if (continued_ || videoPending_) return;
    // Frozen before the spend, so the ring cannot run out while the player deals with a refusal.
    countdown.pauseCountdown = true;
    RingToStart();
    PlaySound(buttonSoundEffect);
    ConsumableGameData* currency = RunScreenContextOf(*this).currency;
    if (currency && currency->SpendCurrency(gemContinueCost)) {
        currency->RecordSpentCurrency(gemContinueCost, "ReviveScreen");
        GameContinued();
    }
    // Otherwise the store has said so (not enough gems) and the ring waits for ResetTimer.
}

void UIGameReviveScreen::ResetTimer() {
    // Under a pending video this would set the ring running again, so the call is ignored until
    // the video is over or given up.
    if (continued_ || videoPending_) return;
    RingToStart();
    countdown.pauseCountdown = false;
}

void UIGameReviveScreen::ContinueWithAd() {
    if (adClicked || continued_ || videoPending_) return;
    if (!engine::RewardedVideos().VideoIsReady()) return;
    countdown.pauseCountdown = true;
    // Set before the short wait, so that a second press cannot start another ShowVideoSoon.
    videoPending_ = true;
    PlaySound(buttonSoundEffect);
    tasks().Start(ShowVideoSoon());
}

engine::Task UIGameReviveScreen::ShowVideoSoon() {
    co_await engine::WaitRealSeconds(kVideoDelay);
    if (!engine::RewardedVideos().VideoIsReady()) {
        // The video went away in the meantime: the offer goes on as before.
        videoPending_ = false;
        countdown.pauseCountdown = false;
        co_return;
    }
    // Set only when a video is about to be shown, so the early return above leaves the button
    // usable.
    adClicked = true;
    rewarded = false;
    videoEnded_ = false;
    // Stops game time under the video; OnVideo sets it back to 1 when the video ends without
    // reward.
    engine::Time::setTimeScale(0);
    const std::string overall = GameSessionManager::OverallGameSession().ToString();
    AnalyticsEvents::Log("tappedRewardedAdButton", {{"typeOfRewardedAd", "Revive"}});
    AnalyticsEvents::Log("ad_offer", {{"placementId", "Revive"}, {"overallSession", overall}});
    engine::RewardedVideos().ShowVideo(
        [self = engine::Ref<UIGameReviveScreen>(this)](engine::AdEvent event, const std::string&) {
            if (self) self->OnVideo(event);
        });
}

void UIGameReviveScreen::OnVideo(engine::AdEvent event) {
    // The first close or failure ends the video; an event that follows, such as a close after a
    // failed show, is dropped.
    if (videoEnded_) return;
    if (event == engine::AdEvent::AdEventFinish) {
        // Only notes the reward; the revive waits for the close. Finish then close revives, close
        // alone restarts the ring.
        rewarded = true;
        return;
    }
    // A failed show ends the video as a close without reward does.
    if (event != engine::AdEvent::AdEventClose && event != engine::AdEvent::AdEventShowFail) return;
    videoEnded_ = true;
    videoPending_ = false;
    if (rewarded) {
        const std::string overall = GameSessionManager::OverallGameSession().ToString();
        AnalyticsEvents::Log("receivedRewardAfterAd", {{"typeOfRewardedAd", "Revive"}});
        AnalyticsEvents::Log("ad_complete", {{"placementId", "Revive"}, {"overallSession", overall}});
        GameContinued();
        return;
    }
    RingToStart();
    countdown.pauseCountdown = false;
    engine::Time::setTimeScale(1);
}

void UIGameReviveScreen::GameContinued() {
    if (continued_) return;
    // Set before the events, so that CountDown can no longer raise gameOverEvent and further
    // presses are refused while listeners run.
    continued_ = true;
    if (auto& fade = RunScreenContextOf(*this).fadeBackingMusic) fade(true, 1);
    Raise(playerRevived);
    Raise(gameContinuedEvent);
    Raise(gameDelayResumeEvent);
    CloseSoon();
}
