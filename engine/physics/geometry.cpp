/*
 * Computes world-space bounds, sphere penetration, point distance, overlap and ray hits for
 * oriented boxes and spheres, and builds a box from an authored matrix. Sphere, point and ray
 * tests against a box first move into the box's own frame, where it spans -halfExtents to
 * +halfExtents, and turn results back to world space at the end; box against box compares both
 * sets of axes instead. Nothing is stored between calls, so they can come in any order.
 */
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {
namespace {

// Lengths and ray components about this small are treated as zero before anything is divided by
// them.
constexpr float kTiny = 1e-12f;

glm::vec3 Axis(int i) {
    glm::vec3 a(0.0f);
    a[i] = 1.0f;
    return a;
}

// Most of the track is unrotated: such a box skips its rotation, with the same result.
bool Unrotated(const glm::quat& q) {
    // The comparison is exact, so a nearly unrotated box takes the full path, as does w = -1,
    // which is the same rotation.
    return q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f;
}

// The conjugate undoes a rotation only for a unit quaternion, so box.rotation must be normalised.
glm::vec3 ToLocal(const OrientedBox& box, const glm::vec3& p) {
    if (Unrotated(box.rotation)) return p - box.center;
    return glm::conjugate(box.rotation) * (p - box.center);
}

// The rotation's matrix, columns being the box's axes.
glm::mat3 AxesOf(const glm::quat& q) {
    return Unrotated(q) ? glm::mat3(1.0f) : glm::mat3_cast(q);
}

// A ray origin this close to a sphere's surface counts as inside, so a probe that starts on the
// caster's own sphere does not report it.
float SurfaceTolerance(float radius) {
    // Fixed up to radius 1 and proportional above it: radius 0.5 gives 0.00001, radius 100 gives
    // 0.001.
    return 1e-5f * std::max(1.0f, radius);
}

}  // namespace

Aabb BoundsOf(const OrientedBox& box) {
    if (Unrotated(box.rotation)) return {box.center - box.halfExtents, box.center + box.halfExtents};
    const glm::mat3 r = glm::mat3_cast(box.rotation);
    // Along a world axis the box reaches as far as its half extents, each weighted by the absolute
    // component of its own axis. Half extents of 1 turned 45 degrees about y reach about 1.414 in
    // x and z. glm matrices take the column first, hence r[col][row].
    glm::vec3 extent(0.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) extent[row] += std::fabs(r[col][row]) * box.halfExtents[col];
    return {box.center - extent, box.center + extent};
}

Aabb BoundsOf(const SphereShape& sphere) {
    const glm::vec3 r(std::fabs(sphere.radius));
    return {sphere.center - r, sphere.center + r};
}

OrientedBox BoxFromMatrix(const glm::mat4& localToWorld, const glm::vec3& localCenter,
                          const glm::vec3& localSize) {
    OrientedBox box;
    box.center = glm::vec3(localToWorld * glm::vec4(localCenter, 1.0f));
    glm::vec3 cols[3] = {glm::vec3(localToWorld[0]), glm::vec3(localToWorld[1]), glm::vec3(localToWorld[2])};
    float lengths[3];
    for (int i = 0; i < 3; ++i) {
        // A column's length is the scale along that local axis. localSize is a full size, so size
        // 2 under scale 3 gives a half extent of 3.
        lengths[i] = glm::length(cols[i]);
        box.halfExtents[i] = 0.5f * std::fabs(localSize[i]) * lengths[i];
    }
    // Orthonormal frame from the scaled axes. A mirrored matrix has a left-handed frame; taking the
    // third axis as the cross product of the first two flips it back, which leaves a box unchanged.
    glm::vec3 a0 = lengths[0] > kTiny ? cols[0] / lengths[0] : glm::vec3(1, 0, 0);
    // Taking out the part along a0 keeps the axes perpendicular even when the matrix shears.
    glm::vec3 a1 = lengths[1] > kTiny ? cols[1] - a0 * glm::dot(a0, cols[1]) : glm::vec3(0.0f);
    // The second column was zero or parallel to the first. World y replaces it unless a0 lies
    // close to y, since the normalisation below needs something left after the projection.
    if (glm::length(a1) <= kTiny) {
        a1 = std::fabs(a0.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        a1 -= a0 * glm::dot(a0, a1);
    }
    a1 = glm::normalize(a1);
    const glm::vec3 a2 = glm::cross(a0, a1);
    box.rotation = glm::normalize(glm::quat_cast(glm::mat3(a0, a1, a2)));
    return box;
}

// Sorts the cases by how many axes have the sphere centre beyond the box's faces: none is inside,
// one faces a face, two or three are nearest an edge or corner. `out` stays untouched when the
// result is false.
bool SpherePenetration(const SphereShape& s, const OrientedBox& box, Penetration& out) {
    const glm::vec3 p = ToLocal(box, s.center);
    const glm::vec3& h = box.halfExtents;
    const glm::vec3 q = glm::clamp(p, -h, h);
    int outside = 0;
    int outsideAxis = 0;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(p[i]) > h[i]) {
            ++outside;
            outsideAxis = i;
        }

    glm::vec3 localNormal;
    glm::vec3 localPoint = q;
    int faceAxis = -1;
    if (outside == 0) {
        // Centre inside the box: leave through the nearest face.
        faceAxis = 0;
        // The smallest distance to a face wins, ties going to the lower axis. The way out is that
        // distance plus the radius: 0.2 under the top with radius 0.5 gives depth 0.7.
        float best = h[0] - std::fabs(p[0]);
        for (int i = 1; i < 3; ++i)
            if (h[i] - std::fabs(p[i]) < best) {
                best = h[i] - std::fabs(p[i]);
                faceAxis = i;
            }
        const float sign = p[faceAxis] >= 0.0f ? 1.0f : -1.0f;
        localNormal = Axis(faceAxis) * sign;
        localPoint[faceAxis] = sign * h[faceAxis];
        out.depth = best + s.radius;
    } else if (outside == 1) {
        // Facing a single face: the normal is that face's, whatever the offset along it. This is what
        // keeps a body rolling over the seam of two coplanar boxes level.
        faceAxis = outsideAxis;
        const float dist = std::fabs(p[faceAxis]) - h[faceAxis];
        if (dist >= s.radius) return false;
        localNormal = Axis(faceAxis) * (p[faceAxis] >= 0.0f ? 1.0f : -1.0f);
        out.depth = s.radius - dist;
    } else {
        // The normal runs from the nearest edge or corner point to the centre. Overhangs of 0.3
        // and 0.4 give distance 0.5, so radius 0.6 penetrates by 0.1.
        const glm::vec3 d = p - q;
        const float dist2 = glm::dot(d, d);
        if (dist2 >= s.radius * s.radius) return false;
        const float dist = std::sqrt(dist2);
        localNormal = d / dist;
        out.depth = s.radius - dist;
    }
    out.normal = box.rotation * localNormal;
    out.point = box.center + box.rotation * localPoint;
    out.onFace = faceAxis >= 0;
    // This is dot(normal, centre) for a sphere resting on the face: a box centred at y 2 with half
    // height 0.5 and a sphere of radius 0.5 give 3 for the upward normal.
    out.planeOffset = out.onFace ? glm::dot(out.normal, box.center) + h[faceAxis] + s.radius : 0.0f;
    return true;
}

bool SpherePenetration(const SphereShape& s, const SphereShape& other, Penetration& out) {
    const glm::vec3 d = s.center - other.center;
    const float reach = s.radius + other.radius;
    const float dist2 = glm::dot(d, d);
    if (dist2 >= reach * reach) return false;
    const float dist = std::sqrt(dist2);
    // Coincident centres give no direction, so the sphere is pushed straight up.
    out.normal = dist > kTiny ? d / dist : glm::vec3(0, 1, 0);
    out.point = other.center + out.normal * other.radius;
    out.depth = reach - dist;
    out.onFace = false;
    out.planeOffset = 0.0f;
    return true;
}

float DistanceTo(const OrientedBox& box, const glm::vec3& p) {
    const glm::vec3 local = ToLocal(box, p);
    // Axes on which the point is within the box clamp to zero, leaving just the overhang: 3 in x
    // and 4 in z give 5.
    return glm::length(glm::max(glm::abs(local) - box.halfExtents, glm::vec3(0.0f)));
}

float DistanceTo(const SphereShape& sphere, const glm::vec3& p) {
    return std::max(0.0f, glm::length(p - sphere.center) - sphere.radius);
}

bool Overlaps(const SphereShape& a, const OrientedBox& b) {
    const glm::vec3 local = ToLocal(b, a.center);
    const glm::vec3 d = glm::max(glm::abs(local) - b.halfExtents, glm::vec3(0.0f));
    // Squares are compared to spare the root. The strict test means that a touching sphere, or one
    // of radius 0, does not overlap.
    return glm::dot(d, d) < a.radius * a.radius;
}

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
    // Separating axis test over the 15 candidate axes, in a's frame.
    const glm::mat3 ra = AxesOf(a.rotation);
    const glm::mat3 rb = AxesOf(b.rotation);
    float r[3][3];
    float absR[3][3];
    constexpr float kParallel = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(ra[i], rb[j]);
            // Two parallel edges have a cross product near zero, so both sides of that axis test
            // would be near zero too and rounding could report a gap. The small addition prevents
            // this.
            absR[i][j] = std::fabs(r[i][j]) + kParallel;
        }
    const glm::vec3 tw = b.center - a.center;
    const float t[3] = {glm::dot(tw, ra[0]), glm::dot(tw, ra[1]), glm::dot(tw, ra[2])};
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;

    // The boxes are apart as soon as one axis shows the centre distance reaching the sum of both
    // half widths. The loops try a's axes, then b's, then the nine edge cross products.
    for (int i = 0; i < 3; ++i) {
        const float rb_ = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) >= ea[i] + rb_) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra_ = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(proj) >= ra_ + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra_ = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb_ = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The cross product is not normalised, which is fine because both sides of the
            // comparison scale with its length. It is perpendicular to both edges, so each box
            // adds just its two other extents.
            const float proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(proj) >= ra_ + rb_) return false;
        }
    }
    return true;
}

