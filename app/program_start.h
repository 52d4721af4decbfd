#pragma once
// Program start: the persistent services every scene relies on (autosave ticker, back key, the
// single interface dispatcher), the save store's first load, the scene registry, then the
// start-up scene.
#include <string>

namespace GameProgram {

/// Boot the game into `firstScene` (the start-up scene unless a tester asks otherwise). The saves
/// made while it runs are written as one, when it returns.
void Start(const std::string& firstScene = "Initial");
/// Write everything that changed to storage now (quit, focus lost), and wait until it is on disk.
void SaveNow();

}  // namespace GameProgram
