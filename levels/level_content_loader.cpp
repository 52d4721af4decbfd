// Kind tokens, models, level blocks and the level tables (tier buckets, gem gaps, world unlocks,
// tutorial level, bespoke levels).
#include <set>

#include "foundation/logger.h"
#include "levels/level_content_loading.h"
#include "platform/content.h"

namespace level_content_loading {
namespace {
template <class T>
void NamedList(LevelContentReader& r, const engine::Json& file, const std::string& field,
               std::deque<T>& out) {
    const auto& list = r.Array(file, field);
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& item = list[i];
        const std::string where = field + "[" + std::to_string(i) + "]";
        T token;
        if (item.is_string()) {
            token.name = item.get<std::string>();
        } else if (item.is_object()) {
            token.name = r.String(item, "name");
            if constexpr (requires { token.Value; }) token.Value = r.Vec3(item, "Value", token.Value);
            if constexpr (requires { token.chance; }) token.chance = r.Int(item, "chance", 0);
        }
        if (token.name.empty()) {
            r.Problem(where, "a kind needs a name");
            continue;
        }
        if (!seen.insert(token.name).second) {
            r.Problem(where, "kind '" + token.name + "' is listed twice");
            continue;
        }
        out.push_back(std::move(token));
    }
}

LocationInLevel ParseLocation(LevelContentReader& r, const std::string& text) {
    if (text.empty() || text == "Random") return LocationInLevel::Random;
    if (text == "Beginning") return LocationInLevel::Beginning;
    if (text == "Middle") return LocationInLevel::Middle;
    if (text == "End") return LocationInLevel::End;
    r.Problem("locationInLevel", "expected Random, Beginning, Middle or End, not '" + text + "'");
    return LocationInLevel::Random;
}

void ReadSceneObject(LevelContentReader& r, const engine::Json& j, LevelBlock::SceneObject& object) {
    object.itemID = r.Int(j, "itemID", 0);
    object.parentID = r.Int(j, "parentID", 0);
    for (const auto& id : r.Array(j, "linkedChildrenIDs", false)) {
        if (id.is_number_integer())
            object.linkedChildrenIDs.push_back(id.get<int32_t>());
        else
            r.Problem("linkedChildrenIDs", "expected whole numbers");
    }
}

void LoadBlock(LevelContent& content, LevelContentReader& r, const engine::Json& j) {
    LevelBlock block;
    block.name = r.String(j, "name");
    if (block.name.empty()) {
        r.Problem("name", "a level block needs a name");
        return;
    }
    if (content.FindBlock(block.name)) {
        r.Problem("name", "level block '" + block.name + "' is defined twice");
        return;
    }
    const std::string tier = r.String(j, "Tier");
    if (!tier.empty())
        block.Tier = r.Token<TierType>(tier, "Tier", "tier", [&](auto& n) { return content.FindTier(n); });
    block.locationInLevel = ParseLocation(r, r.String(j, "locationInLevel"));
    block.InvertedGround = r.Bool(j, "InvertedGround", false);
    const auto& segments = r.Array(j, "segments");
    if (segments.empty()) r.Problem("segments", "a level block needs at least one segment");
    for (size_t s = 0; s < segments.size(); ++s) {
        LevelBlock::Segment segment;
        const std::string where = "segments[" + std::to_string(s) + "]";
        if (!segments[s].is_object()) {
            r.Problem(where, "expected an object");
            continue;
        }
        const auto& obstacles = r.Array(segments[s], "Obstacles", false);
        for (size_t i = 0; i < obstacles.size(); ++i) {
            const std::string field = where + ".Obstacles[" + std::to_string(i) + "]";
            if (!obstacles[i].is_object()) {
                r.Problem(field, "expected an obstacle record");
                continue;
            }
            LevelBlock::SerializedObstacle obstacle;
            ReadSceneObject(r, obstacles[i], obstacle);
            obstacle.Size = r.Token<SizeType>(r.String(obstacles[i], "Size"), field + ".Size", "size",
                                              [&](auto& n) { return content.FindSize(n); });
            obstacle.Position = r.Vec3(obstacles[i], "Position", obstacle.Position);
            segment.Obstacles.push_back(std::move(obstacle));
        }
        const auto& pickUps = r.Array(segments[s], "PickUps", false);
        for (size_t i = 0; i < pickUps.size(); ++i) {
            const std::string field = where + ".PickUps[" + std::to_string(i) + "]";
            if (!pickUps[i].is_object()) {
                r.Problem(field, "expected a pick-up record");
                continue;
            }
            LevelBlock::SerializedPickUp pickUp;
            ReadSceneObject(r, pickUps[i], pickUp);
            pickUp.PickUp =
                r.Token<PickUpType>(r.String(pickUps[i], "PickUp"), field + ".PickUp", "pick-up kind",
                                    [&](auto& n) { return content.FindPickUp(n); });
            pickUp.Position = r.Vec3(pickUps[i], "Position", pickUp.Position);
            segment.PickUps.push_back(std::move(pickUp));
        }
        block.segments.push_back(std::move(segment));
    }
    content.blocks.push_back(std::move(block));
}
}  // namespace

