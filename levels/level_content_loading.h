#pragma once
// The steps of loading the level content, in the order LoadLevelContent runs them.
#include <map>
#include <string>

#include "levels/level_content.h"
#include "levels/level_content_reader.h"

namespace level_content_loading {

/// Models by name, as a file declares them in its "models" map.
using ModelTable = std::map<std::string, const ModelAsset*>;

void LoadKinds(LevelContent& content, std::vector<LevelContentProblem>& problems);
void LoadWorldTypes(LevelContent& content, std::vector<LevelContentProblem>& problems);
ModelTable LoadModels(LevelContent& content, LevelContentReader& reader, const engine::Json& file);
void LoadBlocks(LevelContent& content, std::vector<LevelContentProblem>& problems);
/// The shared pick-up and portal models, then every world catalogue the table names.
void LoadWorlds(LevelContent& content, std::vector<LevelContentProblem>& problems);
void LoadGenerator(LevelContent& content, std::vector<LevelContentProblem>& problems);
void LoadTables(LevelContent& content, std::vector<LevelContentProblem>& problems);

}  // namespace level_content_loading
