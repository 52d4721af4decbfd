/*
 * Loads the content files through their own loaders, gathers the problems in the caller's list and
 * returns a short summary text, empty for the portal passage.
 */
#include "levels/environment/world_looks_check.h"

#include "levels/environment/lighting_settings_content.h"
#include "levels/environment/themed_scenery_content.h"
#include "levels/level_content.h"
#include "levels/passage/portal_passage_content.h"

std::string CheckWorldLooks(ContentProblems& problems) {
    LevelContent levels;
    ContentProblems levelProblems;  // reported by the levels' own row
    LoadLevelContent(levels, levelProblems);
    int looks = 0;
    for (const SO_WorldReferenceData& world : levels.worlds) {
        if (world.AvailableLightingSettings().empty()) continue;  // the world file's own problem
        // Counts worlds, not files: of three worlds with a look where one fails to load, the
        // summary says "2 world looks".
        if (lighting_settings_content::Load(world.AvailableLightingSettings(), problems)) ++looks;
    }
    ThemedScenery scenery;
    scenery.Load(problems);
    return std::to_string(looks) + " world looks";
}

std::string CheckPortalPassage(ContentProblems& problems) {
    PortalPassageContent passage;
    passage.Load(problems);
    return "";
}
