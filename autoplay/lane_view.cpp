/*
 * Builds one LaneView per lane from box queries reaching ahead of the runner. LookAhead gathers
 * obstacles and pick-ups for as many lanes as fit in one batched query, splits the hits by layer,
 * and asks again layer by layer where a lane's buffer came back full. Nearest then measures the
 * solid obstacles through WorldBounds and decides from their height above the runner's y whether
 * each is jumped, slid under or avoided.
 */
#include "autoplay/lane_view.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "platform/physics.h"

namespace {
// Starts inside out, with min at the largest float and max at the lowest, so the first corner
// merged in sets both.
struct Bounds {
    engine::Vec3 min{std::numeric_limits<float>::max()};
    engine::Vec3 max{std::numeric_limits<float>::lowest()};
};

// Gives an axis-aligned box in world space. A rotated box collider gets the box around its turned
// corners, which can be larger than the collider itself.
Bounds WorldBounds(engine::Collider* c) {
    Bounds b;
    engine::Transform* t = c->transform();
    if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
        for (int i = 0; i < 8; ++i) {
            // The three bits of i choose the side on each axis: i = 5 takes +x, -y, +z.
            const engine::Vec3 corner =
                box->center() +
                0.5f * box->size() * engine::Vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
            const engine::Vec3 w = t->TransformPoint(corner);
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
    } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
        const engine::Vec3 s = glm::abs(t->lossyScale());
        // The largest scale sets the radius: 0.5 under a scale of (1, -2, 1) becomes 1. The
        // absolute values keep a mirrored object from giving a negative radius.
        const float r = sphere->radius() * std::max({s.x, s.y, s.z});
        const engine::Vec3 centre = t->TransformPoint(sphere->center());
        b.min = centre - engine::Vec3(r);
        b.max = centre + engine::Vec3(r);
    } else {
        // Other collider types count as a point at their origin, with no depth.
        b.min = b.max = t->position();
    }
    return b;
}

// The nearest obstacle among `obstacles` (the lowest ids first, as the query gives them).
std::optional<SeenObstacle> Nearest(std::span<engine::Collider* const> obstacles, const engine::Vec3& runner,
                                    const LookAheadSettings& s) {
    std::optional<SeenObstacle> nearest;
    const float groundY = runner.y;
    for (engine::Collider* c : obstacles) {
        const Bounds b = WorldBounds(c);
        if (b.max.z < runner.z) continue;  // already beside or behind
        SeenObstacle o;
        // An obstacle the runner is already inside has its near face behind, so its distance is
        // held at 0.
        o.distance = std::max(0.0f, b.min.z - runner.z);
        o.depth = b.max.z - b.min.z;
        const float bottom = b.min.y - groundY, top = b.max.y - groundY;
        // Low is tested first, so an obstacle from 0.6 to 1.2 above the ground, which meets both
        // limits, is jumped. With the default limits, one from 0.8 to 2.5 is slid under and one
        // from 0 to 2.5 blocks the lane.
        o.kind = top <= s.maxJumpTop          ? ObstacleKind::Low
                 : bottom >= s.minSlideBottom ? ObstacleKind::High
                                              : ObstacleKind::Block;
        // The strict comparison keeps the first of two equally near obstacles.
        if (!nearest || o.distance < nearest->distance) nearest = o;
    }
    return nearest;
}
}  // namespace

