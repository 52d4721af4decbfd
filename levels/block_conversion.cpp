// Block conversion: the abstract obstacles and pick-ups of one level block become placed objects
// on the block's environment pieces, mirrored by the block's sign, with their parent and child links.
#include <algorithm>
#include <utility>

#include "foundation/logger.h"
#include "levels/level_block_only_generator.h"
#include "platform/random.h"

namespace {
using ParsedObject = LevelSegment::ParsedObject;
using Record = std::pair<const LevelBlock::SceneObject*, ParsedObject*>;

// Only x is mirrored: with mirror -1, a grid x of 1 becomes -laneWidth. Grid z is passed through
// unscaled.
engine::Vec3 PlacedPosition(const engine::Vec3& grid, float mirror) {
    // Adding 0 turns a mirrored centre lane's -0 into 0.
    return {mirror * LevelBlock::laneWidth * grid.x + 0.0f, LevelBlock::laneHeight * grid.y, grid.z};
}

std::string MirrorText(float mirror) {
    return mirror < 0 ? "-1" : "1";
}

/// True when following parents from `start` reaches `object` (attaching would close a loop).
bool ReachesThroughParents(const ParsedObject* start, const ParsedObject* object) {
    // The walk ends because LinkRecords sets a parent only after this test has ruled out a loop.
    for (const ParsedObject* p = start; p; p = p->parentObject)
        if (p == object) return true;
    return false;
}

// Resolves authored IDs by scanning all the records, so a link works whichever of its two objects
// was converted first. An object skipped during conversion has no record, and a link naming it is
// dropped without a warning.
void LinkRecords(const LevelBlock& block, const std::vector<Record>& records) {
    for (const auto& [record, parsed] : records) {
        if (record->parentID >= 1) {
            ParsedObject* parent = nullptr;
            for (const auto& [other, otherParsed] : records)
                if (other->itemID == record->parentID) parent = otherParsed;  // the last match wins
            if (parent == parsed) {
                Logger::LogWarning("Level block " + block.name + " item " + std::to_string(record->itemID) +
                                   " names itself as parent, link skipped");
            } else if (parent && ReachesThroughParents(parent, parsed)) {
                // If item 1 names parent 2 and item 2 names parent 1, item 1 is linked first. For
                // item 2 the walk then goes from item 1 to item 2, so this second link is skipped
                // and the first one stays.
                Logger::LogWarning("Level block " + block.name + " item " + std::to_string(record->itemID) +
                                   " parent link would make a cycle, link skipped");
            } else if (parent) {
                parsed->parentObject = parent;
            }
        }
        // Unlike the parent lookup, each record with a matching ID is added, so a duplicated ID
        // gives several children.
        for (int32_t childID : record->linkedChildrenIDs)
            for (const auto& [other, otherParsed] : records)
                if (other->itemID == childID) parsed->linkedChildren.push_back(otherParsed);
    }
}
}  // namespace

bool LevelBlockOnlyGenerator::IsSelective(const PickUpType* kind) const {
    return std::find(selectivePickUps.begin(), selectivePickUps.end(), kind) != selectivePickUps.end();
}

// Fills a local list of segments from the authored segments of the same index, links their
// objects, then appends them to levelSegments. gemPlaced is both read and set, so the one-gem
// limit spans all calls that are given the same flag.
void LevelBlockOnlyGenerator::ConvertLevelBlock(const LevelBlock& block,
                                                const SO_WorldReferenceData& worldData, int32_t familyIndex,
                                                const ConversionFlags& flags, bool& gemPlaced,
                                                std::vector<LevelSegment>& levelSegments) const {
    const auto& blockSegments = block.Segments();
    std::vector<LevelSegment> segments = CreateSegments(static_cast<int32_t>(blockSegments.size()), worldData,
                                                        singleEmptyMiddleSegment, familyIndex);
    if (segments.empty()) return;

    const float m = flags.mirror;
    std::vector<Record> records;
    records.reserve(32);
    for (size_t j = 0; j < segments.size(); ++j) {
        LevelSegment& segment = segments[j];
        // Sharing the index j relies on CreateSegments returning no more segments than the count
        // it was given.
        const LevelBlock::Segment& authored = blockSegments[j];
        // Makes room for the objects already there, the authored ones and two more: 3 present, 5
        // obstacles and 4 pick-ups reserve 14. The records keep raw pointers to the parsed
        // objects, so these must not move before LinkRecords has run.
        segment.ObjectsInSegment.reserve(segment.ObjectsInSegment.size() + authored.Obstacles.size() +
                                         authored.PickUps.size() + 2);

        for (const auto& obstacle : authored.Obstacles) {
            const auto* models = worldData.AvailableObstacles().Find(obstacle.Size);
            if (!models) {
                Logger::LogWarning("The world " + worldData.name + " doesn't support size type " +
                                   (obstacle.Size ? obstacle.Size->name : "none"));
                continue;
            }
            auto& parsed = segment.Add();
            // An empty model list still places the obstacle, just without choosing a model; only a
            // size the world doesn't list skips it.
            if (!models->empty())
                parsed.assetReference = (*models)[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(models->size())))];
            // A mirror of -1 also flips the obstacle's model along x, to match its mirrored lane.
            // Pick-ups get the mirrored position only.
            parsed.Scale = {m, 1, 1};
            parsed.Position = PlacedPosition(obstacle.Position, m);
            parsed.obstacle = true;
            parsed.size = obstacle.Size;
            records.emplace_back(&obstacle, &parsed);
        }

        for (const auto& pickUp : authored.PickUps) {
            // Tested before the model lookup, so a selective pick-up that is left out never logs a
            // warning.
            if (!flags.keepSelective && IsSelective(pickUp.PickUp)) continue;
            const ModelAsset* const* model =
                allWorldData ? allWorldData->pickUpData.availablePickUps.Find(pickUp.PickUp) : nullptr;
            if (!model) {
                Logger::LogWarning("Pick up type " +
                                   (pickUp.PickUp ? pickUp.PickUp->name : std::string("none")) +
                                   " is not supported");
                continue;
            }
            const bool isGem = pickUp.PickUp == veryImportantPickup;
            // A gem that isn't allowed is dropped silently; only a second gem, after one was
            // placed, is worth a warning.
            if (isGem && !flags.gemAllowed) continue;
            if (isGem && gemPlaced) {
                Logger::LogWarning("Multi gem found in the level block " + block.name);
                continue;
            }
            auto& parsed = segment.Add();
            parsed.assetReference = *model;
            parsed.Position = PlacedPosition(pickUp.Position, m);
            parsed.pickUp = true;
            parsed.pickUpType = pickUp.PickUp;
            records.emplace_back(&pickUp, &parsed);
            // Set only once the gem is really added, so a gem skipped for lack of a model leaves
            // room for a later one.
            if (isGem) gemPlaced = true;
        }

        if (EnviormentParticles) EnviormentParticles->DrawSegment(worldData, segment);
        segment.ParentLevelBlock =
            block.name + ", segment #" + std::to_string(j) + " Mirroring " + MirrorText(m);
    }

    // Links may cross the block's segments; the parsed objects stay put when the segments move.
    LinkRecords(block, records);
    for (auto& segment : segments) levelSegments.push_back(std::move(segment));
}
