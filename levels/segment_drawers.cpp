#include "levels/segment_drawers.h"

#include "platform/random.h"

bool ParticleDrawer::DrawSegment(const SO_WorldReferenceData& worldData, LevelSegment& segment) const {
    const int roll = engine::Random::Range(0, 101);
    // Several bands may qualify on one roll; each adds its own particle object.
    for (const auto& [band, models] : worldData.AvailableParticles()) {
        if (!band || band->chance < roll || models.empty()) continue;
        auto& object = segment.Add();
        object.assetReference =
            models[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(models.size())))];
        object.particle = true;
    }
    return true;
}

bool LaneBasisPortalDrawer::DrawSegment(const SO_WorldReferenceData&, LevelSegment& segment) const {
    auto& object = segment.Add();
    object.Position = {0, 0, LevelSegment::Depth * 0.5f};
    object.portalElement = portalAssetType;
    // A missing element leaves the piece without a model; streaming reports and skips it.
    if (allWorldData) {
        if (auto* model = allWorldData->portalData.portalElements.Find(portalAssetType))
            object.assetReference = *model;
    }
    return true;
}
