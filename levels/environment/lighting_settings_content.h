#pragma once
// Reads a world's look (environment_lighting_settings.h) from its content file. A file with any
// problem does not load: the world it belongs to keeps the look that was on before.
#include <memory>
#include <string>

#include "foundation/content_reader.h"
#include "levels/environment/environment_lighting_settings.h"

namespace lighting_settings_content {

/// The settings in the content file at `path`; null when the file is missing or has a problem
/// (each noted).
std::shared_ptr<const EnvironmentLightingSettings> Load(const std::string& path, ContentProblems& problems);
/// The same over a document in memory (tests), read as the file `path`.
std::shared_ptr<const EnvironmentLightingSettings> Read(const std::string& path, const engine::Json& document,
                                                        ContentProblems& problems);

}  // namespace lighting_settings_content
