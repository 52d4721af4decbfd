#include "platform/math.h"

#include <cmath>

namespace engine {

namespace {
// glm::angleAxis, without the sine and cosine of an angle of zero (most turns are about one
// axis): sin(±0) is ±0 and cos(±0) is 1, so the quaternion is the same to the bit.
Quat AngleAxis(float angle, const Vec3& axis) {
    const float half = angle * 0.5f;
    if (half == 0.0f) return Quat(1.0f, axis * half);
    return Quat(std::cos(half), axis * std::sin(half));
}
}  // namespace

Quat QuatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = AngleAxis(r.x, kRight);
    const Quat qy = AngleAxis(r.y, kUp);
    const Quat qz = AngleAxis(r.z, kForward);
    return qy * qx * qz;
}

Quat QuatFromYaw(float degrees) {
    return AngleAxis(glm::radians(degrees), kUp);
}

Vec3 EulerFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Inverse of qy * qx * qz.
    const float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    float x;
    if (sinx >= 1.0f) {
        x = glm::half_pi<float>();
    } else if (sinx <= -1.0f) {
        x = -glm::half_pi<float>();
    } else {
        x = std::asin(sinx);
    }
    const float y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    const float z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360.0f;
    return deg;
}

}  // namespace engine
