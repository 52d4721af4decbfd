/*
 * Builds a level as one flat list of segments. Generate finds the world, makes a tier table for
 * this call, draws blocks from it and then appends the start, block, premade and portal segments
 * in running order. Gem placement and the premade check read the segments appended so far, so the
 * order of these steps matters. Blocks, mirroring and stretches all draw from engine::Random, so
 * moving one draw changes the outcome of those after it. Segment drawers are optional and skipped
 * when null.
 */
#include "levels/level_block_only_generator.h"

#include <algorithm>

#include "foundation/logger.h"
#include "platform/random.h"

namespace {
std::string TierName(const TierType* tier) {
    return tier ? tier->name : "none";
}

std::string TierTableText(const LevelDescription& d) {
    std::string text = "{";
    for (const auto& [tier, weight] : d.UseTierTypesOf) {
        if (text.size() > 1) text += ", ";
        text += TierName(tier) + ": " + std::to_string(weight);
    }
    return text + "}";
}
}  // namespace

std::vector<const LevelBlock*> LevelBlockOnlyGenerator::LevelBlockNullCheck(
    const std::vector<const LevelBlock*>& blocks, const SO_WorldReferenceData& theme, const TierType* tier) {
    std::vector<const LevelBlock*> result;
    result.reserve(blocks.size());
    for (const LevelBlock* block : blocks) {
        if (block) {
            result.push_back(block);
            continue;
        }
        Logger::LogError("A Level block was null in world " + theme.name + "- Tier " + TierName(tier));
    }
    return result;
}

// Each entry gets its own list of block pointers, so DrawOne can remove blocks without changing
// the world's catalogue. A tier the world does not list is left out along with its weight, which
// leaves part of the roll range without a tier.
std::vector<LevelBlockOnlyGenerator::LevelBlockToUse> LevelBlockOnlyGenerator::BuildTierTable(
    const LevelDescription& d, const SO_WorldReferenceData& w) const {
    std::vector<LevelBlockToUse> table;
    for (const auto& [tier, weight] : d.UseTierTypesOf) {
        const auto* listed = w.AvailableLevelBlocks().Find(tier);
        if (!listed) continue;
        LevelBlockToUse entry;
        entry.Levelblocks = LevelBlockNullCheck(*listed, w, tier);
        if (entry.Levelblocks.empty()) {
            Logger::LogError("Tier has no level blocks available trying to add previous blocks");
            // Only the easier tiers authored before this one lend their blocks.
            for (const auto& [earlierTier, blocks] : w.AvailableLevelBlocks()) {
                // Stops at the tier itself: with tiers A, B, C in that order and C empty, C
                // borrows from A and B, while an empty A borrows nothing and stays empty. Borrowed
                // blocks also remain in their own tier's entry, so one block can be drawn twice in
                // a level.
                if (earlierTier == tier) break;
                for (const LevelBlock* block : LevelBlockNullCheck(blocks, w, earlierTier))
                    entry.Levelblocks.push_back(block);
            }
        }
        entry.Probability = weight;
        table.push_back(std::move(entry));
    }
    if (d.UseTierTypesOf.Count() != 0 && table.empty())
        Logger::LogError("No available level blocks found in level " + w.name + " at given tiers " +
                         TierTableText(d));
    return table;
}

// The slot is an index among the NumLevelBlocks places, so the bespoke block replaces a drawn one
// and does not lengthen the level. A result of -1 matches no index in DrawBlocks.
int32_t LevelBlockOnlyGenerator::BespokeSlot(const LevelDescription& d, const SO_WorldReferenceData& w) {
    // A bespoke block the world cannot build is left out without a word.
    if (!d.levelBlock || !w.IsLevelBlockCapable(*d.levelBlock)) return -1;
    switch (d.levelBlock->locationInLevel) {
        case LocationInLevel::Random:
            return engine::Random::Range(0, d.NumLevelBlocks);
        case LocationInLevel::Beginning:
            return 0;
        case LocationInLevel::Middle:
            // The cast cuts off the fraction: five blocks give slot 2, the exact middle, and four
            // also give 2, the first of the second half.
            return static_cast<int32_t>(d.NumLevelBlocks * 0.5);
        case LocationInLevel::End:
            return d.NumLevelBlocks - 1;
    }
    return -1;
}

