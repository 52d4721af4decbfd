#pragma once
// The themed scenery of the title and of the track, read from content/worlds/themed_scenery.json:
// for each place, the primitives of each theme's objects ("Normal", "Halloween", "Christmas").
#include "foundation/content_reader.h"
#include "levels/environment/themed_visuals.h"

struct ThemedScenery {
    static constexpr const char* kPath = "worlds/themed_scenery.json";

    ThemedSceneryParts title;
    ThemedSceneryParts track;

    /// Reads the content file; on any problem (each noted) no scenery is kept.
    bool Load(ContentProblems& problems);
    bool Read(const engine::Json& document, ContentProblems& problems);

    /// The game's themed scenery, loaded on first use (problems are logged).
    static const ThemedScenery& Shared();

private:
    bool ReadFile(ContentFile& file);
};
