#pragma once
// Where the scripted video service's script comes from: the content pack's services/ads.json, or
// the file given with --ads. A file that cannot be read, or does not read as a script, is logged
// and the service plays its defaults (ready at once, every video watched, 3 s long).
#include <string>

#include "platform/ad_service.h"

namespace Trevik::Ads {

inline constexpr const char* kAdScriptFile = "services/ads.json";

/// The script in `path` (the content pack's when empty); `problem` says why the defaults play.
engine::AdScript ReadAdScript(const std::string& path, std::string& problem);
/// Reads the script and hands it to the service, logging a problem.
void LoadAdScript(const std::string& path);

}  // namespace Trevik::Ads