// Walks the tiers, taking each weight off the roll until the rest fits. With weights 60 and 30, a
// roll of 75 leaves 15 after the first tier and lands in the second; a roll of 95 passes both and
// gives null. The roll stays above 0 throughout, so a tier of weight 0 is never picked.
const LevelBlock* LevelBlockOnlyGenerator::DrawOne(std::vector<LevelBlockToUse>& tiers) {
    float roll = static_cast<float>(engine::Random::Range(1, 100));
    for (auto& entry : tiers) {
        // A negative weight takes no part in the draw rather than raising the roll for later tiers.
        const float weight = std::max(entry.Probability, 0.0f);
        if (roll > weight) {
            roll -= weight;
            continue;
        }
        // An empty tier that wins the roll ends the draw; the other tiers are not tried, and
        // DrawBlocks falls back on an earlier block.
        if (entry.Levelblocks.empty()) return nullptr;
        const int pick = engine::Random::Range(0, static_cast<int>(entry.Levelblocks.size()));
        const LevelBlock* block = entry.Levelblocks[static_cast<size_t>(pick)];
        entry.Levelblocks.erase(entry.Levelblocks.begin() + pick);
        return block;
    }
    return nullptr;
}

std::vector<const LevelBlock*> LevelBlockOnlyGenerator::DrawBlocks(
    const LevelDescription& d, const SO_WorldReferenceData& w, std::vector<LevelBlockToUse>& tiers) const {
    const int32_t bespokeSlot = BespokeSlot(d, w);
    std::vector<const LevelBlock*> chosen;
    std::vector<const LevelBlock*> drawn;
    chosen.reserve(static_cast<size_t>(std::max(d.NumLevelBlocks, 0)));
    for (int32_t i = 0; i < d.NumLevelBlocks; ++i) {
        if (i == bespokeSlot) {
            chosen.push_back(d.levelBlock);
            continue;
        }
        // Without any usable tier only the bespoke block, if there is one, ends up in the level.
        if (tiers.empty()) continue;
        if (const LevelBlock* block = DrawOne(tiers)) {
            chosen.push_back(block);
            drawn.push_back(block);
            continue;
        }
        Logger::LogError("Cannot chose level block in the tier bucket");
        // Repeats the first drawn block to keep the level's length. `drawn` is kept apart from
        // `chosen` so that the bespoke block is not the one repeated. If nothing has been drawn
        // yet, the slot is dropped and the level gets shorter.
        if (!drawn.empty()) chosen.push_back(drawn.front());
    }
    return chosen;
}

void LevelBlockOnlyGenerator::AddStartSegment(const SO_WorldReferenceData& w,
                                              std::vector<LevelSegment>& levelSegments) const {
    auto start = CreateSegment(w, singleEmptyStartSegment);
    if (!start) {
        Logger::LogError("Failed to create start segment " + w.name);
        return;
    }
    // Drawing and naming come before the push, because the segment is moved from there.
    if (NewWorldCameraDrawer) NewWorldCameraDrawer->DrawSegment(w, *start);
    start->ParentLevelBlock = "Start Segment";
    levelSegments.push_back(std::move(*start));
}

bool LevelBlockOnlyGenerator::PickUpInLastSixSegments(const std::vector<LevelSegment>& levelSegments) {
    const size_t n = levelSegments.size();
    if (n < 7) return false;
    for (size_t k = n - 6; k < n; ++k)
        for (const auto& object : levelSegments[k].ObjectsInSegment)
            if (object->pickUp) return true;
    return false;
}

void LevelBlockOnlyGenerator::AddPremadeStretch(const SO_WorldReferenceData& w,
                                                std::vector<LevelSegment>& levelSegments) const {
    for (auto& segment : CreatePremadeSegments(w, multiFilledSegment)) {
        if (EnviormentParticles) EnviormentParticles->DrawSegment(w, segment);
        segment.ParentLevelBlock = "Premade segment";
        levelSegments.push_back(std::move(segment));
    }
}

