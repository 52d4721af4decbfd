/*
 * Keeps the score label in step with the current run, passes pause requests on as an event and
 * animates the full pet meter. SetupFullPetMeter shows the meter-full parts and starts
 * BouncePetMeter, which repeats as long as petMeterFullText is active; bounce_ holds that task.
 */
#include "flow/screens/ui_gameplay_screen.h"

#include "flow/screens/run_screen_context.h"
#include "foundation/shared_assets.h"
#include "platform/tween.h"

void UIGameplayScreen::Awake() {
    _scoreText = Label("_scoreText");
    if (auto* e = Element("petMeterFullText")) petMeterFullText = e->gameObject();
    if (auto* e = Element("meterFullParticle")) meterFullParticle = e->gameObject();
    petMeter = Element("petMeter");
    if (!pauseGameEvent) pauseGameEvent = &SharedAssets::Event(SharedNames::PauseGameEvent);
    if (_scoreText) _scoreText->SetNumber(0, Trevik::UI::NumberStyle::N0);
    BindControl("pause", [this] { pauseGameEvent->Raise(); });
}

void UIGameplayScreen::Update() {
    // Set every frame; the label only changes when the number does.
    if (const GameSessionData* run = RunScreenContextOf(*this).Run(); run && _scoreText)
        _scoreText->SetNumber(run->Score, Trevik::UI::NumberStyle::N0);
}

void UIGameplayScreen::OnBackButton() {
    if (pauseGameEvent) pauseGameEvent->Raise();
}

engine::Transform* UIGameplayScreen::powerUpArea() const {
    auto* area = Element("PowerUpArea");
    // Null when the view has no such element, so callers must check.
    return area ? area->transform() : nullptr;
}

void UIGameplayScreen::SetupFullPetMeter() {
    if (meterFullParticle) meterFullParticle->SetActive(true);
    if (petMeterFullText) petMeterFullText->SetActive(true);
    // bounce_ keeps repeated calls from starting a second loop on the same scale.
    if (!bounce_) bounce_ = tasks().Start(BouncePetMeter());
}

void UIGameplayScreen::RevertFullPetMeter() {
    // Hides the particle alone; the bounce goes on until petMeterFullText is switched off.
    if (meterFullParticle) meterFullParticle->SetActive(false);
}

engine::Task UIGameplayScreen::BouncePetMeter() {
    // A squash and stretch while the meter-full text shows, on real time.
    while (petMeter && petMeterFullText && petMeterFullText->activeSelf()) {
        engine::UiElement* e = petMeter;
        auto get = [e] { return e->scale; };
        auto set = [e](engine::Vec2 s) { e->scale = s; };
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::To(get, set, {0.9f, 1.1f}, 0.075f))
            .Append(engine::Tweens::To(get, set, {1.1f, 0.9f}, 0.15f))
            .Append(engine::Tweens::To(get, set, {1.0f, 1.0f}, 0.075f))
            .SetUpdate(true)
            .SetTarget(e)
            .SetLink(engine::Ref<engine::Component>(this));
        // The sequence takes 0.075 + 0.15 + 0.075 = 0.3 seconds; the second 0.3 is a rest between
        // bounces.
        co_await engine::WaitRealSeconds(0.3 + 0.3);
        co_await engine::NextFrame();
    }
    // Cleared so that the next SetupFullPetMeter can start the loop again.
    bounce_ = {};
}
