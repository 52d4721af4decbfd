#include "levels/streaming/level_object_lookup.h"

#include "levels/streaming/level_segment_handler.h"

std::string LevelBlockOf(const engine::GameObject& object) {
    const auto* handler = object.GetComponentInParent<LevelSegmentHandler>();
    return handler && handler->levelSegment ? handler->levelSegment->ParentLevelBlock : std::string();
}

std::string ObstacleKindOf(const engine::GameObject& object) {
    if (!object.GetComponentInParent<LevelSegmentHandler>()) return {};
    // A placed object is named by its model's path, "<content file>#<model>"; it keeps the name when
    // a set piece hangs it under a holder or a link moves it under its parent.
    const std::string& name = object.name();
    const auto hash = name.rfind('#');
    return hash == std::string::npos ? name : name.substr(hash + 1);
}
