/*
 * Counts a finished run up on screen and pays its gem bonus once. Awake copies the run's numbers,
 * hides the parts that appear later and starts Count, which drives the score frame by frame and
 * launches the shorter animations as tasks beside it. Count pays the bonus after its gems have
 * flown to the total, while BackToMainMenu may cut in earlier; both go through PayBonus, whose
 * bonusPaid_ flag lets one payment through. The bonus table in the run's context must be ready
 * before Awake, which works out bonusOwed_ from it.
 */
#include "flow/screens/ui_game_over_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/consumable_game_data.h"
#include "flow/game_session_manager.h"
#include "flow/screens/run_screen_context.h"
#include "flow/screens/screen_effects.h"
#include "foundation/analytics_events.h"
#include "foundation/save_data_manager.h"
#include "foundation/shared_assets.h"
#include "platform/time.h"
#include "ui/number_format.h"

using screen_effects::PlaySound;
using screen_effects::Pulse;
using Trevik::UI::NumberStyle;

namespace {
// The outfit the runner wears; there is one until outfits can be chosen.
constexpr const char* kWornOutfit = "default";
// Built once: the celebration sets it in the middle of play.
const std::string kNewBestScoreKey = "UIGameOverScreen/NewBestScore";
}  // namespace

void UIGameOverScreen::Awake() {
    UIPopup::Awake();
    scoreText = Label("scoreText");
    gemsText = Label("gemsText");
    petTokenText = Label("petTokenText");
    bestScoreText = Label("bestScoreText");
    tempGemText = Label("tempGemText");
    totalGemDisplay = Element("totalGemDisplay");
    gemDisplay = Element("gemDisplay");
    flyingGem = Element("flyingGem");
    if (auto* e = Element("bestScoreParticle")) bestScoreParticle = e->gameObject();
    continueButton = Control("gameover-continue");
    if (!OnEndgameShown) OnEndgameShown = &SharedAssets::Event(SharedNames::OnEndgameShown);
    if (!quitGame) quitGame = &SharedAssets::Event(SharedNames::QuitGameEvent);
    BindControl("gameover-continue", [this] { BackToMainMenu(); });

    RunScreenContext& context = RunScreenContextOf(*this);
    const GameSessionData* run = context.Run();
    score_ = run ? run->Score : 0;
    gems_ = run ? run->gemsCollected : 0;
    tokens_ = run ? run->PetTrailTokensCollected : 0;
    // The best before this run joins the records.
    best_ = GameSessionManager::OverallGameSession().Score;
    // Worked out up front, so that BackToMainMenu has an amount to pay even when count_ has not
    // got that far.
    bonusOwed_ = GameOverScoreCount::BonusFor(score_, context.bonusTable);

    if (continueButton) continueButton->gameObject()->SetActive(false);
    if (tempGemText) tempGemText->gameObject()->SetActive(false);
    if (gemDisplay) gemDisplay->gameObject()->SetActive(false);
    if (flyingGem) {
        // FlyBonusGem moves the gem's rect, so its layout place is kept here for each flight to
        // start from.
        flyingGemHome_ = flyingGem->rect;
        flyingGem->gameObject()->SetActive(false);
    }
    if (bestScoreParticle) bestScoreParticle->SetActive(false);
    if (bestScoreText)
        bestScoreText->SetLocalizedText("UIGameOverScreen/BestScore", {Trevik::UI::FormatN0(best_)});
    PlaySound(gameOverSoundEffect);
    tasks().Start(Count());
    screen_effects::Raise(OnEndgameShown);
    if (run) LogPlayerDeath(*run);
    Trevik::SaveLoad::SaveDataManager::Save();
}

void UIGameOverScreen::LogPlayerDeath(const GameSessionData& run) const {
    const int32_t powerUps = run.doubleTokenUsed + run.shieldUsed + run.magnetUsed + run.flyingUsed;
    engine::Json p = {
        {"distance", std::to_string(std::lround(run.DistanceTravelled))},
        {"noOfRevivesUsed", std::to_string(run.revived)},
        {"noOfPowerUpsUsedInRun", std::to_string(powerUps)},
        {"noOfPetTokensCollected", std::to_string(run.PetTrailTokensCollected)},
        {"noOfGems", std::to_string(run.gemsCollected)},
        {"nameOfOutfitUsed", kWornOutfit},
    };
    AnalyticsEvents::Log("Player Death", p);
    // Both events carry the same fields; game_over has the outfit under "name" as well, added
    // after the first is logged.
    p["name"] = kWornOutfit;
    AnalyticsEvents::Log("game_over", p);
}