void LookAhead(const engine::Vec3& runner, const std::vector<float>& lanesX, const RunnerLayers& layers,
               const LookAheadSettings& s, std::vector<LaneView>& views) {
    // A player sees at most this many obstacles, and counts at most this many pick-ups, on a lane.
    constexpr size_t kSeen = 64;
    constexpr size_t kLanes = engine::Physics::kMaxBoxesAtOnce;
    // Filled by the looks before they are read, so not cleared: that would write 8 KB a frame.
    std::array<std::array<engine::Collider*, 2 * kSeen>, kLanes> found;
    std::array<engine::Collider*, kSeen> obstacles{};
    const engine::LayerMask obstacleLayer = engine::Physics::LayerBit(layers.obstacle);
    const engine::LayerMask pickUpLayer = engine::Physics::LayerBit(layers.pickUp);
    // With the centre 1.5 above the runner, the box covers heights from 0.1 to 2.9, and runs from
    // the runner's z to lookAhead beyond it.
    const engine::Vec3 half{s.laneHalfWidth, 1.4f, s.lookAhead / 2};
    const auto centreOf = [&](size_t lane) {
        return engine::Vec3{lanesX[lane], runner.y + 1.5f, runner.z + s.lookAhead / 2};
    };
    // One look for every lane and both layers: solid obstacles and pick-ups of any kind, split
    // afterwards. More lanes than one look takes are looked along one by one.
    std::array<engine::Vec3, kLanes> centres{};
    std::array<engine::Vec3, kLanes> halves{};
    std::array<std::span<engine::Collider*>, kLanes> results{};
    std::array<int, kLanes> counts{};
    const size_t together = std::min(lanesX.size(), kLanes);
    for (size_t lane = 0; lane < together; ++lane) {
        centres[lane] = centreOf(lane);
        halves[lane] = half;
        results[lane] = found[lane];
    }
    engine::Physics::OverlapBoxes(std::span(centres).first(together), std::span(halves).first(together),
                                  std::span(results).first(together), std::span(counts).first(together),
                                  obstacleLayer | pickUpLayer, engine::QueryTriggerInteraction::Collide);
    views.resize(lanesX.size());
    for (size_t lane = 0; lane < lanesX.size(); ++lane) {
        LaneView& v = views[lane];
        // The entry may still hold the previous look's result, and pickUps is counted up from zero
        // below.
        v = LaneView{};
        v.x = lanesX[lane];
        const engine::Vec3 centre = centreOf(lane);
        // Lanes beyond the batch share the last buffer. That works because lanes are handled in
        // order, so the batched hits in it have been read before it is overwritten.
        std::span<engine::Collider*> seen = found[std::min(lane, kLanes - 1)];
        const int n = lane < together
                          ? counts[lane]
                          : engine::Physics::OverlapBox(centre, half, seen, engine::Quat(1, 0, 0, 0),
                                                        obstacleLayer | pickUpLayer,
                                                        engine::QueryTriggerInteraction::Collide);
        // Only a look that fills its buffer could have missed one, and then each layer is
        // looked at on its own.
        size_t solid = 0;
        if (static_cast<size_t>(n) < seen.size()) {
            for (int i = 0; i < n; ++i) {
                engine::Collider* c = seen[static_cast<size_t>(i)];
                const engine::LayerMask layer = engine::Physics::LayerBit(c->gameObject()->layer);
                // The shared query also returns triggers, for the pick-ups' sake, so trigger
                // colliders on the obstacle layer are dropped here.
                if ((layer & obstacleLayer) && !c->isTrigger() && solid < obstacles.size())
                    obstacles[solid++] = c;
                if (layer & pickUpLayer) ++v.pickUps;
            }
            // The buffer holds 128 hits; the cap gives the same maximum of 64 as the separate
            // query below.
            v.pickUps = std::min(v.pickUps, static_cast<int>(kSeen));
        } else {
            // Ignoring triggers here matches the isTrigger test in the other branch, so both find
            // the same kind of obstacle.
            solid = static_cast<size_t>(engine::Physics::OverlapBox(centre, half, obstacles,
                                                                    engine::Quat(1, 0, 0, 0), obstacleLayer,
                                                                    engine::QueryTriggerInteraction::Ignore));
            // Reusing seen is fine, as the solid hits now sit in obstacles.
            v.pickUps = engine::Physics::OverlapBox(centre, half, seen.first(kSeen), engine::Quat(1, 0, 0, 0),
                                                    pickUpLayer, engine::QueryTriggerInteraction::Collide);
        }
        // Only the first solid entries belong to this lane; those after them may be left from an
        // earlier one.
        v.obstacle = Nearest(std::span(obstacles).first(solid), runner, s);
    }
}
