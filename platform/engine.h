#pragma once
// The engine's frame loop. One Frame() call: clocks, input, scene and content loads, fixed
// physics steps (components' FixedUpdate, physics, fixed-step tasks), Start/Update, tasks,
// tweens, LateUpdate, deferred destruction, drawing.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/backend.h"

namespace engine {

class Engine {
public:
    explicit Engine(Backend& backend);
    ~Engine();

    /// Run one frame. Returns false once a quit was requested (window closed, RequestQuit()).
    bool Frame();

    /// Extra input for a frame (scripted input, the autoplay bot). Called before the frame's
    /// input is read, with the number of the frame about to run (1-based).
    using EventSource = std::function<void(int64_t frame, std::vector<InputEvent>& events)>;
    void AddEventSource(EventSource source);
    /// Called at the end of every frame.
    void AddFrameHook(std::function<void()> hook);
    /// Called when the window loses focus or the game is about to quit (saving goes here).
    void AddSuspendHook(std::function<void()> hook);

    Backend& backend() { return backend_; }
    const RenderFrame& lastFrame() const { return frame_; }

    static Engine* Current();
    static void RequestQuit();
    bool quitRequested() const { return quit_; }

    /// Tear down every scene, object, task and tween (tests).
    static void ResetWorld();

    /// At most this many physics steps per frame (a slow frame does not spiral).
    int maxStepsPerFrame = 8;

private:
    void Suspend();
    Backend& backend_;
    RenderFrame frame_;
    std::vector<EventSource> sources_;
    std::vector<std::function<void()>> frameHooks_;
    std::vector<std::function<void()>> suspendHooks_;
    std::vector<InputEvent> events_;
    double accumulator_ = 0;
    bool quit_ = false;
};

}  // namespace engine
