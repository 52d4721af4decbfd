/*
 * Builds a collision world and fills it with plain boxes, spheres and dynamic balls for the tests
 * that derive from it. Each helper fills a description, adds it to the shared world and returns
 * the id used for later calls. A ball needs two entries, a body and a sphere collider attached to
 * it; the tests then step the world and read the body back.
 */
#pragma once
// A collision world with helpers to lay boxes and drop balls, stepped at a fixed 50 Hz.
#include <gtest/gtest.h>

#include "engine/physics/world.h"

namespace tw_test {

using namespace engine::physics;

class PhysicsWorldTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    // Takes half extents: {5, 0.5, 5} is a box 10 wide and 1 high.
    ColliderId AddBox(const glm::vec3& center, const glm::vec3& half, int layer = 0, bool trigger = false,
                      const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
        ColliderDesc d;
        d.shape = ShapeKind::Box;
        d.box = {center, rotation, half};
        d.layer = layer;
        d.isTrigger = trigger;
        return world.AddCollider(d);
    }

    ColliderId AddSphere(const glm::vec3& center, float radius, int layer = 0, bool trigger = false) {
        ColliderDesc d;
        d.shape = ShapeKind::Sphere;
        d.sphere = {center, radius};
        d.layer = layer;
        d.isTrigger = trigger;
        return world.AddCollider(d);
    }

    /// A dynamic ball whose position is its centre.
    BodyId AddBall(const glm::vec3& position, const glm::vec3& velocity, float radius = 0.5f,
                   bool gravity = true) {
        BodyDesc d;
        d.position = position;
        d.velocity = velocity;
        d.useGravity = gravity;
        const BodyId id = world.AddBody(d);
        ColliderDesc shape;
        shape.shape = ShapeKind::Sphere;
        shape.sphere = {position, radius};
        shape.layer = 8;
        // The zero offset keeps the sphere centred on the body, so a ball resting on a floor at y
        // 0 has position y equal to its radius.
        world.AttachShape(id, world.AddCollider(shape), glm::vec3(0.0f));
        return id;
    }

    glm::vec3 Pos(BodyId id) const { return world.body(id)->desc.position; }
    glm::vec3 Vel(BodyId id) const { return world.body(id)->desc.velocity; }

    World world;
};

}  // namespace tw_test
