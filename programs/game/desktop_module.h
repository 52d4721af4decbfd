#pragma once
// The desktop backend (SDL2, OpenGL, fonts, sound) lives in a module next to the game program and
// is opened only when a window is wanted, so that headless runs start without loading any of it.
#include <memory>

#include "platform/backend.h"

/// The backend, not yet opened; null with a logged reason when the module cannot be loaded.
std::unique_ptr<engine::Backend> LoadDesktopBackend();
