// Euler angles to a rotation: the game's frames must not depend on how the quaternion is built.
#include "platform/math.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace engine;

// The rotation as glm builds it, turn by turn: y, then x, then z.
Quat Reference(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

bool SameBits(const Quat& a, const Quat& b) {
    return std::memcmp(&a, &b, sizeof(Quat)) == 0;
}

TEST(MathTest, EulerAnglesGiveGlmsQuaternionToTheBit) {
    // Turns about one axis, signed zeros, all three at once, a full and a tiny turn.
    const Vec3 cases[] = {
        {0, 0, 0},      {-0.0f, 0, 0}, {0, -0.0f, -0.0f}, {0, 37.5f, 0},  {-35, 0, 0},      {0, 0, 10},
        {-150, 0, -10}, {12, 345, -7}, {0, 360, 0},       {1e-30f, 0, 0}, {-85, -0.0f, 20},
    };
    for (const Vec3& c : cases)
        EXPECT_TRUE(SameBits(QuatFromEuler(c), Reference(c))) << c.x << " " << c.y << " " << c.z;
    // A token's spin, frame by frame.
    for (float a = 0; a < 720; a += 3.7f)
        ASSERT_TRUE(SameBits(QuatFromEuler({0, a, 0}), Reference({0, a, 0}))) << a;
}

}  // namespace
