/*
 * Times two flashes with tasks. The popup flash starts its task in Awake, fades in and out, and
 * closes itself. The scene-change flash is reached through one static pointer, which Awake claims
 * and OnDestroy releases; StartFlash shows it and EndFlash starts a task that hides it later.
 */
#include "ui/screen_flash.h"

#include "platform/tween.h"

namespace Trevik::UI {

void UIScreenFlash::Awake() {
    UIPopup::Awake();
    if (!flashImage) flashImage = Element("flashImage");
    tasks().Start(Flash());
}

engine::Task UIScreenFlash::Flash() {
    auto fade = [this](const engine::Color& to) {
        if (!flashImage) return;
        engine::Tweens::ToColor(flashImage->color, to, 0.2f)
            .SetTarget(flashImage)
            .SetLink(engine::Ref<engine::Component>(this))
            .SetUpdate(true)
            .SetEase(engine::Ease::Linear);
    };
    fade(fadeIn);
    // The first 0.2 is the length of the fade, so the hold counts from its end and the two fades
    // do not overlap on one colour.
    co_await engine::WaitRealSeconds(0.2 + 0.3);
    fade(fadeOut);
    co_await engine::WaitRealSeconds(0.2 + 0.2);
    // Opening takes a frame; the flash is long past it.
    auto open = engine::WaitUntil([this] { return CanCloseView(); });
    co_await open;
    StartCloseView();
}

namespace {
SceneChangeFlash*& TheFlash() {
    static SceneChangeFlash* flash = nullptr;
    return flash;
}
}  // namespace

SceneChangeFlash* SceneChangeFlash::Instance() {
    return TheFlash();
}

void SceneChangeFlash::Awake() {
    if (TheFlash() && TheFlash() != this) {
        engine::Destroy(gameObject());
        return;
    }
    TheFlash() = this;
    engine::DontDestroyOnLoad(gameObject());
}

void SceneChangeFlash::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; the comparison keeps it from
    // clearing the first instance's pointer.
    if (TheFlash() == this) TheFlash() = nullptr;
}

void SceneChangeFlash::StartFlash() {
    // A hide still waiting from the last EndFlash would otherwise switch off the flash being shown
    // now.
    if (ending_) tasks().Stop(ending_);
    ending_ = {};
    if (all) all->SetActive(true);
}

void SceneChangeFlash::EndFlash() {
    if (stopParticles) stopParticles();
    // Repeated calls while a hide is pending share the one task.
    if (!ending_) ending_ = tasks().Start(HideWhenDone());
}

engine::Task SceneChangeFlash::HideWhenDone() {
    while (particlesAlive && particlesAlive()) co_await engine::NextFrame();
    if (all) all->SetActive(false);
    ending_ = {};
}

}  // namespace Trevik::UI
