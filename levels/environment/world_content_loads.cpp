/*
 * Tracks which resource paths are wanted and by whom, without reading any file itself. Each
 * LoadAll turns a data object into a sorted path list without duplicates and passes it to Request,
 * which records the object's address as owner and adds one to the count of each path. UnloadAll
 * builds the list again from the same object and passes it to Release, so that object must keep
 * its address and contents between the two calls.
 */
#include "levels/environment/world_content_loads.h"

#include <algorithm>

#include "foundation/logger.h"
#include "platform/content.h"

namespace {
/// A model is its own resource, named "<content file>#<model>".
void Add(std::vector<std::string>& paths, const ModelAsset* model) {
    if (model && !model->path.empty()) paths.push_back(model->path);
}
// Sorting comes first because std::unique drops only equal neighbours. Without this step a model
// listed in two tables of one world would count that world as two holders.
void Unique(std::vector<std::string>& paths) {
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
}
}  // namespace

std::vector<std::string> WorldContentLoads::PathsOf(const SO_WorldReferenceData& world) {
    std::vector<std::string> paths;
    if (!world.LightingSettings.empty()) paths.push_back(world.LightingSettings);
    for (const auto& [band, models] : world.AvailableParticles())
        for (const ModelAsset* m : models) Add(paths, m);
    for (const auto& [size, models] : world.AvailableObstacles())
        for (const ModelAsset* m : models) Add(paths, m);
    for (const auto& [side, families] : world.AvailableEnvironments())
        for (const SideSegment* family : families)
            if (family && family->allSegements)
                for (const auto& piece : *family->allSegements) Add(paths, piece.assetSegment);
    for (const ModelAsset* m : world.AvailableportalProps()) Add(paths, m);
    Unique(paths);
    return paths;
}

void WorldContentLoads::Request(const void* owner, const std::string& name,
                                const std::vector<std::string>& paths) {
    if (owners_.count(owner)) {
        Logger::LogWarning("trying to async load twice! " + name + " (" + std::to_string(paths.size()) +
                           " assets already requested)");
        return;
    }
    owners_.insert(owner);
    for (const auto& path : paths) ++holders_[path];
}

void WorldContentLoads::Release(const void* owner, const std::vector<std::string>& paths) {
    // Nothing was erased when the owner holds no content, so the counts that belong to other
    // owners stay untouched.
    if (!owners_.erase(owner)) return;
    for (const auto& path : paths) {
        auto it = holders_.find(path);
        if (it == holders_.end()) continue;
        // A path held by two worlds goes from 2 to 1 here and stays; the second release brings it
        // to 0 and its entry is erased.
        if (--it->second > 0) continue;
        holders_.erase(it);
        // The last holder let go: a file read for it (a world's look) is read again next time.
        if (path.find('#') == std::string::npos) engine::Content::Release(path);
    }
}

void WorldContentLoads::LoadAll(const SO_WorldReferenceData& world) {
    Request(&world, world.name, PathsOf(world));
}
void WorldContentLoads::UnloadAll(const SO_WorldReferenceData& world) {
    Release(&world, PathsOf(world));
}

namespace {
// Serves both the pick-up and the portal table, whose entries pair a kind with a model pointer;
// Add skips null models and empty paths.
template <class Map>
std::vector<std::string> ModelPaths(const Map& models) {
    std::vector<std::string> paths;
    for (const auto& [kind, model] : models) Add(paths, model);
    Unique(paths);
    return paths;
}
}  // namespace

void WorldContentLoads::LoadAll(const PickUpData& pickUps) {
    Request(&pickUps, "pick-up models", ModelPaths(pickUps.availablePickUps));
}
void WorldContentLoads::UnloadAll(const PickUpData& pickUps) {
    Release(&pickUps, ModelPaths(pickUps.availablePickUps));
}
void WorldContentLoads::LoadAll(const PortalData& portals) {
    Request(&portals, "portal models", ModelPaths(portals.portalElements));
}
void WorldContentLoads::UnloadAll(const PortalData& portals) {
    Release(&portals, ModelPaths(portals.portalElements));
}

bool WorldContentLoads::IsLoaded(const std::string& path) const {
    // Being present is enough, since Release erases an entry as soon as its count reaches 0.
    return holders_.count(path) != 0;
}

int WorldContentLoads::Holders(const std::string& path) const {
    auto it = holders_.find(path);
    return it == holders_.end() ? 0 : it->second;
}

WorldContentLoads& WorldContentLoads::Shared() {
    static WorldContentLoads loads;
    return loads;
}

// Both records are emptied together: a later UnloadAll of an earlier owner then does nothing, and
// its next LoadAll counts as a first request.
void WorldContentLoads::Clear() {
    holders_.clear();
    owners_.clear();
}