// Slab test: each axis limits the ray to an interval of distances, and the box is hit if the
// latest entry comes before the earliest exit. `distance` and `normal` are written only on a hit.
bool Raycast(const OrientedBox& box, const glm::vec3& origin, const glm::vec3& dir, float maxDist,
             float& distance, glm::vec3& normal) {
    const glm::vec3 o = ToLocal(box, origin);
    const glm::vec3 d = Unrotated(box.rotation) ? dir : glm::conjugate(box.rotation) * dir;
    const glm::vec3& h = box.halfExtents;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces would divide by almost zero. It either misses outright
        // or gets no limit from this axis.
        if (std::fabs(d[i]) < kTiny) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        // From -5 with direction +1 and half extent 1, the faces lie at 4 and 6. A negative
        // direction gives them in reverse, hence the swap.
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // Starting inside (or on) the box is not a hit.
    if (enterAxis < 0 || tEnter <= 0.0f || tEnter > maxDist) return false;
    glm::vec3 n(0.0f);
    n[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    distance = tEnter;
    normal = box.rotation * n;
    return true;
}

bool Raycast(const SphereShape& sphere, const glm::vec3& origin, const glm::vec3& dir, float maxDist,
             float& distance, glm::vec3& normal) {
    const glm::vec3 m = origin - sphere.center;
    const float inside = sphere.radius + SurfaceTolerance(sphere.radius);
    const float c = glm::dot(m, m) - inside * inside;
    if (c <= 0.0f) return false;
    const float b = glm::dot(m, dir);
    // The origin is outside by now, so a ray heading away from the centre cannot meet the sphere.
    if (b > 0.0f) return false;
    const float disc = b * b - (glm::dot(m, m) - sphere.radius * sphere.radius);
    if (disc < 0.0f) return false;
    // The smaller root is the near side; the formula relies on `dir` having length 1. Aimed at the
    // centre from 5 away with radius 2: b = -5, disc = 4, t = 3.
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxDist) return false;
    distance = t;
    normal = glm::normalize(origin + dir * t - sphere.center);
    return true;
}

}  // namespace engine::physics
