// Kind tokens, world identities, models and level blocks, and the order of the whole load.
#include <set>

#include "foundation/logger.h"
#include "levels/level_content_loading.h"

namespace level_content_loading {
namespace {
// Block objects sit on the authoring grid: lanes -1 to 1, a few height steps, z within the
// segment. The passability check holds them to the lanes; this only refuses wild numbers.
constexpr ContentRange kGridPosition = Between(-100, 100);
// Starts at 1, which leaves 0 free as the fallback for an itemID and as the default parentID.
constexpr ContentRange kItemID = Between(1, 1000000);
constexpr ContentRange kModelOffset = Between(-100, 100);
constexpr ContentRange kModelSize = NotNegative(100);

/// A list of kind tokens: names, or records {"name": ..., ...} for the kinds with a field.
template <class T>
void NamedList(ContentObject& file, const std::string& field, std::deque<T>& out) {
    // Names must be unique within one list only; the same name may appear in two different lists.
    // On a repeat the first entry stays and the later one is noted and dropped.
    std::set<std::string> seen;
    for (const ContentValue& item : file.List(field, Presence::Required)) {
        T token;
        if (item.Json()->is_object()) {
            ContentObject record = item.Object();
            token.name = record.Name("name");
            // Decided at compile time: the field is read only for token types that have such a
            // member, so one template serves plain and extended kinds.
            if constexpr (requires { token.Value; })
                token.Value = record.Vec3("Value", token.Value, Positive(100));
            if constexpr (requires { token.chance; }) token.chance = record.Int("chance", 0, Between(0, 100));
        } else {
            token.name = item.Name();
        }
        if (token.name.empty()) continue;
        if (!seen.insert(token.name).second) {
            item.Problem("kind '" + token.name + "' is listed twice");
            continue;
        }
        out.push_back(std::move(token));
    }
}

// Reads the part that obstacles and pick-ups share. Whether parent and child IDs exist can't be
// decided here, as the other objects may not be read yet; CheckBlockRecords does that on the
// finished block.
void ReadSceneObject(ContentObject& o, LevelBlock::SceneObject& object) {
    object.itemID = o.Field("itemID", Presence::Required).Int(0, kItemID);
    // Negative numbers are accepted: CheckBlockRecords treats anything below 1 as having no
    // parent.
    object.parentID = o.Int("parentID", 0, Between(-1000000, 1000000));
    for (const ContentValue& id : o.List("linkedChildrenIDs"))
        object.linkedChildrenIDs.push_back(id.Int(0, kItemID));
}

LevelBlock::SerializedObstacle ReadObstacle(const LevelContent& content, const ContentValue& value) {
    ContentObject o = value.Object();
    LevelBlock::SerializedObstacle obstacle;
    ReadSceneObject(o, obstacle);
    // The finder's lambda refers to the content itself, not to the temporary Find, so it stays
    // usable after Find is gone. The result points into content.sizeTypes, which is why kinds must
    // be loaded before blocks.
    obstacle.Size = o.Token("Size", "size", Find{content}.Size());
    obstacle.Position = o.Vec3("Position", obstacle.Position, kGridPosition);
    return obstacle;
}

LevelBlock::SerializedPickUp ReadPickUp(const LevelContent& content, const ContentValue& value) {
    ContentObject o = value.Object();
    LevelBlock::SerializedPickUp pickUp;
    ReadSceneObject(o, pickUp);
    pickUp.PickUp = o.Token("PickUp", "pick-up kind", Find{content}.PickUp());
    pickUp.Position = o.Vec3("Position", pickUp.Position, kGridPosition);
    return pickUp;
}

// Entries that are not records are noted and left out; the others keep their order from the file.
LevelBlock::Segment ReadSegment(const LevelContent& content, const ContentValue& value) {
    ContentObject s = value.Object();
    LevelBlock::Segment segment;
    for (const ContentValue& obstacle : s.List("Obstacles"))
        if (obstacle.Json()->is_object())
            segment.Obstacles.push_back(ReadObstacle(content, obstacle));
        else
            obstacle.Problem("expected an obstacle record");
    for (const ContentValue& pickUp : s.List("PickUps"))
        if (pickUp.Json()->is_object())
            segment.PickUps.push_back(ReadPickUp(content, pickUp));
        else
            pickUp.Problem("expected a pick-up record");
    return segment;
}

// Adds at most one block. It is built up locally and stored only at the end, so a nameless or
// repeated block leaves no half-filled entry behind.
void LoadBlock(LevelContent& content, ContentObject& j) {
    LevelBlock block;
    block.name = j.Name("name");
    if (block.name.empty()) {
        j.Dismiss();
        return;
    }
    // The first block read under a name wins, which makes the order of the files matter when two
    // share a name.
    if (content.FindBlock(block.name)) {
        j.Problem("name", "level block '" + block.name + "' is defined twice");
        j.Dismiss();
        return;
    }
    block.Tier = j.Token("Tier", "tier", Find{content}.Tier(), Presence::Optional);
    block.locationInLevel = j.Choice("locationInLevel", LocationInLevel::Random,
                                     {{"Random", LocationInLevel::Random},
                                      {"Beginning", LocationInLevel::Beginning},
                                      {"Middle", LocationInLevel::Middle},
                                      {"End", LocationInLevel::End}});
    block.InvertedGround = j.Bool("InvertedGround", false);
    const auto segments = j.List("segments", Presence::Required);
    // The Has test limits this message to a field that is present; an absent one falls under
    // Presence::Required above. The block is kept even with no segments.
    if (segments.empty() && j.Has("segments"))
        j.Problem("segments", "a level block needs at least one segment");
    for (const ContentValue& segment : segments) block.segments.push_back(ReadSegment(content, segment));
    content.blocks.push_back(std::move(block));
}
}  // namespace

// Has to run before the steps that look up kinds by name, since a token not yet in its list cannot
// be found.
void LoadKinds(LevelContent& content, ContentProblems& problems) {
    ContentFile file("levels/kinds.json", problems);
    ContentObject root = file.Root();
    NamedList(root, "sizeTypes", content.sizeTypes);
    NamedList(root, "sideTypes", content.sideTypes);
    NamedList(root, "pickUpTypes", content.pickUpTypes);
    NamedList(root, "tierTypes", content.tierTypes);
    NamedList(root, "chanceTypes", content.chanceTypes);
    NamedList(root, "portalElementTypes", content.portalElementTypes);
}

void LoadWorldTypes(LevelContent& content, ContentProblems& problems) {
    ContentFile file("worlds/world_types.json", problems);
    ContentObject root = file.Root();
    for (const ContentValue& item : root.List("worldTypes", Presence::Required)) {
        ContentObject w = item.Object();
        SO_WorldDataTypes world;
        world.name = w.Name("name");
        world.worldID = w.Field("worldID", Presence::Required).Int(-1, Between(0, 1000));
        world._worldDisplayName = w.String("_worldDisplayName");
        // The fallback -1 lies outside the allowed 0 to 1000, so a negative worldID marks an entry
        // without a usable ID. Such an entry is skipped.
        if (world.name.empty() || world.worldID < 0) continue;
        // Both lookups return the first match, so a second world with the same name or ID could
        // not be reached through it. After a world with ID 3, another with ID 3 is noted and
        // dropped even under a new name.
        if (content.FindWorldType(world.name) || content.FindWorldById(world.worldID)) {
            item.Problem("world '" + world.name + "' repeats a name or worldID");
            continue;
        }
        content.worldTypes.push_back(std::move(world));
    }
}

// The content owns the models; the returned table only maps this file's names to them. Names are
// local to a file, and the path "file#name" tells equal names from different files apart.
ModelTable LoadModels(LevelContent& content, ContentObject& file) {
    ModelTable table;
    for (const auto& [name, value] : file.Pairs("models")) {
        ContentObject m = value.Object();
        ModelAsset model;
        model.path = file.file().path() + "#" + name;
        for (const ContentValue& part : m.List("parts", Presence::Required))
            model.parts.push_back(ReadModelPart(part, kModelSize, kModelOffset));
        ContentObject collider = m.Object("collider");
        model.colliderSize = collider.Vec3("size", model.colliderSize, kModelSize);
        model.colliderCenter = collider.Vec3("center", model.colliderCenter, kModelOffset);
        model.isTrigger = m.Bool("isTrigger", false);
        content.models.push_back(std::move(model));
        // Taking the address is sound because adding to the end of a deque does not move its
        // elements. A vector could reallocate and leave earlier table entries dangling.
        table[name] = &content.models.back();
    }
    return table;
}

// Expects one block per file. A file that cannot be opened is passed over and the rest are still
// read.
void LoadBlocks(LevelContent& content, ContentProblems& problems) {
    const auto files = engine::Content::List("levels/blocks");
    if (files.empty()) problems.push_back({"levels/blocks", "(folder)", "no level blocks found"});
    for (const auto& path : files) {
        ContentFile file(path, problems);
        ContentObject root = file.Root();
        if (file.Opened()) LoadBlock(content, root);
    }
}

}  // namespace level_content_loading

