#pragma once
// View-frustum test for bounding spheres, so that primitives behind the camera or past the far
// plane cost nothing on a software rasteriser.
#include <array>

#include "platform/math.h"

namespace engine::desktop {

class Frustum {
public:
    /// Planes of a GL clip-space view-projection matrix (normals point inwards).
    explicit Frustum(const Mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (Vec4& p : planes_) p /= glm::length(Vec3(p));
    }
    bool Touches(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes_)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

private:
    std::array<Vec4, 6> planes_;
};

}  // namespace engine::desktop