void LoadKinds(LevelContent& content, std::vector<LevelContentProblem>& problems) {
    LevelContentReader r("levels/kinds.json", problems);
    const auto* file = r.Open();
    if (!file) return;
    NamedList(r, *file, "sizeTypes", content.sizeTypes);
    NamedList(r, *file, "sideTypes", content.sideTypes);
    NamedList(r, *file, "pickUpTypes", content.pickUpTypes);
    NamedList(r, *file, "tierTypes", content.tierTypes);
    NamedList(r, *file, "chanceTypes", content.chanceTypes);
    NamedList(r, *file, "portalElementTypes", content.portalElementTypes);
}

void LoadWorldTypes(LevelContent& content, std::vector<LevelContentProblem>& problems) {
    LevelContentReader r("worlds/world_types.json", problems);
    const auto* file = r.Open();
    if (!file) return;
    const auto& list = r.Array(*file, "worldTypes");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "worldTypes[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            r.Problem(where, "expected a world identity");
            continue;
        }
        SO_WorldDataTypes world;
        world.name = r.String(list[i], "name");
        world.worldID = r.Int(list[i], "worldID", -1);
        world._worldDisplayName = r.String(list[i], "_worldDisplayName");
        if (world.name.empty() || world.worldID < 0) {
            r.Problem(where, "a world needs a name and a worldID of 0 or more");
            continue;
        }
        if (content.FindWorldType(world.name) || content.FindWorldById(world.worldID)) {
            r.Problem(where, "world '" + world.name + "' repeats a name or worldID");
            continue;
        }
        content.worldTypes.push_back(std::move(world));
    }
}

ModelTable LoadModels(LevelContent& content, LevelContentReader& r, const engine::Json& file) {
    ModelTable table;
    for (const auto& [name, value] : r.Pairs(file, "models")) {
        const std::string where = "models." + name;
        if (!value->is_object()) {
            r.Problem(where, "expected a model");
            continue;
        }
        if (table.count(name)) {
            r.Problem(where, "model defined twice");
            continue;
        }
        ModelAsset model;
        model.path = r.file() + "#" + name;
        for (const auto& part : r.Array(*value, "parts")) {
            if (!part.is_object()) {
                r.Problem(where + ".parts", "expected shape records");
                continue;
            }
            ModelPart p;
            p.shape = r.String(part, "shape", "box");
            if (p.shape != "box" && p.shape != "sphere" && p.shape != "cylinder")
                r.Problem(where + ".parts", "unknown shape '" + p.shape + "'");
            p.size = r.Vec3(part, "size", p.size);
            p.offset = r.Vec3(part, "offset", p.offset);
            p.color = r.Color(part, "color");
            model.parts.push_back(p);
        }
        if (auto it = value->find("collider"); it != value->end() && it->is_object()) {
            model.colliderSize = r.Vec3(*it, "size", model.colliderSize);
            model.colliderCenter = r.Vec3(*it, "center", model.colliderCenter);
        }
        model.isTrigger = r.Bool(*value, "isTrigger", false);
        content.models.push_back(std::move(model));
        table[name] = &content.models.back();
    }
    return table;
}

void LoadBlocks(LevelContent& content, std::vector<LevelContentProblem>& problems) {
    const auto files = engine::Content::List("levels/blocks");
    if (files.empty()) problems.push_back({"levels/blocks", "(folder)", "no level blocks found"});
    for (const auto& path : files) {
        LevelContentReader r(path, problems);
        if (const auto* file = r.Open()) LoadBlock(content, r, *file);
    }
}

