/*
 * Polls the back key from one object in the persistent scene and applies a frame-rate target when
 * its component awakes.
 */
#include "app/android_back.h"

#include "platform/input.h"
#include "platform/time.h"

void AndroidBackInputManager::EnsureExists() {
    auto& persistent = engine::SceneManager::Persistent();
    // Looking the object up by name makes repeated calls harmless: a second poller would report
    // each press twice.
    if (persistent.Find(ObjectName)) return;
    persistent.CreateObject(ObjectName)->AddComponent<AndroidBackInputManager>();
}

void AndroidBackInputManager::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Back)) StaticAndroidBackManager::BackButtonPressed();
}

void FramerateLimit::Awake() {
    engine::Time::setTargetFrameRate(frameRateTarget);
}
