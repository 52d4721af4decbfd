// The runner's sphere stepping along a laid track of 200 colliders.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/physics/world.h"

namespace {

using namespace engine::physics;

struct Track {
    World world;
    BodyId runner = kNoId;
    float length = 0.0f;
};

// Ground pieces 30 units long, with obstacles in the side lanes, pick-ups and trigger gates between.
void LayTrack(Track& t) {
    constexpr int kColliders = 200;
    int made = 0;
    // Each full piece adds one ground box and nine others, so 200 colliders make 20 pieces and a
    // length of 600. The runner's own sphere comes on top of the 200.
    for (int piece = 0; made < kColliders; ++piece) {
        const float z0 = 30.0f * static_cast<float>(piece);
        ColliderDesc ground;
        // The last triple holds half sizes: 15 either side of z0 + 15 makes neighbouring pieces
        // meet exactly, and 0.5 around y = -0.5 puts the surface at y = 0.
        ground.box = {{0, -0.5f, z0 + 15}, glm::quat(1, 0, 0, 0), {3, 0.5f, 15}};
        t.world.AddCollider(ground);
        ++made;
        for (int k = 0; k < 9 && made < kColliders; ++k, ++made) {
            ColliderDesc d;
            const float z = z0 + 3.0f + 3.0f * static_cast<float>(k);
            // k = 0, 3 and 6 give obstacles at x = -2, 2 and -2, which leaves the middle, where
            // the runner moves, free of their centres.
            if (k % 3 == 0) {
                d.box = {{(k % 2 ? 2.0f : -2.0f), 1, z},
                         glm::angleAxis(0.3f, glm::vec3(0, 1, 0)),
                         {0.8f, 1, 0.5f}};
            } else if (k % 3 == 1) {
                d.shape = ShapeKind::Sphere;
                d.sphere = {{0, 1, z}, 0.3f};
                d.isTrigger = true;
                // The pick-up sweep in the queries benchmark filters on this layer, so the two
                // must change together.
                d.layer = 4;
            } else {
                // Spans the full ground width across the runner's path; being a trigger, it is
                // passed through rather than hit.
                d.box = {{0, 1, z}, glm::quat(1, 0, 0, 0), {3, 1, 0.2f}};
                d.isTrigger = true;
            }
            t.world.AddCollider(d);
        }
        t.length = z0 + 30.0f;
    }
    BodyDesc body;
    body.position = {0, 0, 1};
    body.velocity = {0, 0, 10};
    t.runner = t.world.AddBody(body);
    ColliderDesc sphere;
    sphere.shape = ShapeKind::Sphere;
    sphere.layer = 2;
    t.world.AttachShape(t.runner, t.world.AddCollider(sphere), {0, 0.5f, 0});
}

void BM_RunnerStepAmong200Colliders(benchmark::State& state) {
    Track t;
    LayTrack(t);
    for (auto _ : state) {
        const glm::vec3 p = t.world.body(t.runner)->desc.position;
        // Sends the runner back 5 units before the ground ends. At 0.2 units a step, a lap from 1
        // to 595 takes about 2970 steps.
        if (p.z > t.length - 5.0f) t.world.SetPosition(t.runner, {0, 0, 1});
        // Forward speed is reset before every step, so contacts can't slow the runner for good;
        // the vertical speed is kept, so falling and landing carry over.
        t.world.SetVelocity(t.runner, {0, t.world.body(t.runner)->desc.velocity.y, 10});
        t.world.Step(0.02f);
        benchmark::DoNotOptimize(t.world.contactEvents().data());
    }
}
BENCHMARK(BM_RunnerStepAmong200Colliders);

// The probes the runner and its collectors make every step: two ground lines and a pick-up sweep.
void BM_RunnerQueriesAmong200Colliders(benchmark::State& state) {
    Track t;
    LayTrack(t);
    std::array<ColliderId, 20> buffer{};
    float z = 1.0f;
    for (auto _ : state) {
        // Only the query point moves, by the same 0.2 units as a runner step; the world is never
        // stepped here.
        z = z > t.length - 5.0f ? 1.0f : z + 0.2f;
        const glm::vec3 p(0, 0, z);
        // Leaving out layer 2 keeps the line from hitting the runner's own sphere.
        benchmark::DoNotOptimize(
            t.world.Linecast(p + glm::vec3(0, 1, 0), p - glm::vec3(0, 5, 0), ~LayerBit(2)));
        benchmark::DoNotOptimize(
            t.world.Linecast(p + glm::vec3(0, 1, 0), p - glm::vec3(0, 2, 0), ~LayerBit(2)));
        // Pick-ups stand at least 9 units apart, so a 1.5 radius meets one at most and the 20
        // slots never fill.
        benchmark::DoNotOptimize(t.world.OverlapSphere(p, 1.5f, LayerBit(4), buffer));
    }
}
BENCHMARK(BM_RunnerQueriesAmong200Colliders);

}  // namespace