void LoadTables(LevelContent& content, std::vector<LevelContentProblem>& problems) {
    auto tier = [&](LevelContentReader& r, const std::string& name, const std::string& field) {
        return r.Token<TierType>(name, field, "tier", [&](auto& n) { return content.FindTier(n); });
    };
    auto world = [&](LevelContentReader& r, const std::string& name, const std::string& field) {
        return r.Token<SO_WorldDataTypes>(name, field, "world",
                                          [&](auto& n) { return content.FindWorldType(n); });
    };

    {
        LevelContentReader r("levels/tier_buckets.json", problems);
        if (const auto* file = r.Open()) {
            const auto& buckets = r.Array(*file, "buckets");
            int32_t total = 0;
            bool help = false;
            for (size_t i = 0; i < buckets.size(); ++i) {
                const std::string where = "buckets[" + std::to_string(i) + "]";
                LevelBlockTierBucket bucket;
                bucket.level = r.Int(buckets[i], "level", static_cast<int32_t>(i));
                bucket.levelBlocksInThisLevel = r.Int(buckets[i], "levelBlocksInThisLevel", 0);
                bucket.totalLevelBlocksSoFar = r.Int(buckets[i], "totalLevelBlocksSoFar", 0);
                total += bucket.levelBlocksInThisLevel;
                if (bucket.level != static_cast<int32_t>(i))
                    r.Problem(where + ".level", "buckets must be listed by level from 0");
                if (bucket.levelBlocksInThisLevel < 1)
                    r.Problem(where + ".levelBlocksInThisLevel", "must be 1 or more");
                if (bucket.totalLevelBlocksSoFar != total)
                    r.Problem(where + ".totalLevelBlocksSoFar",
                              "expected the running total " + std::to_string(total));
                std::set<const TierType*> listed;
                for (const auto& entry : r.Array(buckets[i], "probabilityList")) {
                    LevelBlockTierBucket::Probability p;
                    p.SetInfo(tier(r, r.String(entry, "tier"), where + ".probabilityList"),
                              r.Float(entry, "probability", 0), r.Float(entry, "helpFactorScaler", 0));
                    if (!p.tier) continue;
                    if (!listed.insert(p.tier).second)
                        r.Problem(where + ".probabilityList", "tier '" + p.tier->name + "' listed twice");
                    help |= p.helpFactorScaler != 0;
                    bucket.probabilityList.push_back(p);
                }
                content.tierBuckets.buckets.push_back(std::move(bucket));
            }
            if (buckets.empty()) r.Problem("buckets", "at least one bucket is needed");
            if (!help) r.Problem("buckets", "at least one entry needs a helpFactorScaler other than 0");
        }
    }
    {
        LevelContentReader r("levels/gem_tiers.json", problems);
        if (const auto* file = r.Open()) {
            auto& gems = content.gemData;
            for (const auto& gap : r.Array(*file, "gemPickupTiers")) {
                if (!gap.is_number_integer() || gap.get<int32_t>() <= 0) {
                    r.Problem("gemPickupTiers", "gaps must be whole numbers above 0");
                    continue;
                }
                gems.gemPickupTiers.push_back(gap.get<int32_t>());
            }
            if (gems.gemPickupTiers.empty()) r.Problem("gemPickupTiers", "at least one gap is needed");
            const auto& rows = r.Array(*file, "allGemMultiplierStats");
            for (size_t i = 0; i < rows.size(); ++i) {
                const std::string where = "allGemMultiplierStats[" + std::to_string(i) + "]";
                GemMultiplierStats row{r.Int(rows[i], "Level", -1), r.Int(rows[i], "scoreRequired", -1),
                                       r.Int(rows[i], "gemAmount", -1)};
                if (row.scoreRequired < 0 || row.gemAmount < 0) {
                    r.Problem(where, "scoreRequired and gemAmount must be 0 or more");
                    continue;
                }
                if (!gems.allGemMultiplierStats.empty()) {
                    const GemMultiplierStats& before = gems.allGemMultiplierStats.back();
                    if (row.Level <= before.Level || row.scoreRequired <= before.scoreRequired)
                        r.Problem(where, "Level and scoreRequired must rise from row to row");
                }
                gems.allGemMultiplierStats.push_back(row);
            }
        }
    }
    {
        LevelContentReader r("levels/world_unlock.json", problems);
        if (const auto* file = r.Open()) {
            auto& unlock = content.levelUnlockData;
            unlock.frequencyOfPortal = r.Int(*file, "frequencyOfPortal", 3);
            for (const auto& entry : r.Array(*file, "levelUnlockValues")) {
                WorldUnlockData data{r.Int(entry, "levelID", -1), r.Int(entry, "unlockValue", 0)};
                if (!content.FindWorldById(data.levelID))
                    r.Problem("levelUnlockValues", "no world has worldID " + std::to_string(data.levelID));
                unlock.levelUnlockValues.push_back(data);
            }
            for (const auto& name : r.Array(*file, "allWorldTypes")) {
                if (!name.is_string()) continue;
                if (const auto* w = world(r, name.get<std::string>(), "allWorldTypes"))
                    unlock.allWorldTypes.push_back(w);
            }
        }
    }
    {
        LevelContentReader r("levels/tutorial.json", problems);
        if (const auto* file = r.Open()) {
            auto& d = content.tutorial;
            d.Theme = world(r, r.String(*file, "Theme"), "Theme");
            d.NumLevelBlocks = r.Int(*file, "NumLevelBlocks", 5);
            for (const auto& [name, value] : r.Pairs(*file, "UseTierTypesOf"))
                if (const auto* t = tier(r, name, "UseTierTypesOf"))
                    d.UseTierTypesOf.Set(t, value->is_number() ? value->get<float>() : 0.0f);
            if (auto blockName = r.String(*file, "levelBlock"); !blockName.empty())
                d.levelBlock = r.Token<LevelBlock>(blockName, "levelBlock", "level block",
                                                   [&](auto& n) { return content.FindBlock(n); });
            d.GemAtSegment = r.Int(*file, "GemAtSegment", d.GemAtSegment);
            d.HasPowerup = r.Bool(*file, "HasPowerup", false);
            d.SpawnStartCamera = r.Bool(*file, "SpawnStartCamera", false);
            if (auto portal = r.String(*file, "PortalTo"); !portal.empty())
                d.PortalTo = world(r, portal, "PortalTo");
        }
    }
    for (const auto& path : engine::Content::List("levels/BespokeUXs")) {
        LevelContentReader r(path, problems);
        const auto* file = r.Open();
        if (!file) continue;
        BespokeUX bespoke;
        bespoke.name = r.String(*file, "name", path);
        for (const auto& condition : r.Array(*file, "TriggerConditions")) {
            BespokeUXCondition c{r.String(condition, "kind"), r.Int(condition, "nTimes", 0)};
            if (!IsKnownBespokeCondition(c.kind))
                r.Problem("TriggerConditions", "unknown condition kind '" + c.kind + "'");
            bespoke.TriggerConditions.push_back(std::move(c));
        }
        bespoke.LevelBlockToShow =
            r.Token<LevelBlock>(r.String(*file, "LevelBlockToShow"), "LevelBlockToShow", "level block",
                                [&](auto& n) { return content.FindBlock(n); });
        content.bespokeUXs.push_back(std::move(bespoke));
    }
}

}  // namespace level_content_loading

