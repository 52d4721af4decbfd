#pragma once
// Validation of the level and world content: every file and field, every block's capability in
// every world, and a passability check of every block, mirrored or not, from base speed to the
// fastest the run reaches.
#include <string>

#include "levels/level_content.h"
#include "levels/passability_check.h"

/// Checks the content folder's level content; `message` lists what is wrong (file, field, problem),
/// and names the first block without a way through. True when nothing is wrong.
bool CheckLevelContent(std::string& message);

/// The same checks on content already loaded; problems are appended.
void CheckLoadedLevelContent(const LevelContent& content, std::vector<LevelContentProblem>& problems,
                             const RunnerEnvelope& runner = {});
