/*
 * Keeps the game, real and wall clocks in one shared state. BeginFrame moves them together once
 * per frame, so readings taken within a frame agree. Game time follows the time scale; the other
 * two do not.
 */
#include "platform/time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
struct TimeState {
    float deltaTime = 0;
    float unscaledDelta = 0;
    double time = 0;
    double realtime = 0;
    int64_t frames = 0;
    float timeScale = 1;
    float fixedDelta = 0.02f;
    int targetFrameRate = 60;
    double wallClock = 0;
    bool wallClockSet = false;
};
TimeState& S() {
    static TimeState s;
    return s;
}
}  // namespace

float Time::deltaTime() {
    return S().deltaTime;
}
float Time::unscaledDeltaTime() {
    return S().unscaledDelta;
}
double Time::time() {
    return S().time;
}
double Time::realtimeSinceStartup() {
    return S().realtime;
}
int64_t Time::frameCount() {
    return S().frames;
}
float Time::timeScale() {
    return S().timeScale;
}
// Negative scales become 0, which freezes game time but never runs it backwards.
void Time::setTimeScale(float scale) {
    S().timeScale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return S().fixedDelta;
}
// The floor keeps the step above zero.
void Time::setFixedDeltaTime(float seconds) {
    S().fixedDelta = std::max(0.0001f, seconds);
}
// The system clock is read once, at first use; afterwards the value moves by frame deltas or
// setWallClock.
double Time::wallClock() {
    auto& s = S();
    if (!s.wallClockSet) {
        using namespace std::chrono;
        s.wallClock = duration<double>(system_clock::now().time_since_epoch()).count();
        s.wallClockSet = true;
    }
    return s.wallClock;
}
void Time::setWallClock(double secondsSinceEpoch) {
    S().wallClock = secondsSinceEpoch;
    S().wallClockSet = true;
}
int Time::targetFrameRate() {
    return S().targetFrameRate;
}
void Time::setTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
}

void Time::BeginFrame(float realDelta) {
    auto& s = S();
    s.unscaledDelta = realDelta;
    // A real 0.02 s at scale 0.5 advances game time by 0.01 s.
    s.deltaTime = realDelta * s.timeScale;
    s.time += s.deltaTime;
    s.realtime += realDelta;
    s.frames += 1;
    wallClock();  // fixes the start on the first frame
    s.wallClock += realDelta;
}

// Also restores the default scale and rates, and lets the wall clock be read from the system
// again.
void Time::Reset() {
    S() = TimeState{};
}

}  // namespace engine
