#pragma once
// Game, real and frame time, the time scale and the fixed physics step.
#include <cstdint>

namespace engine {

class Time {
public:
    /// Game-time length of the current frame (scaled; 0 while the time scale is 0).
    static float deltaTime();
    /// Real length of the current frame, unaffected by the time scale.
    static float unscaledDeltaTime();
    /// Game time since start (scaled).
    static double time();
    /// Real time since start.
    static double realtimeSinceStartup();
    /// Number of frames run so far.
    static int64_t frameCount();

    static float timeScale();
    static void setTimeScale(float scale);

    /// Length of one physics step in game time.
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);

    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    /// Engine side: advance the clocks for a new frame of `realDelta` seconds.
    static void BeginFrame(float realDelta);
    /// Engine side: back to the start state (tests).
    static void Reset();
};

}  // namespace engine
