/*
 * Checks loaded level content for broken references and for blocks a runner cannot get through,
 * adding each finding to one shared problem list. The checks run from the single block outwards:
 * the records inside it, then each world's catalogue, then the shared tables, tutorial and bespoke
 * levels, and last the simulated passability. They only read the content and don't stop at a
 * finding, except that the passability check ends at its first failure. Kinds are compared by
 * address, so the pointers tested must come from the same LevelContent.
 */
#include "levels/level_content_check.h"

#include <map>
#include <set>

#include "levels/level_block_only_generator.h"
#include "levels/runner_envelope.h"
#include "runner/runner_content.h"

namespace {
using Problems = ContentProblems;

std::string FileOfWorld(const SO_WorldReferenceData& world) {
    return "worlds/" + world.name + ".json";
}
std::string FileOfBlock(const LevelBlock& block) {
    return "level block " + block.name;
}

// Works in two passes: the first gathers the itemIDs of all segments, the second resolves links
// against them. A link may therefore point to an object in a later segment. IDs must be unique
// across the whole block, not just within a segment.
void CheckBlockRecords(const LevelBlock& block, Problems& problems) {
    std::map<int32_t, int> ids;
    std::vector<const LevelBlock::SceneObject*> objects;
    for (size_t j = 0; j < block.Segments().size(); ++j) {
        const auto& segment = block.Segments()[j];
        // The position is passed separately because it belongs to the obstacle and pick-up
        // records, while the SceneObject base carries the IDs.
        auto place = [&](const LevelBlock::SceneObject& o, const engine::Vec3& p, const std::string& what) {
            const std::string field =
                "segments[" + std::to_string(j) + "] " + what + " " + std::to_string(o.itemID);
            ++ids[o.itemID];
            objects.push_back(&o);
            if (p.x < -1 || p.x > 1)
                problems.push_back({FileOfBlock(block), field, "lane must be -1, 0 or 1"});
            // Both ends are allowed: z = 0 and z = LevelSegment::Depth pass, z = -0.5 is noted.
            if (p.z < 0 || p.z > LevelSegment::Depth)
                problems.push_back({FileOfBlock(block), field, "z must lie within the segment (0 to 30)"});
        };
        for (const auto& o : segment.Obstacles) place(o, o.Position, "obstacle");
        for (const auto& o : segment.PickUps) place(o, o.Position, "pick-up");
    }
    // Reported once per ID, however many objects share it: three objects with itemID 7 give one
    // problem.
    for (const auto& [id, count] : ids)
        if (count > 1)
            problems.push_back(
                {FileOfBlock(block), "itemID " + std::to_string(id), "used by several objects"});
    for (const auto* o : objects) {
        const std::string field = "item " + std::to_string(o->itemID);
        // A parentID below 1 means no parent and is not looked up. The self-parent test has to
        // come first, since an object's own ID is in the map and would pass the lookup below.
        if (o->parentID >= 1 && o->parentID == o->itemID)
            problems.push_back(
                {FileOfBlock(block), field + ".parentID", "an object cannot be its own parent"});
        else if (o->parentID >= 1 && !ids.count(o->parentID))
            problems.push_back({FileOfBlock(block), field + ".parentID", "no object has this itemID"});
        for (int32_t child : o->linkedChildrenIDs)
            if (!ids.count(child))
                problems.push_back({FileOfBlock(block), field + ".linkedChildrenIDs",
                                    "no object has itemID " + std::to_string(child)});
    }
}

// Compares one world's catalogue with what the generator and the blocks ask of it.
void CheckWorld(const LevelContent& content, const SO_WorldReferenceData& world, Problems& problems) {
    const std::string file = FileOfWorld(world);
    const auto& g = content.generator;
    // A generator kind that is null has nothing to look up here and is skipped.
    for (const SideType* kind : {g.singleEmptyStartSegment, g.singleEmptyEndSegment,
                                 g.singleEmptyMiddleSegment, g.multiFilledSegment})
        if (kind && !LevelBlockOnlyGenerator::HasEnvironmentData(world, kind))
            problems.push_back({file, "environmentReferences." + kind->name, "no family of this kind"});
    // Each size in the content needs a model in each world, even if none of the world's blocks
    // uses that size.
    for (const auto& size : content.sizeTypes) {
        const auto* models = world.AvailableObstacles().Find(&size);
        if (!models || models->empty())
            problems.push_back({file, "availableObstacles." + size.name, "no obstacle model for this size"});
    }
    // The longest block over all tiers of this world, counted in segments. It stays 0 when the
    // world has no blocks, and then no family below can be too short.
    size_t longest = 0;
    for (const auto& [tier, blocks] : world.AvailableLevelBlocks())
        for (const LevelBlock* block : blocks)
            if (block) longest = std::max(longest, block->Segments().size());
    // A middle family needs at least one piece per segment of the longest block. With a longest
    // block of 5 segments, a family of 4 pieces is noted and one of 5 passes.
    if (const auto* families = world.AvailableEnvironments().Find(g.singleEmptyMiddleSegment))
        for (const SideSegment* family : *families)
            if (family && family->Count() < longest)
                problems.push_back(
                    {file, "environmentReferences." + g.singleEmptyMiddleSegment->name + "." + family->name,
                     "has " + std::to_string(family->Count()) + " pieces, shorter than the longest block (" +
                         std::to_string(longest) + ")"});
    for (const auto& [tier, blocks] : world.AvailableLevelBlocks()) {
        if (blocks.empty()) problems.push_back({file, "levelBlocks." + tier->name, "lists no blocks"});
        for (const LevelBlock* block : blocks)
            if (block && !world.IsLevelBlockCapable(*block))
                problems.push_back(
                    {file, "levelBlocks." + tier->name, "block " + block->name + " cannot be built here"});
    }
}

// Covers what belongs to no single world. Pick-up and portal kinds need a shared model, looked up
// by the address of the kind token.
void CheckShared(const LevelContent& content, Problems& problems) {
    for (const auto& kind : content.pickUpTypes)
        if (!content.allWorldsData.pickUpData.availablePickUps.ContainsKey(&kind))
            problems.push_back(
                {"worlds/all_worlds.json", "pickUpData.availablePickUps." + kind.name, "no model"});
    for (const auto& kind : content.portalElementTypes)
        if (!content.allWorldsData.portalData.portalElements.ContainsKey(&kind))
            problems.push_back(
                {"worlds/all_worlds.json", "portalData.portalElements." + kind.name, "no model"});
    if (content.allWorldsData.allWorldDataReferences.Count() == 0)
        problems.push_back({"worlds/all_worlds.json", "allWorldDataReferences", "no world has a catalogue"});

    const auto& tutorial = content.tutorial;
    // Tiers can only be checked against a world that was found, so a missing theme gives one
    // problem instead of one per tier.
    if (const SO_WorldReferenceData* world = content.allWorldsData.Find(tutorial.Theme)) {
        for (const auto& [tier, weight] : tutorial.UseTierTypesOf)
            if (!world->AvailableLevelBlocks().ContainsKey(tier))
                problems.push_back({"levels/tutorial.json", "UseTierTypesOf." + tier->name,
                                    "the theme does not offer this tier"});
    } else {
        problems.push_back({"levels/tutorial.json", "Theme", "the tutorial's world has no catalogue"});
    }
    for (const auto& bespoke : content.bespokeUXs) {
        const std::string file = "levels/BespokeUXs/" + bespoke.name + ".json";
        if (bespoke.TriggerConditions.empty())
            problems.push_back({file, "TriggerConditions", "no condition"});
        // The block is optional. A bespoke level without one still had its trigger conditions
        // checked above.
        if (!bespoke.LevelBlockToShow) continue;
        bool somewhere = false;
        // One capable world is enough, and a type without a catalogue counts as not capable.
        for (const auto& [type, world] : content.allWorldsData.allWorldDataReferences)
            somewhere |= world && world->IsLevelBlockCapable(*bespoke.LevelBlockToShow);
        if (!somewhere) problems.push_back({file, "LevelBlockToShow", "no world can build this block"});
    }
}

/// The first block of any world, mirrored or not, without a way through at some reachable speed.
void CheckPassability(const LevelContent& content, const RunnerEnvelope& runner, Problems& problems) {
    // Pairs of block and world, because passability is judged with the world's own data: a block
    // listed in two worlds is tried in both. Blocks a world cannot build are left out.
    std::vector<std::pair<const LevelBlock*, const SO_WorldReferenceData*>> work;
    for (const auto& world : content.worlds) {
        for (const auto& [tier, blocks] : world.AvailableLevelBlocks())
            for (const LevelBlock* block : blocks)
                if (block && world.IsLevelBlockCapable(*block)) work.emplace_back(block, &world);
        // Bespoke blocks need not be in a world's tier lists, so they are added for each world
        // able to build them.
        for (const auto& bespoke : content.bespokeUXs)
            if (bespoke.LevelBlockToShow && world.IsLevelBlockCapable(*bespoke.LevelBlockToShow))
                work.emplace_back(bespoke.LevelBlockToShow, &world);
    }
    // Slowest, halfway and fastest. With maxSpeedFactor 2 the factors are 1, 1.5 and 2, which
    // makes six runs per pair with mirroring.
    const float factors[] = {1.0f, (1.0f + runner.maxSpeedFactor) / 2, runner.maxSpeedFactor};
    for (const auto& [block, world] : work)
        for (float mirror : {1.0f, -1.0f})
            for (float factor : factors) {
                const float speed = runner.baseSpeed * factor;
                PassabilityFailure failure;
                if (IsBlockPassable(*block, *world, mirror, speed, runner, &failure)) continue;
                problems.push_back({FileOfBlock(*block), "segments",
                                    "no way through in world " + world->name +
                                        (mirror < 0 ? " (mirrored)" : "") + " at speed " +
                                        engine::FloatToText(speed) + " entering lane " +
                                        std::to_string(failure.entryLane)});
                // Ends the whole check, so at most one passability problem is added per call.
                // Further blocked blocks show up only after this one is solved.
                return;
            }
}
}  // namespace

// A block that no world lists and no bespoke level shows gets only the record checks, as
// passability needs a world to build it in.
void CheckLoadedLevelContent(const LevelContent& content, Problems& problems, const RunnerEnvelope& runner) {
    for (const auto& block : content.blocks) CheckBlockRecords(block, problems);
    for (const auto& world : content.worlds) CheckWorld(content, world, problems);
    CheckShared(content, problems);
    CheckPassability(content, runner, problems);
}

std::string CheckLevelContent(Problems& problems) {
    LevelContent content;
    // The result can be ignored: load problems are already in the list, and the checks go on with
    // whatever was kept.
    LoadLevelContent(content, problems);
    // Blocks are checked against the runner as it really moves, up to the top speed of a run.
    CheckLoadedLevelContent(content, problems,
                            RunnerEnvelopeOf(RunnerContent::Shared(), content.speedUp.maxTimeScale));
    return std::to_string(content.blocks.size()) + " blocks in " + std::to_string(content.worlds.size()) +
           " worlds, all passable";
}
