// Environment pieces of the level generator: families, their indices and the segments made from them.
#include "foundation/logger.h"
#include "levels/level_block_only_generator.h"
#include "platform/random.h"

namespace {
// Lets log messages name a kind that may be null.
std::string KindName(const SideType* kind) {
    return kind ? kind->name : "none";
}

// The result points into the world's own table and is null when the kind has no entry, so callers
// go through HasEnvironmentData before they dereference it.
const std::vector<const SideSegment*>* Families(const SO_WorldReferenceData& worldData,
                                                const SideType* environmentType) {
    return worldData.AvailableEnvironments().Find(environmentType);
}

LevelSegment SegmentFor(const SegmentInfo& piece, bool mayMirror) {
    LevelSegment segment;
    auto& ground = segment.Add();
    ground.assetReference = piece.assetSegment;
    // The random number is drawn only for a piece that may be mirrored, so premade stretches and
    // fixed pieces use none up. A negative x scale flips the piece across the track.
    if (mayMirror && piece.xFlippable && engine::Random::value() < 0.5f) ground.Scale = {-1, 1, 1};
    return segment;
}
}  // namespace

bool LevelBlockOnlyGenerator::HasEnvironmentData(const SO_WorldReferenceData& worldData,
                                                 const SideType* environmentType) {
    const auto* families = Families(worldData, environmentType);
    return families && !families->empty();
}

int32_t LevelBlockOnlyGenerator::GetAvailableSubWorldCount(const SO_WorldReferenceData& worldData,
                                                           const SideType* environmentType) {
    if (!HasEnvironmentData(worldData, environmentType)) return 0;
    return static_cast<int32_t>(Families(worldData, environmentType)->size());
}

int32_t LevelBlockOnlyGenerator::GetRandomIndex(const SO_WorldReferenceData& worldData,
                                                const SideType* environmentType) {
    const int32_t count = GetAvailableSubWorldCount(worldData, environmentType);
    // An index of -1 stands for "no family"; CreateSegments turns down negative indices.
    return count == 0 ? -1 : engine::Random::Range(0, count);
}

// Deals the families out in turn, one index per block: three families and five blocks give 0, 1,
// 2, 0, 1. With no family at all each index is 0, and the missing data is noticed only when
// segments are created. The list is therefore empty only when there are no blocks.
std::vector<int32_t> LevelBlockOnlyGenerator::GetSubWorlds(
    const SO_WorldReferenceData& worldData, const SideType* environmentType,
    const std::vector<const LevelBlock*>& levelBlocks) {
    const int32_t count = GetAvailableSubWorldCount(worldData, environmentType);
    std::vector<int32_t> indices;
    indices.reserve(levelBlocks.size());
    int32_t next = 0;
    for (size_t i = 0; i < levelBlocks.size(); ++i) {
        indices.push_back(next);
        ++next;
        if (next >= count) next = 0;
    }
    return indices;
}

// Gives either exactly `count` segments or none, so a caller never gets a partly filled run. The
// pieces are the first `count` entries of the family's randomized list.
std::vector<LevelSegment> LevelBlockOnlyGenerator::CreateSegments(int32_t count,
                                                                  const SO_WorldReferenceData& worldData,
                                                                  const SideType* environmentType,
                                                                  int32_t fixedIndex) {
    std::vector<LevelSegment> segments;
    auto invalidAccess = [&] {
        Logger::LogError("Invalid access " + worldData.name + ", " + KindName(environmentType) +
                         " and index used " + std::to_string(fixedIndex));
    };
    // Has to come before the cast to size_t below, which would turn a negative index into a huge
    // one.
    if (fixedIndex < 0) {
        invalidAccess();
        return segments;
    }
    if (!HasEnvironmentData(worldData, environmentType)) return segments;
    const auto& families = *Families(worldData, environmentType);
    if (static_cast<size_t>(fixedIndex) >= families.size()) {
        invalidAccess();
        return segments;
    }
    const SideSegment* family = families[static_cast<size_t>(fixedIndex)];
    const std::vector<SegmentInfo> pieces = family ? family->GetRandomizedList() : std::vector<SegmentInfo>{};
    // A null family arrives here as an empty list, so it fails for a count of 1 or more. Pieces
    // are not repeated to fill a gap: a family of three cannot serve a block that needs four.
    if (static_cast<int32_t>(pieces.size()) < count) {
        Logger::LogError("Failed to generate region, region.Count is " + std::to_string(pieces.size()) +
                         " and count is " + std::to_string(count));
        return segments;
    }
    segments.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t a = 0; a < count; ++a) segments.push_back(SegmentFor(pieces[static_cast<size_t>(a)], true));
    return segments;
}

// When the kind has no family, GetRandomIndex gives -1, CreateSegments logs the invalid access and
// returns nothing, and the caller gets nullopt.
std::optional<LevelSegment> LevelBlockOnlyGenerator::CreateSegment(const SO_WorldReferenceData& worldData,
                                                                   const SideType* environmentType) {
    auto segments = CreateSegments(1, worldData, environmentType, GetRandomIndex(worldData, environmentType));
    if (segments.empty()) return std::nullopt;
    return std::move(segments.front());
}

// Picks one family at random and uses its whole list, so the length of the stretch is set by the
// data and not by the caller. Missing data or a null family gives an empty result without a log
// entry.
std::vector<LevelSegment> LevelBlockOnlyGenerator::CreatePremadeSegments(
    const SO_WorldReferenceData& worldData, const SideType* environmentType) {
    std::vector<LevelSegment> segments;
    if (!HasEnvironmentData(worldData, environmentType)) return segments;
    const auto& families = *Families(worldData, environmentType);
    const SideSegment* family =
        families[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(families.size())))];
    if (!family || !family->allSegements) return segments;
    // A premade stretch is shown as authored: no shuffling, no mirroring.
    for (const auto& piece : *family->allSegements) segments.push_back(SegmentFor(piece, false));
    return segments;
}
