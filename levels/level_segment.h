#pragma once
// A parsed track segment: everything to place in one 30-unit stretch, the environment piece
// first. Objects are owned by their segment and never move in memory, so parent and child links
// may point across the segments of a level.
#include <memory>
#include <string>
#include <vector>

#include "levels/level_kinds.h"
#include "levels/model_asset.h"
#include "platform/math.h"

struct LevelSegment {
    static constexpr float Depth = 30.0f;

    struct ParsedObject {
        /// May be absent: streaming then logs and skips the object.
        const ModelAsset* assetReference = nullptr;
        engine::Vec3 Position{0, 0, 0};
        engine::Quat Rotation{1, 0, 0, 0};
        engine::Vec3 Scale{1, 1, 1};
        ParsedObject* parentObject = nullptr;
        std::vector<ParsedObject*> linkedChildren;
        bool obstacle = false;
        bool leftProp = false;
        bool rightProp = false;
        bool pickUp = false;
        /// What the object was made from, for streaming and the level tester (at most one is set).
        const SizeType* size = nullptr;
        const PickUpType* pickUpType = nullptr;
        const PortalElementType* portalElement = nullptr;
        bool particle = false;
    };

    std::vector<std::unique_ptr<ParsedObject>> ObjectsInSegment;
    std::string ParentLevelBlock;

    ParsedObject& Add() { return *ObjectsInSegment.emplace_back(std::make_unique<ParsedObject>()); }
};
