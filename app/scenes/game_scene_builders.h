#pragma once
// How each of the game's scenes is built; RegisterGameScenes() tells the engine about them.
#include "platform/scene.h"

void BuildInitialScene(engine::Scene& scene);
void BuildTitleScene(engine::Scene& scene);
void BuildRunScene(engine::Scene& scene);
void BuildCollectionScene(engine::Scene& scene);

/// Register every scene under its names (the lighter "_Optimized" variants build the same way).
void RegisterGameScenes();
