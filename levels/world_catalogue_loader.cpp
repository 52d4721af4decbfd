// World catalogues, the shared pick-up and portal models, and the generator with its drawers.
#include "levels/level_content_loading.h"

namespace level_content_loading {
namespace {
/// Resolves a model name against the file's own models first, then the shared ones.
const ModelAsset* Model(LevelContentReader& r, const engine::Json& value, const std::string& field,
                        const ModelTable& own, const ModelTable& shared) {
    if (!value.is_string()) {
        r.Problem(field, "expected a model name");
        return nullptr;
    }
    const std::string name = value.get<std::string>();
    if (auto it = own.find(name); it != own.end()) return it->second;
    if (auto it = shared.find(name); it != shared.end()) return it->second;
    r.Problem(field, "unknown model '" + name + "'");
    return nullptr;
}

std::vector<const ModelAsset*> Models(LevelContentReader& r, const engine::Json& list,
                                      const std::string& field, const ModelTable& own,
                                      const ModelTable& shared) {
    std::vector<const ModelAsset*> out;
    if (!list.is_array()) {
        r.Problem(field, "expected a list of model names");
        return out;
    }
    for (const auto& value : list)
        if (const auto* model = Model(r, value, field, own, shared)) out.push_back(model);
    return out;
}

void LoadFamilies(LevelContent& content, LevelContentReader& r, const engine::Json& file,
                  SO_WorldReferenceData& world, const ModelTable& own, const ModelTable& shared) {
    for (const auto& [kindName, families] : r.Pairs(file, "environmentReferences")) {
        const std::string field = "environmentReferences." + kindName;
        const auto* kind =
            r.Token<SideType>(kindName, field, "side kind", [&](auto& n) { return content.FindSide(n); });
        if (!kind || !families->is_array()) {
            if (kind) r.Problem(field, "expected a list of families");
            continue;
        }
        auto& list = world.environmentReferences[kind];
        for (const auto& family : *families) {
            SideSegment side;
            side.name = r.String(family, "name");
            if (auto it = family.find("allSegements"); it != family.end()) {
                auto& pieces = side.GetallSegements();
                for (const auto& piece : *it) {
                    SegmentInfo info;
                    info.assetSegment = Model(r, piece.value("assetSegment", engine::Json()),
                                              field + "." + side.name + ".assetSegment", own, shared);
                    info.xFlippable = r.Bool(piece, "xFlippable", false);
                    info.randomizeable = r.Bool(piece, "randomizeable", false);
                    pieces.push_back(info);
                }
            }
            if (side.Count() == 0) r.Problem(field + "." + side.name, "a family needs at least one piece");
            content.sideSegments.push_back(std::move(side));
            list.push_back(&content.sideSegments.back());
        }
    }
}

void LoadWorld(LevelContent& content, LevelContentReader& r, const engine::Json& file,
               SO_WorldReferenceData& world, const ModelTable& shared) {
    const ModelTable own = LoadModels(content, r, file);
    for (const auto& [sizeName, models] : r.Pairs(file, "availableObstacles")) {
        const std::string field = "availableObstacles." + sizeName;
        if (const auto* size =
                r.Token<SizeType>(sizeName, field, "size", [&](auto& n) { return content.FindSize(n); }))
            world.availableObstacles.Set(size, Models(r, *models, field, own, shared));
    }
    LoadFamilies(content, r, file, world, own, shared);
    for (const auto& [tierName, blocks] : r.Pairs(file, "levelBlocks")) {
        const std::string field = "levelBlocks." + tierName;
        const auto* tier =
            r.Token<TierType>(tierName, field, "tier", [&](auto& n) { return content.FindTier(n); });
        if (!tier || !blocks->is_array()) continue;
        auto& list = world.levelBlocks[tier];
        for (const auto& name : *blocks) {
            // An unknown block stays in the list as null: the generator reports it per draw.
            const LevelBlock* block = name.is_string() ? content.FindBlock(name.get<std::string>()) : nullptr;
            if (!block) r.Problem(field, "unknown level block " + name.dump());
            list.push_back(block);
        }
    }
    world.premadeEnvBetweenLevelBlockChance = r.Float(file, "premadeEnvBetweenLevelBlockChance", 0.3f);
    world.canSeeMultiPremadeBetweenLevelBlock = r.Bool(file, "canSeeMultiPremadeBetweenLevelBlock", false);
    world.invertedGround = r.Bool(file, "invertedGround", false);
    for (const auto& [bandName, models] : r.Pairs(file, "particleReferences")) {
        const std::string field = "particleReferences." + bandName;
        if (const auto* band = r.Token<ChanceTypes>(bandName, field, "chance band",
                                                    [&](auto& n) { return content.FindChance(n); }))
            world.particleReferences.Set(band, Models(r, *models, field, own, shared));
    }
    if (auto it = file.find("lighting"); it != file.end() && it->is_object()) {
        world.LightingSettings = r.file() + "#lighting";
        world.lightingData = *it;
    } else {
        r.Problem("lighting", "missing the world's lighting settings");
    }
    world.portalProps =
        Models(r, file.value("portalProps", engine::Json::array()), "portalProps", own, shared);
}
}  // namespace

void LoadWorlds(LevelContent& content, std::vector<LevelContentProblem>& problems) {
    LevelContentReader r("worlds/all_worlds.json", problems);
    const auto* file = r.Open();
    if (!file) return;
    const ModelTable shared = LoadModels(content, r, *file);
    const ModelTable none;
    auto& all = content.allWorldsData;
    if (auto it = file->find("pickUpData"); it != file->end())
        for (const auto& [kindName, model] : r.Pairs(*it, "availablePickUps")) {
            const std::string field = "pickUpData.availablePickUps." + kindName;
            const auto* kind = r.Token<PickUpType>(kindName, field, "pick-up kind",
                                                   [&](auto& n) { return content.FindPickUp(n); });
            if (const auto* m = Model(r, *model, field, shared, none); kind && m)
                all.pickUpData.availablePickUps.Set(kind, m);
        }
    if (auto it = file->find("portalData"); it != file->end())
        for (const auto& [kindName, model] : r.Pairs(*it, "portalElements")) {
            const std::string field = "portalData.portalElements." + kindName;
            const auto* kind = r.Token<PortalElementType>(
                kindName, field, "portal element", [&](auto& n) { return content.FindPortalElement(n); });
            if (const auto* m = Model(r, *model, field, shared, none); kind && m)
                all.portalData.portalElements.Set(kind, m);
        }
    for (const auto& [worldName, path] : r.Pairs(*file, "allWorldDataReferences")) {
        const std::string field = "allWorldDataReferences." + worldName;
        const auto* identity = r.Token<SO_WorldDataTypes>(worldName, field, "world",
                                                          [&](auto& n) { return content.FindWorldType(n); });
        if (!identity) continue;
        if (!path->is_string() || !engine::Content::IsSafePath(path->get<std::string>())) {
            r.Problem(field, "expected a content path inside the content folder");
            continue;
        }
        LevelContentReader worldReader(path->get<std::string>(), problems);
        const auto* worldFile = worldReader.Open();
        if (!worldFile) continue;
        SO_WorldReferenceData world;
        world.name = worldName;
        content.worlds.push_back(std::move(world));
        LoadWorld(content, worldReader, *worldFile, content.worlds.back(), shared);
        all.allWorldDataReferences.Set(identity, &content.worlds.back());
    }
}

void LoadGenerator(LevelContent& content, std::vector<LevelContentProblem>& problems) {
    LevelContentReader r("levels/generator.json", problems);
    const auto* file = r.Open();
    if (!file) return;
    auto& g = content.generator;
    auto side = [&](const char* field) {
        return r.Token<SideType>(r.String(*file, field), field, "side kind",
                                 [&](auto& n) { return content.FindSide(n); });
    };
    auto pickUp = [&](const std::string& name, const std::string& field) {
        return r.Token<PickUpType>(name, field, "pick-up kind",
                                   [&](auto& n) { return content.FindPickUp(n); });
    };
    g.allWorldData = &content.allWorldsData;
    g.singleEmptyStartSegment = side("singleEmptyStartSegment");
    g.singleEmptyEndSegment = side("singleEmptyEndSegment");
    g.singleEmptyMiddleSegment = side("singleEmptyMiddleSegment");
    g.multiFilledSegment = side("multiFilledSegment");
    for (const auto& name : r.Array(*file, "selectivePickUps"))
        if (const auto* kind =
                name.is_string() ? pickUp(name.get<std::string>(), "selectivePickUps") : nullptr)
            g.selectivePickUps.push_back(kind);
    g.veryImportantPickup = pickUp(r.String(*file, "veryImportantPickup"), "veryImportantPickup");

    struct Slot {
        const char* field;
        LaneBasisPortalDrawer* drawer;
        const SegmentDrawer** use;
    };
    for (const Slot& slot :
         {Slot{"portalDrawer", &content.portalDrawer, &g.portalDrawer},
          Slot{"levelSpawner", &content.levelSpawnerDrawer, &g.levelSpawner},
          Slot{"NewWorldCameraDrawer", &content.newWorldCameraDrawer, &g.NewWorldCameraDrawer},
          Slot{"enterLevelDrawer", &content.enterLevelDrawer, &g.enterLevelDrawer}}) {
        slot.drawer->allWorldData = &content.allWorldsData;
        slot.drawer->portalAssetType =
            r.Token<PortalElementType>(r.String(*file, slot.field), slot.field, "portal element",
                                       [&](auto& n) { return content.FindPortalElement(n); });
        *slot.use = slot.drawer;
    }
    g.EnviormentParticles = &content.particleDrawer;

    content.levelSettings.levelGenerator = &g;
    content.levelSettings.canSeeFar = r.Float(*file, "canSeeFar", 30.0f);
    content.levelSettings.canSeeNear = r.Float(*file, "canSeeNear", -10.0f);
    if (content.levelSettings.canSeeNear > -(LevelSegment::Depth + 1.0f))
        r.Problem("canSeeNear", "must be below -31 so that a segment's ground outlasts the runner on it");
    if (content.levelSettings.canSeeFar < LevelSegment::Depth * 2)
        r.Problem("canSeeFar", "must be at least 60 so that two segments ahead are always shown");
}

}  // namespace level_content_loading
