/*
 * Reads each look on its first request and answers later requests for the same path from the map.
 */
#include "levels/environment/world_looks.h"

#include "levels/environment/lighting_settings_content.h"

std::shared_ptr<const EnvironmentLightingSettings> WorldLooks::Find(const std::string& path) {
    if (auto it = read_.find(path); it != read_.end()) return it->second;
    ContentProblems problems;
    auto look = lighting_settings_content::Load(path, problems);
    LogContentProblems("World look not loaded", problems);
    // A null result is stored too. The lookup above tests for the entry, not the pointer, so a
    // failed path is neither read nor logged again.
    read_[path] = look;
    return look;
}

void WorldLooks::ReadAll(const SO_AllWorldsData& worlds) {
    for (const auto& [world, catalogue] : worlds.allWorldDataReferences)
        if (catalogue && !catalogue->AvailableLightingSettings().empty())
            Find(catalogue->AvailableLightingSettings());
}

WorldLooks& WorldLooks::Shared() {
    static WorldLooks looks;
    return looks;
}