engine::Task UIGameOverScreen::Count() {
    if (petTokenText) petTokenText->SetOnlyFontText("+ 0");
    if (gemsText) gemsText->SetOnlyFontText("+ 0");
    if (scoreText) scoreText->SetNumber(0, NumberStyle::N0);
    // Each bonus runs as its own task, so the score keeps counting while a gem is in the air.
    count_.onBonus = [this](int32_t total) { tasks().Start(FlyBonusGem(total)); };
    count_.onPulse = [this] { Pulse(scoreText ? scoreText->element() : nullptr, 1.2f, 0.1f, this); };
    count_.Begin(score_, RunScreenContextOf(*this).bonusTable);
    co_await engine::WaitSeconds(0.2);
    // The ticks run beside the loop below, for the length count_ gives for this score.
    tasks().Start(CountUpSound(count_.duration()));
    while (count_.Counting()) {
        count_.Frame(engine::Time::deltaTime());
        if (scoreText) scoreText->SetNumber(count_.shown(), NumberStyle::N0);
        co_await engine::NextFrame();
    }
    Pulse(scoreText ? scoreText->element() : nullptr, 1.2f, 0.1f, this);

    const int32_t bonus = count_.bonus();
    if (bonus >= 1) {
        co_await engine::WaitSeconds(0.25);
        tasks().Start(CountUp(petTokenText, tokens_));
        tasks().Start(CountUp(gemsText, gems_));
        // CountUp needs one second. Waiting two lets it finish with gemsText, which it would
        // otherwise go on overwriting after the sum with the bonus is shown.
        co_await engine::WaitSeconds(2);
        // The bonus joins the run's gems.
        PlaySound(flyingSound);
        screen_effects::FlyOnto(gemDisplay, totalGemDisplay, 0.3f, this);
        if (tempGemText)
            screen_effects::FlyOnto(tempGemText->element(), gemsText ? gemsText->element() : nullptr, 0.3f,
                                    this);
        // As long as the two flights, so the flown parts are hidden on arrival.
        co_await engine::WaitSeconds(0.3);
        if (tempGemText) tempGemText->gameObject()->SetActive(false);
        if (gemDisplay) gemDisplay->gameObject()->SetActive(false);
        Pulse(totalGemDisplay, 0.75f, 0.15f, this);
        Pulse(gemsText ? gemsText->element() : nullptr, 0.75f, 0.15f, this);
        PlaySound(endCollectSound);
        // Widened first, so that gems_ plus bonus cannot overflow int32_t; 120 gems and a bonus of
        // 30 make 150.
        if (gemsText) gemsText->SetNumber(static_cast<int64_t>(gems_) + bonus, NumberStyle::N0, "+");
        PayBonus(bonus);
    } else {
        tasks().Start(CountUp(petTokenText, tokens_));
        tasks().Start(CountUp(gemsText, gems_));
    }

    // A tie counts: 500 against an earlier best of 500 is a new best, and so is 0 against 0.
    if (score_ >= best_) {
        newBest_ = true;
        co_await engine::WaitSeconds(0.25);
        tasks().Start(Celebrate());
    }
    co_await engine::WaitSeconds(0.5);
    // The control stays hidden until the count is done; before that OnBackButton still leads out.
    if (continueButton) {
        continueButton->gameObject()->SetActive(true);
        Pulse(continueButton, 1.15f, 0.2f, this);
    }
}

engine::Task UIGameOverScreen::CountUp(Trevik::UI::UILabel* label, int32_t total) {
    // Without a label there are no ticks either.
    if (!label) co_return;
    tasks().Start(CountUpSound(1));
    for (float t = 0;; t += engine::Time::deltaTime()) {
        const float share = std::min(t, 1.0f);
        // t may overshoot 1 but share does not, so the last pass shows exactly total. With a total
        // of 40, a t of 0.25 gives 10. The product is taken in double because a float holds every
        // whole number exactly only up to 16,777,216.
        label->SetNumber(Trevik::UI::RoundHalfEven(total * static_cast<double>(share)), NumberStyle::N0, "+");
        if (share >= 1) break;
        co_await engine::NextFrame();
    }
    Pulse(label->element(), 0.75f, 0.15f, this);
}

