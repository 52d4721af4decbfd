#include "levels/environment/portal_visuals.h"

#include "levels/streaming/placed_object.h"
#include "platform/random.h"

void PortalVisuals::Start() {
    tasks().Start(Decorate());
}

engine::Task PortalVisuals::Decorate() {
    if (!branchInfo) co_return;
    auto named = engine::WaitUntil([info = branchInfo] { return info->currentWorld != nullptr; });
    co_await named;
    const SO_WorldReferenceData* world =
        allWorldData ? allWorldData->Find(branchInfo->currentWorld) : nullptr;
    if (!world || world->AvailableportalProps().empty()) co_return;
    const auto& props = world->AvailableportalProps();
    const ModelAsset* model =
        props[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(props.size())))];
    if (!model) co_return;
    // Props load with their world's catalogue, which level streaming requested when it built the
    // world's level: by the time its portal is shown they are in.
    LevelSegment::ParsedObject object;
    object.assetReference = model;
    prop_ = engine::Ref<engine::GameObject>(PlaceParsedObject(object, transform(), PlacementKinds{}));
}
