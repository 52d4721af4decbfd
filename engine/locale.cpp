/*
 * Returns the first non-empty value among three locale environment variables, unchanged.
 */
#include "platform/locale.h"

#include <cstdlib>

namespace engine {

std::string DeviceLocaleName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace engine