engine::Task UIGameOverScreen::CountUpSound(float seconds) {
    // A tick every 0.05 s, rising in pitch, and a last one higher still.
    float pitchOffset = 0;
    // t advances by 0.05 per tick whatever the wait really took, so one second gives about 20
    // ticks, at pitch 1, 1.02, 1.04 and so on with the default step.
    for (float t = 0; t < seconds; t += 0.05f) {
        PlaySound(counterSound, 1 + pitchOffset);
        pitchOffset += PitchChangeValue;
        co_await engine::WaitSeconds(0.05);
    }
    PlaySound(counterSound, 1 + 3 * 0.1f);
}

engine::Task UIGameOverScreen::FlyBonusGem(int32_t total) {
    if (tempGemText) tempGemText->gameObject()->SetActive(true);
    if (flyingGem) {
        // The flying gem starts from its own place each time, growing as it flies.
        engine::UiElement* e = flyingGem;
        // If bonuses come less than 0.3 seconds apart, the earlier flight must stop, or it would
        // go on writing the rect reset here.
        engine::Tweens::Kill(&e->rect);
        e->rect = flyingGemHome_;
        e->scale = engine::Vec2(0.0f);
        e->gameObject()->SetActive(true);
        engine::Tweens::To([e] { return e->scale; }, [e](engine::Vec2 s) { e->scale = s; },
                           engine::Vec2(1.0f), 0.3f)
            .SetTarget(e)
            .SetLink(engine::Ref<engine::Component>(this));
        screen_effects::FlyOnto(e, gemDisplay, 0.3f, this);
    }
    co_await engine::WaitSeconds(0.3);
    // After the same 0.3 seconds as the flight, gemDisplay takes over where the flying gem lands.
    if (gemDisplay) gemDisplay->gameObject()->SetActive(true);
    if (flyingGem) flyingGem->gameObject()->SetActive(false);
    Pulse(gemDisplay, 0.75f, 0.2f, this);
    Pulse(tempGemText ? tempGemText->element() : nullptr, 0.75f, 0.2f, this);
    PlaySound(bonusGemSoundEffect);
    if (tempGemText) tempGemText->SetNumber(total, NumberStyle::N0, "+");
}

engine::Task UIGameOverScreen::Celebrate() {
    co_await engine::WaitSeconds(0.2);
    if (bestScoreParticle) {
        bestScoreParticle->SetActive(true);
        if (auto* e = bestScoreParticle->GetComponent<engine::UiElement>()) Pulse(e, 1.3f, 0.15f, this);
    }
    co_await engine::WaitSeconds(0.3);
    PlaySound(highScoreSoundEffect);
    // Replaces the old best that Awake put in this label.
    if (bestScoreText) bestScoreText->SetLocalizedText(kNewBestScoreKey);
    co_await engine::WaitSeconds(0.2);
}

void UIGameOverScreen::PayBonus(int32_t bonus) {
    if (bonusPaid_) return;
    // Set before the checks below, so a call with no bonus or no currency uses up the payment too.
    bonusPaid_ = true;
    if (bonus <= 0) return;
    ConsumableGameData* currency = RunScreenContextOf(*this).currency;
    if (!currency) return;
    currency->AddCurrency(bonus);
    // Stored at once: the run is over and the player may close the game here.
    Trevik::SaveLoad::SaveDataManager::Save();
}

void UIGameOverScreen::BackToMainMenu() {
    // A second press, or the back key after the control, does nothing: the events and leaveToTitle
    // run once.
    if (gameEnded) return;
    gameEnded = true;
    // Leaving before the count has paid: the score has earned its bonus all the same.
    PayBonus(bonusOwed_);
    screen_effects::Raise(quitGame);
    PlaySound(continueSound);
    if (auto& leave = RunScreenContextOf(*this).leaveToTitle) leave();
}
