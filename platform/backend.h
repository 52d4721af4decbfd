#pragma once
// What a backend gives the engine: events, drawing, screenshots, real time and sound.
// The desktop backend (SDL2 + OpenGL) and the headless backend implement it.
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/render.h"
#include "platform/sound.h"

namespace engine {

struct BackendOptions {
    std::string title = "Tumbleway";
    int windowWidth = 540;  // portrait phone proportions
    int windowHeight = 960;
    bool vsync = true;
    /// Frames of exactly 1/60 s, drawn as fast as the machine allows, as the headless backend counts
    /// them: a windowed run with the same seed and script then plays the same frames.
    bool fixedClock = false;
};

/// How the last frame went in real time, for frame-time reports.
struct FrameTiming {
    /// From the frame's start (after any pacing sleep) until its drawing was finished.
    double workSeconds = 0;
    /// From the previous frame's start to this one's.
    double intervalSeconds = 0;
    /// The frame was held to a fixed timeline because the swap does not wait for the display.
    bool paced = false;
    /// False where nothing is measured (headless).
    bool measured = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    /// Open the window / device; false with a logged reason when it cannot.
    virtual bool Open(const BackendOptions& options) = 0;
    virtual void Close() = 0;
    /// Events since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    /// Draw one frame.
    virtual void Render(const RenderFrame& frame) = 0;
    /// Write the last drawn frame as a PNG; false when this backend cannot draw.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    /// Real seconds since Open.
    virtual double Now() = 0;
    /// Real length of the next frame: the fixed step for headless, measured time for a window.
    virtual float NextFrameDelta(int targetFrameRate) = 0;
    virtual SoundOutput& sound() = 0;
    /// Width in virtual interface pixels of `text` at `size` (for layout).
    virtual float MeasureText(const std::string& text, float size) = 0;
    virtual bool drawsFrames() const = 0;
    /// The drawn 3D view's size in pixels (a window's drawable; headless, the window asked for).
    virtual Vec2 viewSize() const { return {540.0f, 960.0f}; }
    virtual FrameTiming lastFrameTiming() const { return {}; }
};

std::unique_ptr<Backend> CreateHeadlessBackend();
/// nullptr when the game was built without the desktop backend.
std::unique_ptr<Backend> CreateDesktopBackend();

}  // namespace engine
