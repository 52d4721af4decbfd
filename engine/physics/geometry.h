#pragma once
// Shape-level tests: sphere contacts, overlaps, ray intersections and bounds.
#include "engine/physics/types.h"

namespace engine::physics {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

Aabb BoundsOf(const OrientedBox& box);
Aabb BoundsOf(const SphereShape& sphere);

/// The box of a collider authored with `localCenter` and `localSize` under a transform whose matrix
/// may scale non-uniformly or mirror. Negative scales give a proper box with positive extents.
OrientedBox BoxFromMatrix(const glm::mat4& localToWorld, const glm::vec3& localCenter,
                          const glm::vec3& localSize);

/// How a sphere penetrates a shape.
struct Penetration {
    /// Unit vector from the shape towards the sphere centre.
    glm::vec3 normal{0.0f};
    /// Closest point on the shape's surface.
    glm::vec3 point{0.0f};
    float depth = 0.0f;
    /// The sphere touches a flat face (not an edge or corner): the normal is the face normal and the
    /// sphere centre belongs at dot(normal, centre) == planeOffset.
    bool onFace = false;
    float planeOffset = 0.0f;
};

/// False when the sphere does not overlap the shape.
bool SpherePenetration(const SphereShape& s, const OrientedBox& box, Penetration& out);
bool SpherePenetration(const SphereShape& s, const SphereShape& other, Penetration& out);

/// Distance from a point to the shape's surface (0 inside).
float DistanceTo(const OrientedBox& box, const glm::vec3& p);
float DistanceTo(const SphereShape& sphere, const glm::vec3& p);

bool Overlaps(const SphereShape& a, const OrientedBox& b);
// Inline: the overlap queries test it for every candidate.
inline bool Overlaps(const SphereShape& a, const SphereShape& b) {
    const glm::vec3 d = a.center - b.center;
    const float reach = a.radius + b.radius;
    return glm::dot(d, d) < reach * reach;
}
bool Overlaps(const OrientedBox& a, const OrientedBox& b);
inline bool Overlaps(const OrientedBox& a, const SphereShape& b) {
    return Overlaps(b, a);
}

/// Ray against a shape; `dir` is a unit vector. A ray that starts inside the shape does not hit it.
bool Raycast(const OrientedBox& box, const glm::vec3& origin, const glm::vec3& dir, float maxDist,
             float& distance, glm::vec3& normal);
bool Raycast(const SphereShape& sphere, const glm::vec3& origin, const glm::vec3& dir, float maxDist,
             float& distance, glm::vec3& normal);

}  // namespace engine::physics
