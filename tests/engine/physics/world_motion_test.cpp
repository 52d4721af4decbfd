// How the sphere body moves, lands, stalls and slides against boxes.
#include <vector>

#include "engine/physics/world_fixture.h"

namespace tw_test {
namespace {

// The floor's top is at -0.5 + 0.5 = 0, so the ball's centre must stop at its radius, 0.5. The
// comparison is exact: a small gap or sinking that varied from step to step would show up here, as
// would any sideways drift.
TEST_F(PhysicsWorldTest, LandingStopsExactlyOnTheTopFace) {
    const glm::vec3 groundCenter(0, -0.5f, 0), groundHalf(5, 0.5f, 5);
    const ColliderId ground = AddBox(groundCenter, groundHalf);
    const BodyId ball = AddBall({0, 3, 0}, {0, 0, 0});

    int contacts = 0;
    for (int i = 0; i < 200; ++i) {
        world.Step(kDt);
        // The list holds the contacts of the latest step, so it has to be read after each Step and
        // before the next.
        for (const ContactEvent& e : world.contactEvents()) {
            ++contacts;
            EXPECT_EQ(e.collider, ground);
            EXPECT_EQ(e.normal, glm::vec3(0, 1, 0));
        }
    }
    EXPECT_EQ(contacts, 1) << "resting on the floor must not report new contacts every step";
    EXPECT_EQ(Vel(ball).y, 0.0f);
    EXPECT_EQ(Pos(ball).y, groundCenter.y + groundHalf.y + 0.5f);
    EXPECT_EQ(Pos(ball).x, 0.0f);
    EXPECT_EQ(Pos(ball).z, 0.0f);
}

TEST_F(PhysicsWorldTest, FastFallDoesNotTunnelThroughAThinFloor) {
    AddBox({0, -0.05f, 0}, {5, 0.05f, 5});
    // At 80 units a second the first step is 1.6 long, more than the 1.5 the ball has above its
    // resting height and sixteen times the floor's thickness. The motion has to be cut short at
    // the contact, at y 0.5.
    const BodyId ball = AddBall({0, 2, 0}, {0, -80, 0});
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    EXPECT_EQ(Pos(ball).y, 0.5f);
    EXPECT_EQ(Vel(ball).y, 0.0f);
}

// Ground pieces 30 units long placed end to end, as the track is laid.
struct SeamCase {
    const char* name;
    float trackOrigin;
    glm::quat rotation;
    bool laterPieceFirst;  // the piece ahead gets the lower id
};

class SeamTest : public PhysicsWorldTest, public ::testing::WithParamInterface<SeamCase> {};

// The two pieces meet at z0 + 30 and their tops are level. The ball starts at z0 + 20 and rolls
// 0.2 a step, so 101 steps take it to about z0 + 40. Catching on the hidden edge between the
// pieces would show as a change in height or in speed.
TEST_P(SeamTest, RollingOverTheSeamNeverMovesVertically) {
    const SeamCase& c = GetParam();
    const float z0 = c.trackOrigin;
    if (c.laterPieceFirst) {
        AddBox({0, -0.5f, z0 + 45}, {3, 0.5f, 15}, 0, false, c.rotation);
        AddBox({0, -0.5f, z0 + 15}, {3, 0.5f, 15}, 0, false, c.rotation);
    } else {
        AddBox({0, -0.5f, z0 + 15}, {3, 0.5f, 15}, 0, false, c.rotation);
        AddBox({0, -0.5f, z0 + 45}, {3, 0.5f, 15}, 0, false, c.rotation);
    }
    const BodyId ball = AddBall({0, 0.5f, z0 + 20}, {0, 0, 10});
    // One step lets gravity press the ball onto the floor, so the height compared below is that of
    // a ball already resting.
    world.Step(kDt);
    const float restY = Pos(ball).y;
    ASSERT_EQ(restY, 0.5f);

    float lastZ = Pos(ball).z;
    for (int i = 0; i < 100; ++i) {
        // Passes the vertical speed back unchanged, so a bump at the seam would not be wiped out
        // before it is checked.
        world.SetVelocity(ball, {0, Vel(ball).y, 10});
        world.Step(kDt);
        ASSERT_EQ(Pos(ball).y, restY) << "step " << i << " at z " << Pos(ball).z;
        ASSERT_EQ(Vel(ball).y, 0.0f) << "step " << i;
        ASSERT_EQ(Vel(ball).z, 10.0f) << "step " << i;
        ASSERT_EQ(Pos(ball).x, 0.0f);
        // At z around 3000 neighbouring floats lie about 0.00024 apart, so the step length can
        // only be compared loosely, while x and y stay exact.
        ASSERT_NEAR(Pos(ball).z - lastZ, 0.2f, 1e-3f);
        lastZ = Pos(ball).z;
    }
    EXPECT_GT(lastZ, z0 + 30.5f) << "the ball must have crossed the seam";
}

// A half turn about y covers the same ground but sends the contact through the box's rotated axes.
// The last argument turns each case name into a test name, so the names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Seams, SeamTest,
    ::testing::Values(SeamCase{"AtOrigin", 0.0f, glm::quat(1, 0, 0, 0), false},
                      SeamCase{"FarDownTheTrack", 3000.0f, glm::quat(1, 0, 0, 0), false},
                      SeamCase{"PieceAheadAddedFirst", 0.0f, glm::quat(1, 0, 0, 0), true},
                      SeamCase{"PiecesTurnedRound", 0.0f,
                               glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)), false}),
    [](const ::testing::TestParamInfo<SeamCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsWorldTest, HeadOnFaceContactStallsForwardProgress) {
    AddBox({0, -0.5f, 15}, {3, 0.5f, 15});
    const ColliderId wall = AddBox({0, 1, 10}, {1, 1, 0.5f});  // front face at z = 9.5
    const BodyId ball = AddBall({0, 0.5f, 5}, {0, 0, 10});

    std::vector<ContactEvent> wallContacts;
    std::vector<float> zs;
    for (int i = 0; i < 60; ++i) {
        world.SetVelocity(ball, {0, Vel(ball).y, 10});  // the runner keeps pushing forward
        world.Step(kDt);
        zs.push_back(Pos(ball).z);
        for (const ContactEvent& e : world.contactEvents())
            if (e.collider == wall) wallContacts.push_back(e);
    }
    // One event in 60 steps of pushing: a contact is reported when it begins, not while it lasts.
    ASSERT_EQ(wallContacts.size(), 1u);
    EXPECT_EQ(wallContacts[0].normal, glm::vec3(0, 0, -1));
    EXPECT_FLOAT_EQ(wallContacts[0].point.z, 9.5f);
    // The face at 9.5 less the radius of 0.5. The ball covers the 4 units from z 5 in about 20
    // steps, so by index 40 below it has long been standing still.
    EXPECT_EQ(Pos(ball).z, 9.0f);
    EXPECT_EQ(Vel(ball).z, 0.0f);
    // Once against the wall, no step makes progress.
    for (size_t i = 40; i < zs.size(); ++i) EXPECT_EQ(zs[i], zs[i - 1]);
    EXPECT_EQ(Pos(ball).y, 0.5f) << "the stall must not lift the ball";
}

