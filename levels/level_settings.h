#pragma once
// The generator and the streaming distances every level is built and shown with.
#include "levels/level_generator.h"

struct LevelSettings {
    const LevelGenerator* levelGenerator = nullptr;
    /// Segments closer ahead than this are shown.
    float canSeeFar = 30.0f;
    /// Segments further behind than this (negative) are retired.
    float canSeeNear = -10.0f;

    const LevelGenerator* LevelGeneratorToUse() const { return levelGenerator; }
    float CanSeeFar() const { return canSeeFar; }
    float CanSeeNear() const { return canSeeNear; }
};
