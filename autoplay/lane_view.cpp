#include "autoplay/lane_view.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/physics.h"

namespace {
struct Bounds {
    engine::Vec3 min{std::numeric_limits<float>::max()};
    engine::Vec3 max{std::numeric_limits<float>::lowest()};
};

Bounds WorldBounds(engine::Collider* c) {
    Bounds b;
    engine::Transform* t = c->transform();
    if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 corner =
                box->center +
                0.5f * box->size * engine::Vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
            const engine::Vec3 w = t->TransformPoint(corner);
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
    } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
        const engine::Vec3 s = glm::abs(t->lossyScale());
        const float r = sphere->radius * std::max({s.x, s.y, s.z});
        const engine::Vec3 centre = t->TransformPoint(sphere->center);
        b.min = centre - engine::Vec3(r);
        b.max = centre + engine::Vec3(r);
    } else {
        b.min = b.max = t->position();
    }
    return b;
}
}  // namespace

std::vector<LaneView> LookAhead(const engine::Vec3& runner, const std::vector<float>& lanesX,
                                const RunnerLayers& layers, const LookAheadSettings& s) {
    std::vector<LaneView> views;
    std::array<engine::Collider*, 64> found{};
    const float groundY = runner.y;
    for (float x : lanesX) {
        LaneView v;
        v.x = x;
        const engine::Vec3 centre{x, groundY + 1.5f, runner.z + s.lookAhead / 2};
        const engine::Vec3 half{s.laneHalfWidth, 1.4f, s.lookAhead / 2};
        const int n = engine::Physics::OverlapBox(centre, half, found, engine::Quat(1, 0, 0, 0),
                                                  engine::Physics::LayerBit(layers.obstacle),
                                                  engine::QueryTriggerInteraction::Ignore);
        for (int i = 0; i < n; ++i) {
            const Bounds b = WorldBounds(found[static_cast<size_t>(i)]);
            if (b.max.z < runner.z) continue;  // already beside or behind
            SeenObstacle o;
            o.distance = std::max(0.0f, b.min.z - runner.z);
            o.depth = b.max.z - b.min.z;
            const float bottom = b.min.y - groundY, top = b.max.y - groundY;
            o.kind = top <= s.maxJumpTop          ? ObstacleKind::Low
                     : bottom >= s.minSlideBottom ? ObstacleKind::High
                                                  : ObstacleKind::Block;
            if (!v.obstacle || o.distance < v.obstacle->distance) v.obstacle = o;
        }
        v.pickUps = engine::Physics::OverlapBox(centre, half, found, engine::Quat(1, 0, 0, 0),
                                                engine::Physics::LayerBit(layers.pickUp),
                                                engine::QueryTriggerInteraction::Collide);
        views.push_back(v);
    }
    return views;
}
