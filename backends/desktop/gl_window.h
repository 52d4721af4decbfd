#pragma once
// The SDL window and its OpenGL context: 3.3 core first, GLES 3.0 when that is refused (and under
// SDL_VIDEODRIVER=offscreen both come from an EGL pbuffer with no display at all).
#include <SDL.h>

#include <string>

namespace engine::desktop {

class GlWindow {
public:
    ~GlWindow() { Close(); }
    /// False with a logged reason when there is no video or no usable context.
    bool Open(const std::string& title, int width, int height, bool vsync);
    void Close();
    bool isOpen() const { return context_ != nullptr; }
    bool isGles() const { return gles_; }
    /// True when swaps wait for the display, so the frame clock need not sleep.
    bool vsyncActive() const { return vsyncActive_; }
    SDL_Window* window() const { return window_; }
    void Swap() { SDL_GL_SwapWindow(window_); }
    /// Size in SDL window coordinates (mouse positions) and in drawable pixels.
    void windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
    void drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

private:
    bool TryContext(const std::string& title, int width, int height, bool gles);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    bool vsyncActive_ = false;
    bool videoInitialised_ = false;
};

}  // namespace engine::desktop
