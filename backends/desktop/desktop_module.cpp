// The entry point by which the game program creates the desktop backend from its module.
#include "platform/backend.h"

extern "C" engine::Backend* tw_create_desktop_backend() noexcept {
    try {
        return engine::CreateDesktopBackend().release();
    } catch (...) {
        return nullptr;
    }
}
