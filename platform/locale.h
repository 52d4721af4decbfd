#pragma once
// The device's language and region, as the platform names them.
#include <string>

namespace engine {

/// The locale name the user chose for messages: the first of LC_ALL, LC_MESSAGES and LANG that is
/// set and not empty ("es_MX.UTF-8"); "" when none is.
std::string DeviceLocaleName();

}  // namespace engine
