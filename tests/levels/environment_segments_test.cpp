/*
 * Checks how the pieces beside and under the track are picked from a world's families: their
 * order, the family index and mirroring. A kind of segment leads to its families, an index chooses
 * one family, and the pieces of that family become segments. Requests that cannot be met must give
 * an empty result and one log line. Draws are random, so the tests seed the generator or assert
 * what holds for any draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "level_test_world.h"
#include "platform/random.h"

using namespace level_test;
using Gen = LevelBlockOnlyGenerator;

TEST(EnvironmentSegments, FixedPiecesKeepOrderRandomizeableOnesArePermuted) {
    TestWorld t;
    engine::Random::InitState(3);
    const SideSegment* fixed = t.Family("fixed", 5, false);
    const auto fixedList = fixed->GetRandomizedList();
    for (size_t i = 0; i < fixedList.size(); ++i)
        EXPECT_EQ(fixedList[i].assetSegment, (*fixed->allSegements)[i].assetSegment);

    SideSegment mixed = *t.Family("mixed", 6, true);
    (*mixed.allSegements)[0].randomizeable = false;
    (*mixed.allSegements)[5].randomizeable = false;
    // The first and last pieces are pinned and the four between may move. One shuffle can happen
    // to return the old order, so a single change somewhere in twenty rounds is enough.
    bool reordered = false;
    for (int round = 0; round < 20; ++round) {
        const auto list = mixed.GetRandomizedList();
        ASSERT_EQ(list.size(), 6u);
        EXPECT_EQ(list[0].assetSegment, (*mixed.allSegements)[0].assetSegment);
        EXPECT_EQ(list[5].assetSegment, (*mixed.allSegements)[5].assetSegment);
        // Six entries that are also six distinct assets mean that the shuffle neither lost a piece
        // nor used one twice.
        std::set<const ModelAsset*> seen;
        for (const auto& piece : list) seen.insert(piece.assetSegment);
        EXPECT_EQ(seen.size(), 6u);
        for (size_t i = 1; i < 5; ++i)
            reordered |= list[i].assetSegment != (*mixed.allSegements)[i].assetSegment;
    }
    EXPECT_TRUE(reordered);
}

TEST(EnvironmentSegments, ShortFamilyGivesNoSegments) {
    TestWorld t(4);
    LogCapture log;
    // The family holds four pieces. Asking for five gives nothing at all, not the four that exist,
    // while asking for exactly four succeeds.
    EXPECT_TRUE(Gen::CreateSegments(5, t.world, &t.middle, 0).empty());
    EXPECT_EQ(log.Count("Failed to generate region, region.Count is 4 and count is 5"), 1);
    EXPECT_EQ(Gen::CreateSegments(4, t.world, &t.middle, 0).size(), 4u);
}

TEST(EnvironmentSegments, OutOfRangeFamilyIndexIsRefused) {
    TestWorld t;
    LogCapture log;
    // The middle kind has three families, 0 to 2, so 3 is the first index past the end. An index
    // given directly is refused and not wrapped.
    for (int index : {-1, 3, 40}) {
        EXPECT_TRUE(Gen::CreateSegments(1, t.world, &t.middle, index).empty()) << index;
        EXPECT_EQ(log.Count("Invalid access test_world, middle and index used " + std::to_string(index)), 1);
    }
}

TEST(EnvironmentSegments, MissingKindGivesMinusOneAndNoSegment) {
    TestWorld t;
    SideType none{"nowhere"};
    EXPECT_FALSE(Gen::HasEnvironmentData(t.world, &none));
    EXPECT_EQ(Gen::GetAvailableSubWorldCount(t.world, &none), 0);
    // The -1 for "no family" travels on into `CreateSegment`, which logs it as the index used and
    // returns no segment.
    EXPECT_EQ(Gen::GetRandomIndex(t.world, &none), -1);
    LogCapture log;
    EXPECT_FALSE(Gen::CreateSegment(t.world, &none).has_value());
    EXPECT_EQ(log.Count("Invalid access test_world, nowhere and index used -1"), 1);
    EXPECT_TRUE(Gen::CreatePremadeSegments(t.world, &none).empty());
}

TEST(EnvironmentSegments, FamilyIndicesWrapAround) {
    TestWorld t;
    // The blocks may be null because their number alone matters here. Five blocks over three
    // families give 0, 1, 2, 0, 1; a kind without families gives 0 for each block.
    const std::vector<const LevelBlock*> five(5, nullptr);
    EXPECT_EQ(Gen::GetSubWorlds(t.world, &t.middle, five), (std::vector<int32_t>{0, 1, 2, 0, 1}));
    SideType none{"nowhere"};
    EXPECT_EQ(Gen::GetSubWorlds(t.world, &none, five), (std::vector<int32_t>(5, 0)));
}

TEST(EnvironmentSegments, MirroringOnlyOnFlippablePiecesAndNeverInPremade) {
    TestWorld t;
    SideSegment* family = &t.families.back();  // the premade family
    // Makes the family flippable, so that a premade stretch without mirroring is due to the way it
    // is created and not to its pieces.
    for (auto& piece : *family->allSegements) piece.xFlippable = true;
    engine::Random::InitState(11);
    int mirroredPremade = 0;
    for (int round = 0; round < 30; ++round)
        for (const auto& s : Gen::CreatePremadeSegments(t.world, &t.premade)) {
            ASSERT_EQ(s.ObjectsInSegment.size(), 1u);
            mirroredPremade += s.ObjectsInSegment[0]->Scale.x < 0;
        }
    EXPECT_EQ(mirroredPremade, 0);

    int mirrored = 0;
    for (int round = 0; round < 60; ++round) {
        auto segments = Gen::CreateSegments(2, t.world, &t.premade, 0);
        for (const auto& s : segments) mirrored += s.ObjectsInSegment[0]->Scale.x < 0;
    }
    // Sixty rounds of two pieces give 120 chances to mirror, seen as a negative x scale. An even
    // chance would give about 60, and the wide bounds leave room for luck.
    EXPECT_GT(mirrored, 20);
    EXPECT_LT(mirrored, 100);
    for (const auto& s : Gen::CreateSegments(6, t.world, &t.middle, 1))  // not flippable
        EXPECT_EQ(s.ObjectsInSegment[0]->Scale.x, 1.0f);
}
