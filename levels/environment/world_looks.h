#pragma once
// The worlds' looks, read once from their files: every world's look is read when the run scene
// is first built (so a bad file is reported at start), and each later request is answered from
// what was read. A look that did not load stays missing for the life of the process.
#include <map>
#include <memory>
#include <string>

#include "levels/all_worlds_data.h"
#include "levels/environment/environment_lighting_settings.h"

class WorldLooks {
public:
    /// The look at `path`; null when it does not load (its problems are logged the first time).
    std::shared_ptr<const EnvironmentLightingSettings> Find(const std::string& path);
    /// Reads the look of every world of the table.
    void ReadAll(const SO_AllWorldsData& worlds);

    static WorldLooks& Shared();

private:
    std::map<std::string, std::shared_ptr<const EnvironmentLightingSettings>> read_;
};
