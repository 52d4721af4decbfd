// World catalogues, the shared pick-up and portal models, and the generator with its drawers.
#include "levels/level_content_loading.h"

namespace level_content_loading {
namespace {
/// The models a world file can name: its own first, then the shared ones.
struct Models {
    // Both tables are held by reference and must outlive this struct; the callers keep them alive
    // for the whole load.
    const ModelTable& own;
    const ModelTable& shared;

    // A name present in both tables gives the model from `own`. Null means the name did not
    // resolve.
    const ModelAsset* One(const ContentValue& value) const {
        return value.Token("model", [this](const std::string& name) -> const ModelAsset* {
            if (auto it = own.find(name); it != own.end()) return it->second;
            if (auto it = shared.find(name); it != shared.end()) return it->second;
            return nullptr;
        });
    }
    std::vector<const ModelAsset*> List(const ContentValue& value) const {
        std::vector<const ModelAsset*> out;
        // An absent value is not reported, and testing that first keeps Json() from being used on
        // it.
        if (!value.Absent() && !value.Json()->is_array()) value.Problem("expected a list of model names");
        // Names that do not resolve are dropped, so the result holds no nulls and can be shorter
        // than the list in the file.
        for (const ContentValue& item : value.List())
            if (const auto* model = One(item)) out.push_back(model);
        return out;
    }
};

SegmentInfo ReadPiece(const ContentValue& value, const Models& models) {
    ContentObject piece = value.Object();
    SegmentInfo info;
    info.assetSegment = models.One(piece.Field("assetSegment", Presence::Required));
    info.xFlippable = piece.Bool("xFlippable", false);
    info.randomizeable = piece.Bool("randomizeable", false);
    return info;
}

// Families are stored in content.sideSegments, and the world's lists per side kind only point to
// them. An unknown side kind is reported and skipped, so one load can show several problems.
void LoadFamilies(LevelContent& content, ContentObject& file, SO_WorldReferenceData& world,
                  const Models& models) {
    for (const auto& [kindName, families] : file.Pairs("environmentReferences")) {
        const SideType* kind = content.FindSide(kindName);
        if (!kind) {
            families.Problem("unknown side kind '" + kindName + "'");
            continue;
        }
        if (!families.Json()->is_array()) families.Problem("expected a list of families");
        auto& list = world.environmentReferences[kind];
        for (const ContentValue& value : families.List()) {
            ContentObject family = value.Object();
            if (!value.Json()->is_object()) continue;
            SideSegment side;
            side.name = family.Name("name");
            if (family.Has("allSegements"))
                for (const ContentValue& piece : family.List("allSegements"))
                    side.GetallSegements().push_back(ReadPiece(piece, models));
            // Reported but still stored, so an empty family can appear in the list.
            if (side.Count() == 0) family.Problem("allSegements", "a family needs at least one piece");
            // The pointer has to come from the stored element, as `side` ends with this pass.
            // sideSegments must keep its elements in place when it grows, or the pointers taken
            // earlier would dangle.
            content.sideSegments.push_back(std::move(side));
            list.push_back(&content.sideSegments.back());
        }
    }
}

// Tiers and blocks are looked up in `content`, so both have to be loaded before the worlds.
void LoadLevelBlockLists(LevelContent& content, ContentObject& file, SO_WorldReferenceData& world) {
    for (const auto& [tierName, blocks] : file.Pairs("levelBlocks")) {
        const TierType* tier = content.FindTier(tierName);
        if (!tier) {
            blocks.Problem("unknown tier '" + tierName + "'");
            continue;
        }
        auto& list = world.levelBlocks[tier];
        for (const ContentValue& name : blocks.List()) {
            // An unknown block stays in the list as null: the generator reports it per draw.
            const LevelBlock* block = name.Json()->is_string() ? content.FindBlock(name.String()) : nullptr;
            // The message shows the raw value on one line; the replace handler keeps invalid UTF-8
            // in it from throwing.
            if (!block)
                blocks.Problem("unknown level block " +
                               name.Json()->dump(-1, ' ', false, engine::Json::error_handler_t::replace));
            list.push_back(block);
        }
    }
}

/// The world's look: the path of its own content file, read when the world becomes current.
void ReadLighting(ContentObject& file, SO_WorldReferenceData& world) {
    const ContentValue value = file.Field("lighting", Presence::Required);
    const std::string path = value.Name();
    if (path.empty()) return;
    if (!engine::Content::IsSafePath(path)) {
        value.Problem("expected a content path inside the content folder");
        return;
    }
    world.LightingSettings = path;
}

void LoadWorld(LevelContent& content, ContentObject& file, SO_WorldReferenceData& world,
               const ModelTable& shared) {
    // Loaded first because the lists below resolve names against it. The table ends with this
    // function while the world keeps the model pointers, so the assets must be owned elsewhere.
    const ModelTable own = LoadModels(content, file);
    const Models models{own, shared};
    for (const auto& [sizeName, list] : file.Pairs("availableObstacles")) {
        if (const SizeType* size = content.FindSize(sizeName))
            world.availableObstacles.Set(size, models.List(list));
        else
            list.Problem("unknown size '" + sizeName + "'");
    }
    LoadFamilies(content, file, world, models);
    LoadLevelBlockLists(content, file, world);
    // The member's present value serves as the default, so a file without the field leaves it
    // unchanged.
    world.premadeEnvBetweenLevelBlockChance =
        file.Float("premadeEnvBetweenLevelBlockChance", world.premadeEnvBetweenLevelBlockChance, Fraction());
    world.canSeeMultiPremadeBetweenLevelBlock = file.Bool("canSeeMultiPremadeBetweenLevelBlock", false);
    world.invertedGround = file.Bool("invertedGround", false);
    for (const auto& [bandName, list] : file.Pairs("particleReferences")) {
        if (const ChanceTypes* band = content.FindChance(bandName))
            world.particleReferences.Set(band, models.List(list));
        else
            list.Problem("unknown chance band '" + bandName + "'");
    }
    ReadLighting(file, world);
    world.portalProps = models.List(file.Field("portalProps"));
}

// Fills a map from kind to model out of one table of the root file. `find` resolves the kind, and
// `what` only words the problem text.
template <class Kind, class FindKind, class Map>
void LoadSharedModels(ContentObject& parent, const char* group, const char* field, const char* what,
                      FindKind find, const Models& models, Map& out) {
    ContentObject table = parent.Object(group);
    for (const auto& [kindName, model] : table.Pairs(field)) {
        const Kind* kind = find(kindName);
        if (!kind) model.Problem(std::string("unknown ") + what + " '" + kindName + "'");
        // The model is resolved even for an unknown kind, so both mistakes in an entry are
        // reported at once. Only complete pairs are stored.
        if (const auto* m = models.One(model); kind && m) out.Set(kind, m);
    }
}

/// The generator's drawers, each placing one kind of portal element.
void LoadDrawers(LevelContent& content, ContentObject& root) {
    auto& g = content.generator;
    // Ties a field name to the drawer it configures and to the generator pointer that will use
    // that drawer.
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
            root.Token(slot.field, "portal element", Find{content}.PortalElement());
        *slot.use = slot.drawer;
    }
    // The particle drawer takes no portal element from the file, so it is set outside the loop.
    g.EnviormentParticles = &content.particleDrawer;
}

/// A segment is retired `canSeeNear` behind the runner and shown `canSeeFar` ahead of it.
void LoadStreamingDistances(LevelContent& content, ContentObject& root) {
    auto& s = content.levelSettings;
    s.levelGenerator = &content.generator;
    s.canSeeFar = root.Float("canSeeFar", 90, Between(0, 300));
    s.canSeeNear = root.Float("canSeeNear", -40, Between(-300, 0));
    // A segment is 30 deep, which puts the limit at -31: -30.5 is reported, while the default of
    // -40 passes.
    if (s.canSeeNear > -(LevelSegment::Depth + 1.0f))
        root.Problem("canSeeNear", "must be below -31 so that a segment's ground outlasts the runner on it");
    // The range above admits 0 to 300, but two segments of 30 need 60: 59 is reported and the
    // default of 90 passes.
    if (s.canSeeFar < LevelSegment::Depth * 2)
        root.Problem("canSeeFar", "must be at least 60 so that two segments ahead are always shown");
}

// An unknown world name, an unusable path or a file that does not open skips only that world.
void LoadWorldCatalogues(LevelContent& content, ContentObject& root, const ModelTable& shared,
                         ContentProblems& problems) {
    for (const auto& [worldName, path] : root.Pairs("allWorldDataReferences")) {
        const SO_WorldDataTypes* identity = content.FindWorldType(worldName);
        if (!identity) {
            path.Problem("unknown world '" + worldName + "'");
            continue;
        }
        const std::string file = path.Name();
        if (file.empty()) continue;
        if (!engine::Content::IsSafePath(file)) {
            path.Problem("expected a content path inside the content folder");
            continue;
        }
        ContentFile worldFile(file, problems);
        if (!worldFile.Opened()) continue;
        ContentObject worldRoot = worldFile.Root();
        SO_WorldReferenceData world;
        world.name = worldName;
        // Stored before it is filled, so LoadWorld writes into the lasting object whose address is
        // registered below. content.worlds must not move earlier worlds when it grows, because
        // allWorldsData points to them.
        content.worlds.push_back(std::move(world));
        LoadWorld(content, worldRoot, content.worlds.back(), shared);
        content.allWorldsData.allWorldDataReferences.Set(identity, &content.worlds.back());
    }
}
}  // namespace

