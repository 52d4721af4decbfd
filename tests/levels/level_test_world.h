/*
 * Wires a complete generator setup in memory, so a level test needs no content files. The
 * constructor fills the world and the shared data with addresses of the struct's own members and
 * of assets kept in its deques, then points the four drawers and the generator at them. Blocks are
 * left to the test: it adds them with Block, and Description then asks for a level by the same
 * worldType key under which the world is registered. After a run, BlockOf and CountObjects help to
 * read the segments that came out.
 */
#pragma once
// A small world built in code for the level tests: kinds, models, environment families and a
// generator wired to drawers, and captured log lines.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "levels/all_worlds_data.h"
#include "levels/level_block_only_generator.h"
#include "platform/log.h"
#include "support/log_capture.h"

namespace level_test {

/// One world ("test_world") with low/high sizes, a token, gem and power-up, and three middle
/// families of `familyLength` pieces each.
struct TestWorld {
    // The tables are keyed by the addresses of these members, not by their names. The constructor
    // registers neither unknownSize nor unknownPickUp, so they stand for kinds the data has no
    // entry for.
    SizeType low{"low"}, high{"high"}, unknownSize{"unknown"};
    SideType start{"start"}, end{"end"}, middle{"middle"}, premade{"premade"};
    PickUpType token{"token"}, gem{"gem"}, power{"power"}, unknownPickUp{"unknown_pickup"};
    TierType easy{"easy"}, medium{"medium"}, hard{"hard"};
    PortalElementType portal{"portal"}, spawner{"spawner"}, entrance{"entrance"}, camera{"camera"};
    SO_WorldDataTypes worldType{"test_world", 7, "world_test"};

    // Deques, because push_back on them leaves pointers to earlier elements valid. The tables and
    // blocks hold such pointers, which a growing vector would leave dangling.
    std::deque<ModelAsset> models;
    std::deque<SideSegment> families;
    std::deque<LevelBlock> blocks;
    SO_WorldReferenceData world;
    SO_AllWorldsData all;
    ParticleDrawer particles;
    LaneBasisPortalDrawer portalDrawer, spawnerDrawer, entranceDrawer, cameraDrawer;
    LevelBlockOnlyGenerator generator;

    // The length applies to the middle families alone: start and end get one piece each and the
    // premade family two.
    explicit TestWorld(int familyLength = 6) {
        world.name = "test_world";
        world.premadeEnvBetweenLevelBlockChance = 0;
        world.availableObstacles.Set(&low, {Model("low_a"), Model("low_b")});
        world.availableObstacles.Set(&high, {Model("high_a")});
        // Each kind gets a family named after itself, so start's single piece is the model
        // "test#start_0".
        for (auto* kind : {&start, &end}) world.environmentReferences.Set(kind, {Family(kind->name, 1)});
        world.environmentReferences.Set(
            &middle, {Family("m0", familyLength), Family("m1", familyLength), Family("m2", familyLength)});
        world.environmentReferences.Set(&premade, {Family("pre", 2)});
        all.allWorldDataReferences.Set(&worldType, &world);
        all.pickUpData.availablePickUps.Set(&token, Model("token"));
        all.pickUpData.availablePickUps.Set(&gem, Model("gem"));
        all.pickUpData.availablePickUps.Set(&power, Model("power"));
        all.portalData.portalElements.Set(&portal, Model("portal"));
        all.portalData.portalElements.Set(&spawner, Model("spawner"));
        all.portalData.portalElements.Set(&entrance, Model("entrance"));
        all.portalData.portalElements.Set(&camera, Model("camera"));
        Drawer(portalDrawer, portal);
        Drawer(spawnerDrawer, spawner);
        Drawer(entranceDrawer, entrance);
        Drawer(cameraDrawer, camera);

        generator.allWorldData = &all;
        generator.singleEmptyStartSegment = &start;
        generator.singleEmptyEndSegment = &end;
        generator.singleEmptyMiddleSegment = &middle;
        generator.multiFilledSegment = &premade;
        generator.EnviormentParticles = &particles;
        generator.portalDrawer = &portalDrawer;
        generator.levelSpawner = &spawnerDrawer;
        generator.NewWorldCameraDrawer = &cameraDrawer;
        generator.enterLevelDrawer = &entranceDrawer;
        generator.selectivePickUps = {&power};
        generator.veryImportantPickup = &gem;
    }
    // A copy would still point at the members and deques of the world it was copied from.
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Adds a new asset on each call, even for a name used before; the pointer holds as long as
    // this TestWorld does.
    const ModelAsset* Model(const std::string& name) {
        models.push_back(ModelAsset{"test#" + name});
        return &models.back();
    }
    // Makes one model per piece, numbered from 0: Family("pre", 2) yields "test#pre_0" and
    // "test#pre_1".
    const SideSegment* Family(const std::string& name, int length, bool randomizeable = false) {
        // Starts from an explicit empty list, since the loop reaches into allSegements at once.
        SideSegment family{name, std::vector<SegmentInfo>{}};
        for (int i = 0; i < length; ++i)
            family.allSegements->push_back({Model(name + "_" + std::to_string(i)), false, randomizeable});
        families.push_back(std::move(family));
        return &families.back();
    }
    void Drawer(LaneBasisPortalDrawer& drawer, const PortalElementType& kind) {
        drawer.allWorldData = &all;
        drawer.portalAssetType = &kind;
    }

    /// A block of `segments` empty segments, listed by the world under `tier` unless null.
    LevelBlock& Block(const std::string& name, int segments, TierType* tier) {
        LevelBlock block;
        block.name = name;
        block.Tier = tier;
        block.segments.resize(static_cast<size_t>(segments));
        blocks.push_back(std::move(block));
        // The address is taken after the move into the deque, so the world lists the stored block.
        // Segments a test fills in later through the returned reference are therefore seen by the
        // world too.
        if (tier) world.levelBlocks[tier].push_back(&blocks.back());
        return blocks.back();
    }

    LevelDescription Description(int blocksCount) const {
        LevelDescription d;
        d.Theme = &worldType;
        d.NumLevelBlocks = blocksCount;
        return d;
    }
};

/// The block name of a "{block}, segment #{j} Mirroring {m}" label, or the label itself.
inline std::string BlockOf(const LevelSegment& segment) {
    // A label "a, segment #2 Mirroring 1" gives "a". The cut is at the first separator, so a block
    // name must not contain ", segment #" itself.
    const auto& label = segment.ParentLevelBlock;
    const auto comma = label.find(", segment #");
    return comma == std::string::npos ? label : label.substr(0, comma);
}

// Takes a plain function pointer, so a lambda passed here can't capture anything.
inline int CountObjects(const LevelSegment& segment, bool (*pred)(const LevelSegment::ParsedObject&)) {
    int n = 0;
    for (const auto& o : segment.ObjectsInSegment)
        if (pred(*o)) ++n;
    return n;
}

}  // namespace level_test