// Returns null for an unknown ID. LoadWorldTypes also relies on this, while the list is still
// growing, to detect repeats.
const SO_WorldDataTypes* LevelContent::FindWorldById(int32_t worldID) const {
    for (const auto& world : worldTypes)
        if (world.worldID == worldID) return &world;
    return nullptr;
}

bool LoadLevelContent(LevelContent& content, ContentProblems& problems) {
    using namespace level_content_loading;
    // Remembers what the caller's list already held. With 3 problems before and 5 after, the load
    // returns false because of its own 2; with 3 and 3 it returns true.
    const size_t before = problems.size();
    // Later steps look up what earlier ones stored: blocks need kinds, and world catalogues point
    // to blocks. Keep this order when adding a step.
    LoadKinds(content, problems);
    LoadWorldTypes(content, problems);
    LoadBlocks(content, problems);
    LoadWorlds(content, problems);
    LoadGenerator(content, problems);
    LoadTierBuckets(content, problems);
    LoadSpeedUp(content, problems);
    LoadGemTiers(content, problems);
    LoadWorldUnlocks(content, problems);
    LoadTutorial(content, problems);
    LoadBespokeUXs(content, problems);
    LogContentProblems("Level content", problems, before);
    return problems.size() == before;
}

const LevelContent& StaticLevelContent() {
    // The initialiser runs once, even if several threads arrive together. LevelContent cannot be
    // copied or moved, so it is built on the heap and only its pointer is handed over. Problems
    // don't prevent use: they are logged during the load, and the usable part is returned.
    static const std::unique_ptr<LevelContent> content = [] {
        auto loaded = std::make_unique<LevelContent>();
        ContentProblems problems;
        LoadLevelContent(*loaded, problems);
        return loaded;
    }();
    return *content;
}