// Converts the blocks in order and carries `gemPlaced` from one to the next, so that once a block
// has set it, later blocks are not allowed a gem.
void LevelBlockOnlyGenerator::AddBlocks(const LevelDescription& d, const SO_WorldReferenceData& w,
                                        const std::vector<const LevelBlock*>& chosen,
                                        std::vector<LevelSegment>& levelSegments) const {
    const std::vector<int32_t> families = GetSubWorlds(w, singleEmptyMiddleSegment, chosen);
    if (families.empty())
        Logger::LogError("Failed to create sub world list " + w.name + " where level blocks count is " +
                         std::to_string(chosen.size()));
    bool gemPlaced = false;
    bool premadePlaced = false;
    const size_t middle = chosen.size() / 2;
    for (size_t i = 0; i < chosen.size(); ++i) {
        const LevelBlock* block = chosen[i];
        ConversionFlags flags;
        flags.mirror = engine::Random::value() < 0.5f ? 1.0f : -1.0f;
        // Power-ups stay in the bespoke block, or else in the middle one of a level that asks for one.
        flags.keepSelective = d.levelBlock ? block == d.levelBlock : i == middle && d.HasPowerup;
        // The list size is the index the block's first segment will get, the start segment
        // included. With GemAtSegment at 10, a block starting at 8 is refused the gem and one
        // starting at 12 is allowed it.
        flags.gemAllowed = !gemPlaced && static_cast<int64_t>(levelSegments.size()) >= d.GemAtSegment;
        if (i >= families.size()) {
            Logger::LogError("Sub world list count " + std::to_string(families.size()) +
                             " and level blocks count " + std::to_string(chosen.size()) +
                             " mismatch found in " + w.name + " at level block " + std::to_string(i));
            continue;
        }
        ConvertLevelBlock(*block, w, families[i], flags, gemPlaced, levelSegments);

        // The chance is rolled only while a stretch is still permitted: after each block if the
        // world allows several, otherwise until the first one is placed.
        if ((w.CanSeeMultiPremadeBetweenLevelBlock() || !premadePlaced) &&
            engine::Random::value() < w.PremadeEnvBetweenLevelBlockChance() &&
            !PickUpInLastSixSegments(levelSegments)) {
            AddPremadeStretch(w, levelSegments);
            premadePlaced = true;
        }
    }
}

void LevelBlockOnlyGenerator::AddPortalSegment(const SO_WorldReferenceData& w,
                                               std::vector<LevelSegment>& levelSegments) const {
    auto last = CreateSegment(w, singleEmptyEndSegment);
    if (!last) {
        Logger::LogError("Failed to create last segment " + w.name);
        return;
    }
    if (EnviormentParticles) EnviormentParticles->DrawSegment(w, *last);
    if (portalDrawer) portalDrawer->DrawSegment(w, *last);
    last->ParentLevelBlock = "Last Segment";
    levelSegments.push_back(std::move(*last));
}

void LevelBlockOnlyGenerator::DrawFirstSegment(const SO_WorldReferenceData& w, LevelSegment& first) const {
    // The first segment gets its particles a second time, then the spawner and the entrance.
    if (EnviormentParticles) EnviormentParticles->DrawSegment(w, first);
    if (levelSpawner) levelSpawner->DrawSegment(w, first);
    if (enterLevelDrawer) enterLevelDrawer->DrawSegment(w, first);
}

// A missing world table is handled like a theme that has no entry in it: an error is logged and
// null returned, which ends Generate with an empty list.
const SO_WorldReferenceData* LevelBlockOnlyGenerator::ThemeOf(const LevelDescription& d) const {
    if (!d.Theme) {
        Logger::LogError("Level description has no theme, no level generated");
        return nullptr;
    }
    const SO_WorldReferenceData* world = allWorldData ? allWorldData->Find(d.Theme) : nullptr;
    if (!world) Logger::LogError("World " + d.Theme->name + " has no catalogue, no level generated");
    return world;
}

void LevelBlockOnlyGenerator::Generate(const LevelDescription& d,
                                       std::vector<LevelSegment>& levelSegments) const {
    // Replaced before anything can fail, so an early return does not leave the caller with the
    // segments of an earlier level.
    levelSegments = std::vector<LevelSegment>();
    const SO_WorldReferenceData* world = ThemeOf(d);
    if (!world) return;
    const SO_WorldReferenceData& w = *world;

    std::vector<LevelBlockToUse> tiers = BuildTierTable(d, w);
    const std::vector<const LevelBlock*> chosen = DrawBlocks(d, w, tiers);
    size_t expected = 2;
    // Chosen blocks are never null here: LevelBlockNullCheck filters the drawn ones and
    // BespokeSlot gives a slot only to a block that exists. The sum is just a reserve: three
    // blocks of four segments give 2 + 3 * 6 = 20, and a longer level still fits by reallocating.
    for (const LevelBlock* block : chosen) expected += block->Segments().size() + 2;
    levelSegments.reserve(expected);

    if (d.SpawnStartCamera) AddStartSegment(w, levelSegments);
    AddBlocks(d, w, chosen, levelSegments);
    if (d.PortalTo) AddPortalSegment(w, levelSegments);
    if (levelSegments.empty()) {
        Logger::LogError("No segments created");
        return;
    }
    // Done after the last append, since growing the vector could move its first element. That
    // element is the start segment if one was made, otherwise the first segment that follows.
    DrawFirstSegment(w, levelSegments.front());
}
