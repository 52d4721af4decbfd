/*
 * Runs the game one frame at a time over a Backend that supplies time, events, view size, sound
 * and drawing. Frame takes input and finished content first, then runs fixed steps, then the
 * per-frame update, and draws last, so each stage sees the results of those before it. Quit
 * requests arrive as events or through the global flag, and end the loop by making Frame return
 * false.
 */
#include "platform/engine.h"

#include "engine/render_collect.h"
#include "engine/scene_runtime.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/tasks.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/viewport.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
bool g_quitRequested = false;
}  // namespace

Engine::Engine(Backend& backend) : backend_(backend) {
    g_current = this;
    g_quitRequested = false;
    SetSoundOutput(&backend_.sound());
}

Engine::~Engine() {
    // A later Engine may have taken over as the current one, and must not be cleared by the end of
    // an earlier one.
    if (g_current == this) g_current = nullptr;
    SetSoundOutput(nullptr);
}

Engine* Engine::Current() {
    return g_current;
}
void Engine::RequestQuit() {
    g_quitRequested = true;
}

void Engine::AddEventSource(EventSource source) {
    sources_.push_back(std::move(source));
}
void Engine::AddFrameHook(std::function<void()> hook) {
    frameHooks_.push_back(std::move(hook));
}
void Engine::AddSuspendHook(std::function<void()> hook) {
    suspendHooks_.push_back(std::move(hook));
}

void Engine::Suspend() {
    for (auto& h : suspendHooks_) h();
}

bool Engine::Frame() {
    if (quit_) return false;
    auto& rt = SceneRuntime::Get();

    Time::BeginFrame(backend_.NextFrameDelta(Time::targetFrameRate()));

    events_.clear();
    backend_.PollEvents(events_);
    for (auto& src : sources_) src(Time::frameCount(), events_);
    for (const auto& e : events_) {
        if (e.kind == InputEvent::Kind::Quit) quit_ = true;
        if (e.kind == InputEvent::Kind::FocusLost) Suspend();
    }
    Input::BeginFrame(events_);
    Viewport::setSize(backend_.viewSize());

    Content::Pump();
    rt.PumpScenes();

    // Fixed steps on game time: none while paused.
    accumulator_ += Time::deltaTime();
    int steps = 0;
    // With a fixed step of 0.02 s and 0.05 s gathered, two steps run and 0.01 s waits for the next
    // frame. The small tolerance keeps rounding from delaying a step that is due.
    while (accumulator_ + 1e-7 >= Time::fixedDeltaTime() && steps < maxStepsPerFrame) {
        const float dt = Time::fixedDeltaTime();
        accumulator_ -= dt;
        ++steps;
        rt.RunStarts();
        rt.RunFixedUpdate();
        Physics::Step(dt);
        TaskRunner::TickAll(true);
    }
    // At the cap the remaining time is dropped, so one very long frame does not leave a backlog
    // for the following ones.
    if (steps == maxStepsPerFrame) accumulator_ = 0;

    UiSystem::ProcessTouches();
    rt.RunStarts();
    rt.RunUpdate();
    TaskRunner::TickAll(false);
    Tweens::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
    rt.RunLateUpdate();
    // Objects queued by Destroy go here, after every update of the frame and before drawing
    // collects the scene.
    rt.FlushDestroyed();

    if (backend_.drawsFrames()) {
        CollectFrame(frame_);
        backend_.Render(frame_);
    }
    for (auto& h : frameHooks_) h();

    // Read after the hooks, so a quit requested anywhere in this frame takes effect now. Suspend
    // hooks can run twice in a frame that also lost focus.
    if (g_quitRequested) quit_ = true;
    if (quit_) Suspend();
    return !quit_;
}

void Engine::ResetWorld() {
    Tweens::KillAll();
    SceneRuntime::Get().ResetAll();
    Physics::Reset();
    UiSystem::Reset();
    Input::Reset();
    Time::Reset();
    Viewport::setSize({540.0f, 960.0f});
    g_quitRequested = false;
}

}  // namespace engine
