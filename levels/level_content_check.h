#pragma once
// Validation of the level and world content: every file and field, every block's capability in
// every world, and a passability check of every block, mirrored or not, from base speed to the
// fastest the run reaches.
#include <string>

#include "levels/level_content.h"
#include "levels/passability_check.h"

/// Loads and checks the content folder's level content; every problem (file, field, problem) is
/// noted, with the first block without a way through for the runner as its content makes it move.
/// Returns a summary of what was checked.
std::string CheckLevelContent(ContentProblems& problems);

/// The same checks on content already loaded; problems are appended.
void CheckLoadedLevelContent(const LevelContent& content, ContentProblems& problems,
                             const RunnerEnvelope& runner = {});
