/*
 * Builds a two-part overlay and runs a scene change behind it as a single coroutine. LoadLevel
 * guards against overlap and detaches the object, then Fade grows the mask, fades the logo in,
 * loads the new scene, unloads the old one and plays the steps backwards. The object destroys
 * itself at the end, so a Transition serves one change.
 */
#include "app/transition.h"

#include <algorithm>

#include "platform/time.h"

namespace {
// Mask and logo share this colour, so switching from one to the other does not show.
constexpr engine::Color kMaskColor{0.98f, 0.72f, 0.25f, 1.0f};
}

Transition* Transition::Create(engine::Scene& scene) {
    auto* obj = scene.CreateObject("Transition");
    auto* t = obj->AddComponent<Transition>();
    auto* mask = obj->CreateChild("Mask")->AddComponent<engine::UiElement>();
    mask->color = kMaskColor;
    mask->cornerRadius = 80;
    mask->sortOrder = 1000;
    auto* logo = obj->CreateChild("Logo")->AddComponent<engine::UiElement>();
    logo->rect = {0, 0, engine::kUiWidth, engine::kUiHeight};
    logo->color = kMaskColor;
    logo->text = "Tumbleway";
    logo->textSize = 120;
    logo->sortOrder = 1001;
    logo->alpha = 0;
    t->kelvaLogoMask = mask;
    t->kelvaLogoNormal = logo;
    // Starts the mask at zero size, and the logo is transparent, so a new overlay covers nothing
    // until Fade runs.
    t->SetMaskScale({0, 0});
    return t;
}

void Transition::SetMaskScale(engine::Vec2 scale) {
    if (!kelvaLogoMask) return;
    // Both sides derive from the longer screen edge. At the end scale of 1.2 the square is 1.2 *
    // 1.2 = 1.44 times that edge, so it overhangs the screen on all sides.
    const float size = std::max(engine::kUiWidth, engine::kUiHeight) * 1.2f;
    const float w = size * scale.x, h = size * scale.y;
    kelvaLogoMask->rect = {(engine::kUiWidth - w) * 0.5f, (engine::kUiHeight - h) * 0.5f, w, h};
}

void Transition::LoadLevel(GameScenes levelToLoad, GameScenes levelToUnload) {
    if (running_) return;  // one scene change at a time
    transform()->SetParent(nullptr);
    // Fade has to outlive the scene it unloads, which may be the one this object was created in.
    engine::DontDestroyOnLoad(gameObject());
    running_ = true;
    tasks().Start(Fade(levelToLoad, levelToUnload));
}

engine::Task Transition::Fade(GameScenes levelToLoad, GameScenes levelToUnload) {
    using engine::Time;
    // Cover.
    if (kelvaLogoMask) kelvaLogoMask->gameObject()->SetActive(true);
    for (float t = 0; t < 1.0f;) {
        // The clamp makes the last step land exactly on 1, so the mask reaches its full desired
        // scale even after a long frame. The lower bound on the duration avoids a division by
        // zero.
        t = std::min(1.0f, t + Time::unscaledDeltaTime() / std::max(0.001f, inAnimation.duration));
        SetMaskScale(inAnimation.intialScale + (inAnimation.desiredScale - inAnimation.intialScale) * t);
        co_await engine::NextFrame();
    }
    for (float t = 0; t < 1.0f;) {
        t = std::min(1.0f, t + Time::unscaledDeltaTime() / std::max(0.001f, colorFadingDuration));
        if (kelvaLogoNormal) kelvaLogoNormal->alpha = t;
        co_await engine::NextFrame();
    }
    // The logo is now opaque and fills the screen, so it hides the swap without the mask.
    if (kelvaLogoMask) kelvaLogoMask->gameObject()->SetActive(false);
    co_await engine::NextFrame();

    // Swap the scenes underneath.
    auto load = StaticSceneManager::LoadScene(levelToLoad, true);
    if (load) {
        // Named awaiters with plain captures: g++ 12 mishandles temporaries inside co_await.
        auto loaded = engine::WaitUntil([op = load.get()] { return op->isDone; });
        co_await loaded;
    }
    // The new scene becomes active before the old one is unloaded.
    StaticSceneManager::SetActiveScene(levelToLoad);
    auto unload = StaticSceneManager::UnLoadScene(levelToUnload);
    if (unload) {
        auto unloaded = engine::WaitUntil([op = unload.get()] { return op->isDone; });
        co_await unloaded;
    }
    co_await engine::WaitRealSeconds(0.5);

    // Uncover.
    if (kelvaLogoMask) kelvaLogoMask->gameObject()->SetActive(true);
    for (float t = 0; t < 1.0f;) {
        t = std::min(1.0f, t + Time::unscaledDeltaTime() / std::max(0.001f, colorFadingDuration));
        if (kelvaLogoNormal) kelvaLogoNormal->alpha = 1.0f - t;
        co_await engine::NextFrame();
    }
    for (float t = 0; t < 1.0f;) {
        t = std::min(1.0f, t + Time::unscaledDeltaTime() / std::max(0.001f, outAnimation.duration));
        SetMaskScale(outAnimation.intialScale + (outAnimation.desiredScale - outAnimation.intialScale) * t);
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    running_ = false;
    engine::Destroy(gameObject());
}
