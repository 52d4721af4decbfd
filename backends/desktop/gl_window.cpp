/*
 * Opens an SDL window with a GL context and tears both down again. Open starts from a closed
 * state, tries desktop GL and then GLES through TryContext, and settles vsync once a context
 * exists. A failure at any stage ends with no window or context held.
 */
#include "backends/desktop/gl_window.h"

#include <epoxy/gl.h>

#include "platform/log.h"

namespace engine::desktop {

bool GlWindow::Open(const std::string& title, int width, int height, bool vsync) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("Desktop backend: no video available (") + SDL_GetError() + ")");
        return false;
    }
    videoInitialised_ = true;
    // TW_GLES=1 skips desktop GL, to try the GLES path on a desktop machine.
    const char* forceGles = SDL_getenv("TW_GLES");
    const bool desktopFirst = !(forceGles && forceGles[0] == '1');
    // A refused desktop context falls through to GLES; with TW_GLES=1 the first attempt is skipped
    // by short-circuiting.
    if (!(desktopFirst && TryContext(title, width, height, false)) &&
        !TryContext(title, width, height, true)) {
        Log::Warning(std::string("Desktop backend: no OpenGL 3.3 or GLES 3.0 context (") + SDL_GetError() +
                     ")");
        // Also gives back the video subsystem started above.
        Close();
        return false;
    }
    // The offscreen driver accepts a swap interval of 1 but its swaps never wait.
    const bool offscreen = SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
    // The interval is requested only when vsync is wanted, and a refusal leaves this false so that
    // callers know swaps do not wait.
    vsyncActive_ = vsync && SDL_GL_SetSwapInterval(1) == 0 && !offscreen;
    if (!vsync) SDL_GL_SetSwapInterval(0);
    Log::Info(std::string("Desktop backend: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (video driver " +
              SDL_GetCurrentVideoDriver() + ")");
    return true;
}

bool GlWindow::TryContext(const std::string& title, int width, int height, bool gles) {
    // Attributes must be set before the window is created, and the reset keeps those of a refused
    // attempt out of the next one.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Info(std::string("Desktop backend: ") + (gles ? "GLES 3.0" : "OpenGL 3.3 core") +
                  " context refused: " + SDL_GetError());
        // The window goes too, because it was created for the refused attributes.
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    gles_ = gles;
    return true;
}

void GlWindow::Close() {
    // The context is deleted before its window, and the video subsystem is released last. Clearing
    // the members lets Close run repeatedly.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInitialised_ = false;
}

}  // namespace engine::desktop
