/*
 * Turns a generated level into a JSON array with one entry per segment, without changing the
 * level. It goes over the segments twice: the first pass gives every object a name made of its
 * segment and index, the second writes the objects and uses those names for parents and children.
 * Two passes are needed because a link may point to an object in a later segment.
 */
#include "levels/level_json.h"

#include <cmath>
#include <map>

namespace {
using ParsedObject = LevelSegment::ParsedObject;

/// Four decimals: enough for the grid, without float noise in the printout.
double Round(float v) {
    // 1.23456 becomes 1.2346. Adding 0.0 turns a negative zero into a plain one, so -0.00001 comes
    // out as zero without a minus sign.
    return std::round(static_cast<double>(v) * 1e4) / 1e4 + 0.0;
}
engine::Json Vec(const engine::Vec3& v) {
    return engine::Json::array({Round(v.x), Round(v.y), Round(v.z)});
}

// The flags are tested in order, so an object with several takes the first match; one with none
// counts as environment.
std::string Kind(const ParsedObject& o) {
    if (o.obstacle) return "obstacle:" + (o.size ? o.size->name : std::string("?"));
    if (o.pickUp) return "pickup:" + (o.pickUpType ? o.pickUpType->name : std::string("?"));
    if (o.portalElement) return "portal:" + o.portalElement->name;
    if (o.particle) return "particle";
    return "environment";
}

std::string Asset(const ParsedObject& o) {
    return o.assetReference ? o.assetReference->path : "";
}
}  // namespace

engine::Json LevelToJson(const std::vector<LevelSegment>& segments) {
    // Objects are named "segment:index" so that parents and children can be followed across segments.
    std::map<const ParsedObject*, std::string> names;
    for (size_t s = 0; s < segments.size(); ++s)
        for (size_t i = 0; i < segments[s].ObjectsInSegment.size(); ++i)
            names[segments[s].ObjectsInSegment[i].get()] = std::to_string(s) + ":" + std::to_string(i);

    engine::Json out = engine::Json::array();
    for (size_t s = 0; s < segments.size(); ++s) {
        const auto& segment = segments[s];
        engine::Json js;
        js["label"] = segment.ParentLevelBlock;
        js["environment"] = nullptr;
        engine::Json objects = engine::Json::array();
        for (size_t i = 0; i < segment.ObjectsInSegment.size(); ++i) {
            const ParsedObject& o = *segment.ObjectsInSegment[i];
            // Only the first object can become the environment entry. Later objects keep their
            // index, so in segment 0 the list then starts at id "0:1", and a parent "0:0" means
            // the environment piece.
            if (i == 0 && Kind(o) == "environment") {
                js["environment"] = {{"asset", Asset(o)}, {"scale", Vec(o.Scale)}};
                continue;
            }
            engine::Json jo;
            jo["id"] = names[&o];
            jo["kind"] = Kind(o);
            jo["asset"] = Asset(o);
            jo["position"] = Vec(o.Position);
            jo["scale"] = Vec(o.Scale);
            jo["parent"] = o.parentObject ? engine::Json(names[o.parentObject]) : engine::Json(nullptr);
            if (!o.linkedChildren.empty()) {
                engine::Json children = engine::Json::array();
                for (const ParsedObject* child : o.linkedChildren) children.push_back(names[child]);
                jo["linkedChildren"] = children;
            }
            objects.push_back(std::move(jo));
        }
        js["objects"] = std::move(objects);
        out.push_back(std::move(js));
    }
    return out;
}
