#include "levels/passability_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr float kStep = 0.025f;  // seconds per search step

struct Box {
    engine::Vec3 min, max;
};

/// The union of the colliders of every model the world may draw for a size.
bool SizeBounds(const SO_WorldReferenceData& world, const SizeType* size, Box& bounds) {
    const auto* models = world.AvailableObstacles().Find(size);
    if (!models) return false;
    bool any = false;
    for (const ModelAsset* model : *models) {
        if (!model || !model->HasCollider() || model->isTrigger) continue;
        const engine::Vec3 lo = model->colliderCenter - model->colliderSize * 0.5f;
        const engine::Vec3 hi = model->colliderCenter + model->colliderSize * 0.5f;
        bounds = any ? Box{glm::min(bounds.min, lo), glm::max(bounds.max, hi)} : Box{lo, hi};
        any = true;
    }
    return any;
}

std::vector<Box> ObstacleBoxes(const LevelBlock& block, const SO_WorldReferenceData& world, float mirror) {
    std::vector<Box> boxes;
    for (size_t j = 0; j < block.Segments().size(); ++j) {
        for (const auto& obstacle : block.Segments()[j].Obstacles) {
            Box local;
            if (!SizeBounds(world, obstacle.Size, local)) continue;
            const engine::Vec3 pivot{mirror * LevelBlock::laneWidth * obstacle.Position.x,
                                     LevelBlock::laneHeight * obstacle.Position.y,
                                     obstacle.Position.z + static_cast<float>(j) * 30.0f};
            // Mirroring flips the collider across the obstacle's pivot too.
            float x0 = local.min.x * mirror, x1 = local.max.x * mirror;
            if (x0 > x1) std::swap(x0, x1);
            boxes.push_back({{pivot.x + x0, pivot.y + local.min.y, pivot.z + local.min.z},
                             {pivot.x + x1, pivot.y + local.max.y, pivot.z + local.max.z}});
        }
    }
    return boxes;
}

/// One runner pose of the search, relative to its lane centre.
struct Pose {
    float dx = 0, y0 = 0, y1 = 0;
    int laneAfter = 0;  // lane offset once the action is over (lane changes)
    bool last = false;  // the action ends with this pose
};

struct PoseStarts {
    int jump = 0, slide = 0, left = 0, right = 0;
    int reacting = 0;  // the first running pose after an action; 0 when there is no reaction time
};

std::vector<Pose> Poses(const RunnerEnvelope& r, PoseStarts& starts) {
    const int kj = std::max(1, static_cast<int>(std::lround(r.jumpDuration / kStep)));
    const int ks = std::max(1, static_cast<int>(std::lround(r.slideDuration / kStep)));
    const int kl = std::max(1, static_cast<int>(std::lround(r.laneChangeDuration / kStep)));
    const int kr = std::max(0, static_cast<int>(std::lround(r.reactionTime / kStep)));
    std::vector<Pose> poses;
    poses.push_back({0, 0, r.standingHeight, 0, true});  // running
    starts.jump = static_cast<int>(poses.size());
    for (int k = 1; k <= kj; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(kj);
        const float h = 4 * r.jumpApex * f * (1 - f);
        poses.push_back({0, h, h + r.standingHeight, 0, k == kj});
    }
    starts.slide = static_cast<int>(poses.size());
    for (int k = 1; k <= ks; ++k) poses.push_back({0, 0, r.slidingHeight, 0, k == ks});
    for (int dir : {-1, 1}) {
        (dir < 0 ? starts.left : starts.right) = static_cast<int>(poses.size());
        for (int k = 1; k <= kl; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(kl);
            poses.push_back(
                {dir * LevelBlock::laneWidth * f, 0, r.standingHeight, k == kl ? dir : 0, k == kl});
        }
    }
    // Running on in the new lane while the player takes in what comes next.
    starts.reacting = kr > 0 ? static_cast<int>(poses.size()) : 0;
    for (int k = 1; k <= kr; ++k) poses.push_back({0, 0, r.standingHeight, 0, k == kr});
    return poses;
}
}  // namespace

bool IsBlockPassable(const LevelBlock& block, const SO_WorldReferenceData& world, float mirror, float speed,
                     const RunnerEnvelope& runner, PassabilityFailure* failure) {
    const std::vector<Box> boxes = ObstacleBoxes(block, world, mirror);
    PoseStarts starts;
    const std::vector<Pose> poses = Poses(runner, starts);
    const int firstReacting = starts.reacting > 0 ? starts.reacting : static_cast<int>(poses.size());
    const int lanes = std::max(1, runner.laneCount);
    const int perLane = static_cast<int>(poses.size());
    const float length = static_cast<float>(block.Segments().size()) * 30.0f + runner.radius;
    const float dz = std::max(speed, 0.1f) * kStep;
    const int steps = static_cast<int>(std::ceil(length / dz));
    auto laneX = [&](int lane) {
        return (static_cast<float>(lane) - static_cast<float>(lanes - 1) * 0.5f) * LevelBlock::laneWidth;
    };

    // good[i][state]: from this pose at step i the runner can reach the end of the block.
    std::vector<uint8_t> good(static_cast<size_t>(steps + 1) * static_cast<size_t>(lanes * perLane), 0);
    auto at = [&](int step, int lane, int pose) -> uint8_t& {
        return good[(static_cast<size_t>(step) * static_cast<size_t>(lanes) + static_cast<size_t>(lane)) *
                        static_cast<size_t>(perLane) +
                    static_cast<size_t>(pose)];
    };
    std::vector<const Box*> near;
    for (int step = steps; step >= 0; --step) {
        const float z = static_cast<float>(step) * dz;
        near.clear();
        for (const auto& box : boxes)
            if (box.min.z < z + runner.radius && box.max.z > z - runner.radius) near.push_back(&box);
        for (int lane = 0; lane < lanes; ++lane) {
            for (int p = 0; p < perLane; ++p) {
                const Pose& pose = poses[static_cast<size_t>(p)];
                const float x = laneX(lane) + pose.dx;
                bool hit = false;
                for (const Box* box : near)
                    if (box->min.x < x + runner.radius && box->max.x > x - runner.radius &&
                        box->min.y < pose.y1 && box->max.y > pose.y0) {
                        hit = true;
                        break;
                    }
                if (hit) continue;
                if (step == steps) {
                    at(step, lane, p) = 1;
                    continue;
                }
                // A pose that ends its action leaves every choice of a runner in its (new) lane open,
                // once the reaction time after an action has run out.
                bool ok = false;
                if (!pose.last) {
                    ok = at(step + 1, lane, p + 1);
                } else {
                    const int l = lane + pose.laneAfter;
                    if (l < 0 || l >= lanes) continue;
                    if (p != 0 && p < firstReacting && starts.reacting > 0)
                        ok = at(step + 1, l, starts.reacting);
                    else
                        ok = at(step + 1, l, 0) || at(step + 1, l, starts.jump) ||
                             at(step + 1, l, starts.slide) || (l > 0 && at(step + 1, l, starts.left)) ||
                             (l + 1 < lanes && at(step + 1, l, starts.right));
                }
                at(step, lane, p) = ok ? 1 : 0;
            }
        }
    }
    // Lane-change poses are indexed by their starting lane.
    for (int lane = 0; lane < lanes; ++lane) {
        if (at(0, lane, 0)) continue;
        if (failure) failure->entryLane = lane - (lanes - 1) / 2;
        return false;
    }
    return true;
}
