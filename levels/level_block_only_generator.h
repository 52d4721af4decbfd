#pragma once
// The level generator of the game: draws level blocks by weighted tier, lays them on the world's
// environment families, and adds the start, premade and portal segments around them.
#include <optional>
#include <string>
#include <vector>

#include "levels/all_worlds_data.h"
#include "levels/level_generator.h"
#include "levels/segment_drawers.h"

class LevelBlockOnlyGenerator : public LevelGenerator {
public:
    /// Working record of one usable tier during a `Generate` call.
    struct LevelBlockToUse {
        std::vector<const LevelBlock*> Levelblocks;
        float Probability = 0;
    };

    /// What block conversion needs besides the block and world; `gemPlaced` is in-out.
    struct ConversionFlags {
        float mirror = 1;
        bool keepSelective = false;
        bool gemAllowed = false;
    };

    const SO_AllWorldsData* allWorldData = nullptr;
    const SideType* singleEmptyStartSegment = nullptr;
    const SideType* singleEmptyEndSegment = nullptr;
    const SideType* singleEmptyMiddleSegment = nullptr;
    const SideType* multiFilledSegment = nullptr;
    const SegmentDrawer* EnviormentParticles = nullptr;
    const SegmentDrawer* portalDrawer = nullptr;
    const SegmentDrawer* levelSpawner = nullptr;
    const SegmentDrawer* NewWorldCameraDrawer = nullptr;
    const SegmentDrawer* enterLevelDrawer = nullptr;
    std::vector<const PickUpType*> selectivePickUps;
    const PickUpType* veryImportantPickup = nullptr;

    void Generate(const LevelDescription& levelDescription,
                  std::vector<LevelSegment>& levelSegments) const override;

    /// The non-null blocks in order; each null entry is logged with the world and tier.
    static std::vector<const LevelBlock*> LevelBlockNullCheck(const std::vector<const LevelBlock*>& blocks,
                                                              const SO_WorldReferenceData& theme,
                                                              const TierType* tier);

    // Environment pieces.
    static bool HasEnvironmentData(const SO_WorldReferenceData& worldData, const SideType* environmentType);
    static int32_t GetAvailableSubWorldCount(const SO_WorldReferenceData& worldData,
                                             const SideType* environmentType);
    static int32_t GetRandomIndex(const SO_WorldReferenceData& worldData, const SideType* environmentType);
    static std::vector<int32_t> GetSubWorlds(const SO_WorldReferenceData& worldData,
                                             const SideType* environmentType,
                                             const std::vector<const LevelBlock*>& levelBlocks);
    static std::vector<LevelSegment> CreateSegments(int32_t count, const SO_WorldReferenceData& worldData,
                                                    const SideType* environmentType, int32_t fixedIndex);
    static std::optional<LevelSegment> CreateSegment(const SO_WorldReferenceData& worldData,
                                                     const SideType* environmentType);
    static std::vector<LevelSegment> CreatePremadeSegments(const SO_WorldReferenceData& worldData,
                                                           const SideType* environmentType);

    /// Turns one block into placed objects on its environment pieces and appends the segments.
    void ConvertLevelBlock(const LevelBlock& block, const SO_WorldReferenceData& worldData,
                           int32_t familyIndex, const ConversionFlags& flags, bool& gemPlaced,
                           std::vector<LevelSegment>& levelSegments) const;

private:
    // The steps of `Generate`, in order.
    const SO_WorldReferenceData* ThemeOf(const LevelDescription& d) const;
    std::vector<LevelBlockToUse> BuildTierTable(const LevelDescription& d,
                                                const SO_WorldReferenceData& w) const;
    std::vector<const LevelBlock*> DrawBlocks(const LevelDescription& d, const SO_WorldReferenceData& w,
                                              std::vector<LevelBlockToUse>& tiers) const;
    void AddStartSegment(const SO_WorldReferenceData& w, std::vector<LevelSegment>& levelSegments) const;
    /// The chosen blocks on their families, each maybe followed by a premade stretch.
    void AddBlocks(const LevelDescription& d, const SO_WorldReferenceData& w,
                   const std::vector<const LevelBlock*>& chosen,
                   std::vector<LevelSegment>& levelSegments) const;
    void AddPremadeStretch(const SO_WorldReferenceData& w, std::vector<LevelSegment>& levelSegments) const;
    void AddPortalSegment(const SO_WorldReferenceData& w, std::vector<LevelSegment>& levelSegments) const;
    void DrawFirstSegment(const SO_WorldReferenceData& w, LevelSegment& first) const;

    /// Where the description's bespoke block goes, or -1 for none.
    static int32_t BespokeSlot(const LevelDescription& d, const SO_WorldReferenceData& w);
    /// One weighted draw: the block is taken out of its tier; null when the roll finds none.
    static const LevelBlock* DrawOne(std::vector<LevelBlockToUse>& tiers);
    /// A premade stretch stays away from pick-ups: none may lie in the last six segments.
    static bool PickUpInLastSixSegments(const std::vector<LevelSegment>& levelSegments);
    bool IsSelective(const PickUpType* kind) const;
};
