// Boxes built from transforms that scale and mirror.
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/world_fixture.h"

namespace tw_test {
namespace {

// Scale applies first, in the box's own axes, then the turn, then the move. A negative scale
// therefore mirrors the box before it is turned.
glm::mat4 Pose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

// mirrorOf is scale with its signs removed, the box the mirrored one must match.
struct MirrorCase {
    const char* name;
    glm::vec3 scale;
    glm::vec3 mirrorOf;
};

class MirroredBoxTest : public PhysicsWorldTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirroredBoxTest, CoversTheSameSpaceAsTheUnmirroredBox) {
    const MirrorCase& c = GetParam();
    // A tilted axis mixes all three directions, so a wrong sign in the recovered rotation would
    // shift the box's faces.
    const glm::quat turn = glm::angleAxis(0.4f, glm::normalize(glm::vec3(0.2f, 1, 0.1f)));
    const glm::vec3 at(1, 2, 30);
    const OrientedBox mirrored = BoxFromMatrix(Pose(at, turn, c.scale), {0, 0, 0}, {1, 2, 3});
    const OrientedBox plain = BoxFromMatrix(Pose(at, turn, c.mirrorOf), {0, 0, 0}, {1, 2, 3});
    EXPECT_NEAR(glm::length(mirrored.center - plain.center), 0.0f, 1e-5f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(mirrored.halfExtents[i], plain.halfExtents[i], 1e-5f);
    // An odd number of flips gives a matrix that is not a rotation, and a quaternion taken
    // straight from it need not have unit length.
    EXPECT_NEAR(glm::length(mirrored.rotation), 1.0f, 1e-5f);
    // Same inside/outside answer on a lattice around the box.
    for (int x = -4; x <= 4; ++x)
        for (int y = -4; y <= 4; ++y)
            for (int z = -4; z <= 4; ++z) {
                // The lattice reaches 4 * 0.45 = 1.8 from the centre along each axis. For case X
                // the half extents are 0.5, 1 and 1.5, so it has points on both sides of the
                // surface.
                const glm::vec3 p = at + 0.45f * glm::vec3(x, y, z);
                EXPECT_EQ(DistanceTo(mirrored, p) == 0.0f, DistanceTo(plain, p) == 0.0f)
                    << x << ' ' << y << ' ' << z;
            }
}

TEST_P(MirroredBoxTest, StopsABallLikeTheUnmirroredBox) {
    const MirrorCase& c = GetParam();
    // Each call builds its own World, so the two runs cannot affect each other.
    auto finalPosition = [&](const glm::vec3& scale) {
        World w;
        ColliderDesc d;
        d.box = BoxFromMatrix(Pose({0, 0, 10}, glm::quat(1, 0, 0, 0), scale), {0, 0, 0}, {1, 1, 1});
        w.AddCollider(d);
        BodyDesc bd;
        bd.velocity = {0, 0, 10};
        // Without gravity the ball keeps to the z axis and meets the box head on.
        bd.useGravity = false;
        const BodyId b = w.AddBody(bd);
        ColliderDesc s;
        s.shape = ShapeKind::Sphere;
        w.AttachShape(b, w.AddCollider(s), {0, 0, 0});
        for (int i = 0; i < 100; ++i) w.Step(kDt);
        EXPECT_EQ(w.body(b)->desc.velocity.z, 0.0f);
        return w.body(b)->desc.position;
    };
    const glm::vec3 mirrored = finalPosition(c.scale);
    const glm::vec3 plain = finalPosition(c.mirrorOf);
    EXPECT_NEAR(mirrored.z, plain.z, 1e-5f);
    // The ball rests against the near face: 10 less half the box depth less the ball's radius of
    // 0.5. Case YZ gives 10 - 0.75 - 0.5 = 8.75, the others 9.
    EXPECT_FLOAT_EQ(plain.z, 10.0f - 0.5f * std::fabs(c.mirrorOf.z) - 0.5f);
}

// YZ flips two axes, which amounts to a half turn about x; the other cases flip one or three and
// are true mirrors.
INSTANTIATE_TEST_SUITE_P(Mirrors, MirroredBoxTest,
                         ::testing::Values(MirrorCase{"X", {-1, 1, 1}, {1, 1, 1}},
                                           MirrorCase{"XScaled", {-2, 1, 1}, {2, 1, 1}},
                                           MirrorCase{"YZ", {1, -1, -1.5f}, {1, 1, 1.5f}},
                                           MirrorCase{"All", {-1, -1, -1}, {1, 1, 1}}),
                         [](const ::testing::TestParamInfo<MirrorCase>& p) {
                             // GoogleTest builds the test name from this, so case names must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(p.param.name);
                         });

TEST(MirroredBoxFromMatrix, OffsetCentreIsMirroredWithTheTransform) {
    const glm::mat4 m = Pose({10, 0, 0}, glm::quat(1, 0, 0, 0), {-1, 1, 1});
    const OrientedBox box = BoxFromMatrix(m, {1, 0.5f, 0}, {2, 1, 1});
    // The local centre's x of 1 becomes -1 under the mirror, and 10 - 1 = 9.
    EXPECT_EQ(box.center, glm::vec3(9, 0.5f, 0));
    EXPECT_EQ(box.halfExtents, glm::vec3(1, 0.5f, 0.5f));
}

TEST(MirroredBoxFromMatrix, NegativeAuthoredSizeIsTakenAsItsMagnitude) {
    const OrientedBox box = BoxFromMatrix(glm::mat4(1.0f), {0, 0, 0}, {-2, 1, -4});
    // Half of each size without its sign: 2 / 2 = 1 and 4 / 2 = 2.
    EXPECT_EQ(box.halfExtents, glm::vec3(1, 0.5f, 2));
}

}  // namespace
}  // namespace tw_test
