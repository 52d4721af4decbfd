/*
 * Decides whether a level block fits a world: its ground orientation must match the world's, and
 * each obstacle size it uses must have at least one model in the world's catalogue.
 */
#include "levels/world_reference_data.h"

#include "foundation/logger.h"

bool SO_WorldReferenceData::IsLevelBlockCapable(const LevelBlock& levelBlock) const {
    if (levelBlock.InvertedGround != invertedGround) return false;
    bool capable = true;
    // Every obstacle is examined, so that every problem of the block is logged at once.
    for (const auto& segment : levelBlock.Segments()) {
        for (const auto& obstacle : segment.Obstacles) {
            if (!obstacle.Size) {
                Logger::LogError("Level block (" + levelBlock.name + ") size is null item " +
                                 std::to_string(obstacle.itemID));
                capable = false;
                continue;
            }
            // A size listed without models is as unusable as a size not listed.
            const auto* models = availableObstacles.Find(obstacle.Size);
            if (!models || models->empty()) capable = false;
        }
    }
    return capable;
}