void LoadWorlds(LevelContent& content, ContentProblems& problems) {
    ContentFile file("worlds/all_worlds.json", problems);
    ContentObject root = file.Root();
    if (!file.Opened()) return;
    // The shared models come first: the pick-up and portal tables below and each world file look
    // names up in them.
    const ModelTable shared = LoadModels(content, root);
    // An empty second table lets the same lookup serve where there is only one set of models.
    const ModelTable none;
    const Models models{shared, none};
    auto& all = content.allWorldsData;
    LoadSharedModels<PickUpType>(root, "pickUpData", "availablePickUps", "pick-up kind",
                                 Find{content}.PickUp(), models, all.pickUpData.availablePickUps);
    LoadSharedModels<PortalElementType>(root, "portalData", "portalElements", "portal element",
                                        Find{content}.PortalElement(), models, all.portalData.portalElements);
    LoadWorldCatalogues(content, root, shared, problems);
}

// The generator, its drawers and the streaming settings store addresses of members of `content`,
// not copies. The worlds need not be loaded yet, but `content` must stay where it is afterwards.
void LoadGenerator(LevelContent& content, ContentProblems& problems) {
    ContentFile file("levels/generator.json", problems);
    ContentObject root = file.Root();
    if (!file.Opened()) return;
    auto& g = content.generator;
    auto side = [&](const char* field) { return root.Token(field, "side kind", Find{content}.Side()); };
    g.allWorldData = &content.allWorldsData;
    g.singleEmptyStartSegment = side("singleEmptyStartSegment");
    g.singleEmptyEndSegment = side("singleEmptyEndSegment");
    g.singleEmptyMiddleSegment = side("singleEmptyMiddleSegment");
    g.multiFilledSegment = side("multiFilledSegment");
    // Unknown pick-up kinds are left out, so this loop adds no nulls to the generator's list.
    for (const ContentValue& name : root.List("selectivePickUps", Presence::Required))
        if (const auto* kind = name.Token("pick-up kind", Find{content}.PickUp()))
            g.selectivePickUps.push_back(kind);
    g.veryImportantPickup = root.Token("veryImportantPickup", "pick-up kind", Find{content}.PickUp());
    LoadDrawers(content, root);
    LoadStreamingDistances(content, root);
}

}  // namespace level_content_loading