struct FaceCase {
    const char* name;
    glm::vec3 start;
    glm::vec3 velocity;
    // Points out of the block towards the ball, against the incoming motion.
    glm::vec3 expectedNormal;
};

class FaceContactTest : public PhysicsWorldTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceContactTest, ReportsTheFaceNormalAndKeepsTheSlidingMotion) {
    const FaceCase& c = GetParam();
    const ColliderId block = AddBox({0, 0, 0}, {1, 1, 1});
    // Gravity is off so that the only change to the velocity comes from the contact itself.
    const BodyId ball = AddBall(c.start, c.velocity, 0.5f, false);
    std::vector<ContactEvent> events;
    for (int i = 0; i < 40; ++i) {
        world.Step(kDt);
        events.insert(events.end(), world.contactEvents().begin(), world.contactEvents().end());
    }
    // The ball keeps touching while it slides 0.4 units at most, well inside the face's half width
    // of 1, so the contact must not be reported again.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].collider, block);
    EXPECT_EQ(events[0].normal, c.expectedNormal);
    // The velocity into the face is gone; the part along the face stays.
    const glm::vec3 v = Vel(ball);
    EXPECT_EQ(glm::dot(v, c.expectedNormal), 0.0f);
    // Removes the part along the normal: {10, 0, 0.5} against {-1, 0, 0} has a dot product of -10,
    // which leaves {0, 0, 0.5}.
    EXPECT_EQ(v, c.velocity - c.expectedNormal * glm::dot(c.velocity, c.expectedNormal));
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceContactTest,
                         ::testing::Values(FaceCase{"FromTheLeft", {-3, 0, 0}, {10, 0, 0.5f}, {-1, 0, 0}},
                                           FaceCase{"FromTheRight", {3, 0, 0}, {-10, 0, 0.5f}, {1, 0, 0}},
                                           FaceCase{"HeadOn", {0, 0, -3}, {0.5f, 0, 10}, {0, 0, -1}},
                                           FaceCase{"FromBelow", {0, -3, 0}, {0, 10, 0.5f}, {0, -1, 0}}),
                         [](const ::testing::TestParamInfo<FaceCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(PhysicsWorldTest, EdgeContactNormalPointsFromTheEdge) {
    AddBox({0, 0, 0}, {1, 1, 1});
    // The path runs along the diagonal straight at the upright edge at x -1, z -1. The normal is
    // therefore the diagonal too, the whole velocity lies along it, and nothing is left to slide
    // with.
    const BodyId ball = AddBall({-3, 0, -3}, {10, 0, 10}, 0.5f, false);
    glm::vec3 normal(0.0f);
    for (int i = 0; i < 40 && normal == glm::vec3(0.0f); ++i) {
        world.Step(kDt);
        if (!world.contactEvents().empty()) normal = world.contactEvents()[0].normal;
    }
    EXPECT_NEAR(normal.x, -0.7071f, 1e-3f);
    EXPECT_NEAR(normal.z, -0.7071f, 1e-3f);
    EXPECT_EQ(normal.y, 0.0f);
    EXPECT_LT(glm::length(Vel(ball)), 0.01f) << "a ball aimed at an edge stops on it";
}

TEST_F(PhysicsWorldTest, KinematicBodyIgnoresVelocityAndGravity) {
    AddBox({0, -0.5f, 0}, {5, 0.5f, 5});
    const BodyId ball = AddBall({0, 2, 0}, {0, 0, 5});
    world.SetKinematic(ball, true);
    for (int i = 0; i < 20; ++i) world.Step(kDt);
    EXPECT_EQ(Pos(ball), glm::vec3(0, 2, 0));
    EXPECT_TRUE(world.touching(ball).empty());
    world.SetKinematic(ball, false);
    // Clears the forward speed of 5. If it were kept, 100 steps would carry the ball 10 units,
    // past the floor's edge at z 5.
    world.SetVelocity(ball, {0, 0, 0});
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    EXPECT_EQ(Pos(ball).y, 0.5f);
}

TEST_F(PhysicsWorldTest, LockedAxesKeepTheirPositionEvenWhenPushedOut) {
    const BodyId ball = AddBall({0, 5, 0}, {3, 0, 4});
    // With x and y locked neither the speed of 3 nor gravity may show; z is free and gains 10 *
    // 0.02 * 4 = 0.8.
    world.SetLockedAxes(ball, kLockX | kLockY);
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    EXPECT_EQ(Pos(ball).x, 0.0f);
    EXPECT_EQ(Pos(ball).y, 5.0f);
    EXPECT_NEAR(Pos(ball).z, 0.8f, 1e-5f);

    // A box moved onto a ball locked in z may only push it sideways.
    world.SetLockedAxes(ball, kLockZ);
    world.SetUseGravity(ball, false);
    world.SetVelocity(ball, {0, 0, 0});
    const float z = Pos(ball).z;
    // The ball's centre ends up inside the box, 0.1 from its left face at x -0.1. The shortest way
    // out is to the left, to -0.1 - 0.5 = -0.6, and needs no movement in z.
    AddBox({0.4f, 5, z + 0.2f}, {0.5f, 0.5f, 0.5f});
    world.Step(kDt);
    EXPECT_EQ(Pos(ball).z, z);
    EXPECT_LT(Pos(ball).x, -0.5f);
}

TEST_F(PhysicsWorldTest, MovingBoxPushesTheBallAndStaysFindable) {
    const ColliderId pusher = AddBox({-3, 0, 0}, {0.5f, 0.5f, 0.5f});
    // With no speed and no gravity, the ball can move only by being pushed out of the box.
    const BodyId ball = AddBall({0, 0, 0}, {0, 0, 0}, 0.5f, false);
    for (int i = 0; i < 30; ++i) {
        world.SetBox(
            pusher,
            {{-3 + 0.1f * static_cast<float>(i + 1), 0, 0}, glm::quat(1, 0, 0, 0), {0.5f, 0.5f, 0.5f}});
        world.Step(kDt);
    }
    const float pusherX = -3 + 0.1f * 30;
    // Contact starts when the box's centre reaches x -1. From there the ball keeps one unit ahead,
    // half the box plus its own radius.
    EXPECT_NEAR(Pos(ball).x, pusherX + 1.0f, 1e-4f);
    // Casts down at the box's final place, which fails if the search structure still files it
    // under its starting position.
    const auto hit = world.Raycast({pusherX, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, pusher);
}

TEST_F(PhysicsWorldTest, RadiusChangeTakesEffectOnTheNextStep) {
    AddBox({0, -0.5f, 0}, {5, 0.5f, 5});
    const BodyId ball = AddBall({0, 0.5f, 0}, {0, 0, 0});
    world.Step(kDt);
    ASSERT_EQ(Pos(ball).y, 0.5f);
    // The larger sphere is sunk 0.5 into the floor, and the next step must lift it to y 1 without
    // leaving any upward speed.
    world.SetSphere(world.body(ball)->shape, {Pos(ball), 1.0f});
    world.Step(kDt);
    EXPECT_EQ(Pos(ball).y, 1.0f);
    EXPECT_EQ(Vel(ball).y, 0.0f);
}

TEST_F(PhysicsWorldTest, BadStepLengthsAndInputsLeaveTheWorldUntouched) {
    // The ball has speed and gravity, so even one accepted step would change its position and
    // velocity.
    const BodyId ball = AddBall({0, 1, 0}, {0, 0, 1});
    for (float dt :
         {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        world.Step(dt);
    // One bad component must reject the whole vector: the finite zeros beside it may not be stored
    // either.
    world.SetVelocity(ball, {std::numeric_limits<float>::quiet_NaN(), 0, 0});
    world.SetPosition(ball, {0, std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(Pos(ball), glm::vec3(0, 1, 0));
    EXPECT_EQ(Vel(ball), glm::vec3(0, 0, 1));
}

}  // namespace
}  // namespace tw_test