bool IsKnownBespokeCondition(const std::string& kind) {
    static const std::set<std::string> kinds = {"AfterNTotalPlays",  "AfterNTotalLevels", "EveryNTotalPlays",
                                                "EveryNTotalLevels", "OnNTotalPlays",     "OnNTotalLevels"};
    return kinds.count(kind) != 0;
}

const SO_WorldDataTypes* LevelContent::FindWorldById(int32_t worldID) const {
    for (const auto& world : worldTypes)
        if (world.worldID == worldID) return &world;
    return nullptr;
}

bool LoadLevelContent(LevelContent& content, std::vector<LevelContentProblem>& problems) {
    using namespace level_content_loading;
    const size_t before = problems.size();
    LoadKinds(content, problems);
    LoadWorldTypes(content, problems);
    LoadBlocks(content, problems);
    LoadWorlds(content, problems);
    LoadGenerator(content, problems);
    LoadTables(content, problems);
    for (size_t i = before; i < problems.size(); ++i)
        Logger::LogError("Level content: " + problems[i].Text());
    return problems.size() == before;
}

const LevelContent& StaticLevelContent() {
    static const std::unique_ptr<LevelContent> content = [] {
        auto loaded = std::make_unique<LevelContent>();
        std::vector<LevelContentProblem> problems;
        LoadLevelContent(*loaded, problems);
        return loaded;
    }();
    return *content;
}
