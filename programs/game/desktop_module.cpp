#include "programs/game/desktop_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "platform/log.h"

std::unique_ptr<engine::Backend> LoadDesktopBackend() {
#ifdef TW_DESKTOP_MODULE
    // Only from the game program's own folder: no search path or environment picks the code.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        engine::Log::Warning("Desktop backend: cannot find the game program's folder (" + ec.message() + ")");
        return nullptr;
    }
    const std::string path = (program.parent_path() / TW_DESKTOP_MODULE).string();
    // Kept open for the whole process: the backend's code lives in it.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        engine::Log::Warning(std::string("Desktop backend: cannot load the module: ") + dlerror());
        return nullptr;
    }
    using Create = engine::Backend* (*)();
    auto create = reinterpret_cast<Create>(dlsym(module, "tw_create_desktop_backend"));
    if (!create) {
        engine::Log::Warning("Desktop backend: " + path + " has no tw_create_desktop_backend");
        return nullptr;
    }
    return std::unique_ptr<engine::Backend>(create());
#else
    return nullptr;
#endif
}
