// The desktop backend: an SDL2 window with OpenGL, SDL2_ttf text and SDL2_mixer sound.
#include <SDL.h>
#include <epoxy/gl.h>

#include <memory>

#include "backends/desktop/font_library.h"
#include "backends/desktop/frame_clock.h"
#include "backends/desktop/frame_fence.h"
#include "backends/desktop/gl_window.h"
#include "backends/desktop/input_mapping.h"
#include "backends/desktop/mixer_sound_output.h"
#include "backends/desktop/primitive_renderer.h"
#include "backends/desktop/screenshot.h"
#include "backends/desktop/text_layout.h"
#include "backends/desktop/text_textures.h"
#include "backends/desktop/ui_renderer.h"
#include "platform/backend.h"
#include "platform/log.h"

namespace engine {
namespace {

using namespace engine::desktop;

// Owns the window and everything that draws or sounds through it, and keeps their set-up and
// tear-down in step with the GL context. Without an open window, drawing and event polling do
// nothing, while sound updates and the clock carry on.
class DesktopBackend : public Backend {
public:
    ~DesktopBackend() override { Close(); }

    bool Open(const BackendOptions& options) override {
        // Opening again starts from a closed state, so nothing tied to the earlier window is
        // carried over.
        Close();
        if (!window_.Open(options.title, options.windowWidth, options.windowHeight, options.vsync))
            return false;
        if (!primitives_.Init(window_.isGles()) || !ui_.Init(window_.isGles())) {
            Log::Warning("Desktop backend: the renderer could not be set up");
            Close();
            return false;
        }
        // Neither fonts nor sound can make Open fail; only the window and the two renderers can.
        fonts_.Init();
        sound_.Open();
        vsync_ = window_.vsyncActive();
        fixedClock_ = options.fixedClock;
        fixedNow_ = 0;
        clock_.Reset();
        return true;
    }

    void Close() override {
        sound_.Close();
        // GL objects can be released only while their context exists, so this comes before the
        // window closes. Close can be called repeatedly: Open, a failed set-up and the destructor
        // all use it.
        if (window_.isOpen()) {
            fence_.Clear();
            texts_.Clear();
            ui_.Destroy();
            primitives_.Destroy();
        }
        window_.Close();
        // Keeps a later screenshot from drawing a frame that belonged to the closed window.
        hasFrame_ = false;
    }

    void PollEvents(std::vector<InputEvent>& out) override {
        sound_.Update();
        if (!window_.isOpen()) return;
        int w = 0, h = 0;
        // SDL gives mouse positions in window units, which can differ from drawable pixels on
        // high-density displays, so the window size is passed here.
        window_.windowSize(w, h);
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_.Translate(e, w, h, out);
    }

    void Render(const RenderFrame& frame) override {
        if (!window_.isOpen()) return;
        Draw(frame);
        // The mark goes in after the frame's drawing and before the swap; the wait follows the
        // swap.
        fence_.Mark();
        window_.Swap();
        fence_.Wait();
        texts_.EndFrame();
        lastFrame_ = frame;  // kept so that a screenshot can draw it again
        hasFrame_ = true;
        clock_.EndFrameWork();
    }

    bool SaveScreenshot(const std::string& path) override {
        // Before the first Render there is no frame to repeat, so an empty one is drawn instead.
        if (!window_.isOpen()) return false;
        // The back buffer is undefined after a swap: draw the last frame again and read it back unswapped.
        Draw(hasFrame_ ? lastFrame_ : RenderFrame{});
        glFinish();
        int w = 0, h = 0;
        window_.drawableSize(w, h);
        return SaveFramebufferPng(path, w, h);
    }

    double Now() override { return fixedClock_ ? fixedNow_ : clock_.Now(); }
    // With the fixed clock, 60 calls advance Now by one second however long they really took.
    // BeginFrame is still called, and its second argument is true when no vsynced swap can set the
    // pace: vsync is off or no window is open.
    float NextFrameDelta(int targetFrameRate) override {
        // Held to the timeline with the fixed clock too: only game time is fixed.
        const float measured = clock_.BeginFrame(targetFrameRate, !vsync_ || !window_.isOpen());
        if (!fixedClock_) return measured;
        fixedNow_ += kFixedStep;
        return kFixedStep;
    }
    FrameTiming lastFrameTiming() const override { return clock_.last(); }
    SoundOutput& sound() override { return sound_; }
    float MeasureText(const std::string& text, float size) override {
        // Text may be measured before Open has loaded the fonts. The flag limits this to one
        // attempt, so missing fonts are not searched for at every call.
        if (!fonts_.ready() && !fontsTried_) {
            fontsTried_ = true;
            fonts_.Init();
        }
        return MeasureUiText(fonts_, text, size);
    }
    bool drawsFrames() const override { return true; }
    Vec2 viewSize() const override {
        int w = 0, h = 0;
        window_.drawableSize(w, h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

private:
    void Draw(const RenderFrame& frame) {
        int w = 0, h = 0;
        window_.drawableSize(w, h);
        glViewport(0, 0, w, h);
        // glClear obeys the depth mask: if earlier drawing left it off, the old depth values would
        // survive and hide parts of the new frame.
        glDepthMask(GL_TRUE);
        glClearColor(frame.environment.skyHorizon.r, frame.environment.skyHorizon.g,
                     frame.environment.skyHorizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        primitives_.Draw(frame, w, h);
        // Drawn after the 3D scene so that the interface lies on top.
        ui_.Draw(frame.ui, w, h, fonts_, texts_);
    }

    GlWindow window_;
    PrimitiveRenderer3D primitives_;
    UiRenderer ui_;
    FontLibrary fonts_;
    // Built from fonts_, so it must be declared after it; members are destroyed in reverse order,
    // so it also goes first.
    TextTextures texts_{fonts_};
    MixerSoundOutput sound_;
    InputMapper input_;
    FrameFence fence_;
    static constexpr float kFixedStep = 1.0f / 60.0f;
    FrameClock clock_;
    bool fixedClock_ = false;
    double fixedNow_ = 0;
    RenderFrame lastFrame_;
    bool hasFrame_ = false;
    bool vsync_ = false;
    bool fontsTried_ = false;
};

}  // namespace

// The backend is returned closed; the caller has to call Open before Render shows anything.
std::unique_ptr<Backend> CreateDesktopBackend() {
    return std::make_unique<DesktopBackend>();
}

}  // namespace engine
