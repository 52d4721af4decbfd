/*
 * Places the objects of one level segment under its own node, then joins parents, children and
 * linkers that ended up in different segments. ShowObjects places everything in one go and fills
 * allObjectTracking, which pairs each parsed object with its node; LinkWith works from those pairs
 * alone. CheckLinks runs on as a task until each neighbour is linked or gone, so segments may be
 * shown in any order.
 */
#include "levels/streaming/level_segment_handler.h"

#include "foundation/logger.h"
#include "levels/streaming/child_linker.h"

LevelSegmentHandler* LevelSegmentHandler::Create(const LevelSegment& levelSegment, engine::Transform* parent,
                                                 const PlacementKinds& kinds) {
    auto* node = parent->gameObject()->CreateChild("LevelSegmentHandler");
    auto* handler = node->AddComponent<LevelSegmentHandler>();
    handler->levelSegment = &levelSegment;
    handler->kinds = kinds;
    return handler;
}

void LevelSegmentHandler::ShowObjects(const std::vector<LevelSegmentHandler*>& otherSegments) {
    allObjectTracking.clear();
    for (const auto& object : levelSegment->ObjectsInSegment) {
        if (!object->assetReference) {
            Logger::LogError("parsedObject.assetReference null !");
            continue;
        }
        auto* placed = PlaceParsedObject(*object, transform(), kinds);
        allObjectTracking.emplace_back(object.get(), engine::Ref<engine::GameObject>(placed));
    }
    isShowing = true;
    std::vector<engine::Ref<LevelSegmentHandler>> others;
    others.reserve(otherSegments.size());
    // This handler stays out of the wait list because CheckLinks links it with itself first.
    for (auto* other : otherSegments)
        if (other && other != this) others.emplace_back(other);
    tasks().Start(CheckLinks(std::move(others)));
}

void LevelSegmentHandler::LinkWith(const LevelSegmentHandler& other) {
    for (const auto& [object, node] : allObjectTracking) {
        // The node may have been destroyed since it was placed.
        if (!node) continue;
        // Parsed objects are matched by address, so both segments must refer to the same parsed
        // data. A node is never made its own parent.
        if (object->parentObject)
            for (const auto& [candidate, parentNode] : other.allObjectTracking)
                if (candidate == object->parentObject && parentNode && parentNode.get() != node.get())
                    node->transform()->SetParent(parentNode->transform(), true);
        if (object->linkedChildren.empty()) continue;
        auto* linker = node->GetComponent<ChildLinker>();
        if (!linker) continue;
        for (const auto* child : object->linkedChildren)
            for (const auto& [candidate, childNode] : other.allObjectTracking)
                if (candidate == child && childNode) linker->LinkChild(childNode->transform());
    }
}

engine::Task LevelSegmentHandler::CheckLinks(std::vector<engine::Ref<LevelSegmentHandler>> otherSegments) {
    // Parents and children within the segment need no waiting.
    LinkWith(*this);
    while (true) {
        for (size_t i = 0; i < otherSegments.size();) {
            auto* other = otherSegments[i].get();
            if (!other) {
                // Retired before it was ever linked: nothing left to link with.
                otherSegments.erase(otherSegments.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (other->isShowing) {
                // LinkWith serves only the objects of the handler it is called on, and either side
                // can hold the child, so both calls are needed.
                LinkWith(*other);
                other->LinkWith(*this);
                otherSegments.erase(otherSegments.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        if (otherSegments.empty()) co_return;
        co_await engine::WaitSeconds(1.0);
    }
}

void LevelSegmentHandler::TidyUp() {
    isShowing = false;
    engine::Destroy(gameObject());
}
