#pragma once
// Game, real and frame time, the time scale, the fixed physics step and the wall clock.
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

    /// The local wall clock: seconds since the Unix epoch (an instant; the local date and time
    /// follow TZ). Read from the system clock on first use unless set, then moved on by the real
    /// length of every frame, paused or not: a headless frame advances it by its fixed step, and a
    /// program that runs no frames sees it stand still. Every day boundary and timer reads it.
    static double wallClock();
    static void setWallClock(double secondsSinceEpoch);

    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    /// Engine side: advance the clocks for a new frame of `realDelta` seconds.
    static void BeginFrame(float realDelta);
    /// Engine side: back to the start state (tests).
    static void Reset();
};

}  // namespace engine
