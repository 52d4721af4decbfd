// Trigger enter/stay/exit, layer masks and the fixed order of reports.
#include <string>
#include <vector>

#include "engine/physics/world_fixture.h"

namespace tw_test {
namespace {

// One letter per report: E(nter), S(tay), X (exit), a step per group.
std::string Phases(const std::vector<TriggerEvent>& events, ColliderId only) {
    // Letters come out in report order, and a step with no report for this collider gives an empty
    // string. That is why a caller wanting to see quiet steps must add its own separator.
    std::string s;
    for (const TriggerEvent& e : events)
        if (e.collider == only)
            s += e.phase == TriggerPhase::Enter ? 'E' : e.phase == TriggerPhase::Stay ? 'S' : 'X';
    return s;
}

TEST_F(PhysicsWorldTest, TriggerReportsEnterStayExitOnceEachWayAndDoesNotBlock) {
    // The start at z 3.1 keeps the centre off the gate's exact limits. At 0.2 a step it is at 4.1
    // on step 5, 5.9 on step 14 and 6.1 on step 15, so rounding cannot shift the Enter or the
    // Exit.
    const ColliderId gate = AddBox({0, 0, 5}, {2, 2, 0.5f}, 3, true);
    const BodyId ball = AddBall({0, 0, 3.1f}, {0, 0, 10}, 0.5f, false);
    std::string log;
    for (int i = 0; i < 20; ++i) {
        world.Step(kDt);
        log += Phases(world.triggerEvents(), gate) + "|";
        EXPECT_TRUE(world.contactEvents().empty());
    }
    // Centre at z 3.3, 3.5, ... overlaps the gate (z 4..6 once widened by the radius) on steps 5..14.
    EXPECT_EQ(log, "||||E|S|S|S|S|S|S|S|S|S|X||||||");
    // Exact equality is meant: passing through a trigger must leave the velocity untouched, not
    // just nearly so.
    EXPECT_EQ(Vel(ball).z, 10.0f);
}

TEST_F(PhysicsWorldTest, TriggerEventsComeInColliderOrderWhateverTheLayout) {
    // Added far to near, so the nearest trigger has the highest id.
    const ColliderId far = AddBox({0, 0, 0.6f}, {1, 1, 0.5f}, 0, true);
    const ColliderId mid = AddSphere({0, 0, 0.3f}, 0.5f, 0, true);
    const ColliderId near = AddBox({0, 0, 0}, {1, 1, 0.5f}, 0, true);
    const BodyId ball = AddBall({0, 0, 0}, {0, 0, 0}, 0.5f, false);
    world.Step(kDt);
    // An ASSERT, because the indexing below would read past the end if a report were absent.
    ASSERT_EQ(world.triggerEvents().size(), 3u);
    EXPECT_EQ(world.triggerEvents()[0].collider, far);
    EXPECT_EQ(world.triggerEvents()[1].collider, mid);
    EXPECT_EQ(world.triggerEvents()[2].collider, near);
    for (const TriggerEvent& e : world.triggerEvents()) {
        EXPECT_EQ(e.body, ball);
        EXPECT_EQ(e.phase, TriggerPhase::Enter);
    }
}

TEST_F(PhysicsWorldTest, DisablingATriggerReportsExitButRemovingItIsSilent) {
    const ColliderId a = AddBox({0, 0, 0}, {1, 1, 1}, 0, true);
    const ColliderId b = AddBox({0, 0, 0}, {1, 1, 1}, 0, true);
    AddBall({0, 0, 0}, {0, 0, 0}, 0.5f, false);
    world.Step(kDt);
    // Both triggers have reported Enter by now. The disabled one still exists and owes the ball an
    // Exit, while the removed one must leave no report under its id.
    world.SetEnabled(a, false);
    world.RemoveCollider(b);
    world.Step(kDt);
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    EXPECT_EQ(world.triggerEvents()[0].collider, a);
    EXPECT_EQ(world.triggerEvents()[0].phase, TriggerPhase::Exit);
    // The ball has not moved, but the Exit ended the earlier overlap, so enabling the trigger
    // again gives a new Enter rather than a Stay.
    world.SetEnabled(a, true);
    world.Step(kDt);
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    EXPECT_EQ(world.triggerEvents()[0].phase, TriggerPhase::Enter);
}

TEST_F(PhysicsWorldTest, KinematicBodyStillSensesTriggers) {
    const ColliderId zone = AddBox({0, 0, 0}, {1, 1, 1}, 0, true);
    const BodyId ball = AddBall({0, 0, -5}, {0, 0, 0}, 0.5f, false);
    world.SetKinematic(ball, true);
    world.Step(kDt);
    EXPECT_TRUE(world.triggerEvents().empty());
    // The ball has no velocity, so only this move brings it into the zone. The overlap is found by
    // the next Step, not by SetPosition itself.
    world.SetPosition(ball, {0, 0, 0});
    world.Step(kDt);
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    EXPECT_EQ(world.triggerEvents()[0].collider, zone);
}

TEST_F(PhysicsWorldTest, BodyMaskDecidesWhatStopsAndWhatTriggers) {
    const int kObstacles = 9, kSensors = 10;
    AddBox({0, 0, 5}, {2, 2, 0.5f}, kObstacles);
    const ColliderId sensor = AddBox({0, 0, 8}, {2, 2, 0.5f}, kSensors, true);
    const ColliderId wall = AddBox({0, 0, 12}, {2, 2, 0.5f}, 0);
    const BodyId ball = AddBall({0, 0, 0}, {0, 0, 10}, 0.5f, false);
    // Clearing the two bits lets the ball pass the solid box at z 5 and the sensor at z 8. The
    // wall is on layer 0, which stays in the mask.
    world.SetCollisionMask(ball, kAllLayers & ~LayerBit(kObstacles) & ~LayerBit(kSensors));
    std::vector<ContactEvent> contacts;
    size_t triggerReports = 0;
    for (int i = 0; i < 100; ++i) {
        world.Step(kDt);
        contacts.insert(contacts.end(), world.contactEvents().begin(), world.contactEvents().end());
        triggerReports += world.triggerEvents().size();
    }
    EXPECT_EQ(triggerReports, 0u) << "sensor " << sensor << " is masked out";
    // The ball arrives around step 55 and is held there for the rest of the 100 steps, yet a
    // lasting touch must add no second contact.
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].collider, wall);
    // The wall's near face is at 12 - 0.5 = 11.5, and the ball's radius takes off another 0.5.
    EXPECT_EQ(Pos(ball).z, 11.0f);
}

TEST_F(PhysicsWorldTest, TriggerBodyPassesThroughSolidsAndSensesThem) {
    const ColliderId wall = AddBox({0, 0, 3}, {2, 2, 0.5f});
    const BodyId ball = AddBall({0, 0, 0}, {0, 0, 10}, 0.5f, false);
    // The flag goes on the ball's own shape and the wall stays solid, so one trigger of the pair
    // is enough to turn contacts into trigger reports.
    world.SetTrigger(world.body(ball)->shape, true);
    std::string log;
    for (int i = 0; i < 30; ++i) {
        world.Step(kDt);
        EXPECT_TRUE(world.contactEvents().empty());
        log += Phases(world.triggerEvents(), wall);
    }
    EXPECT_EQ(log.front(), 'E');
    EXPECT_EQ(log.back(), 'X');
    // Thirty steps of 0.2 carry the ball to about z 6, well past the wall's far face at 3.5.
    EXPECT_GT(Pos(ball).z, 5.0f);
}

TEST_F(PhysicsWorldTest, SameInputGivesTheSameRun) {
    auto run = [](World& w) {
        std::vector<float> trace;
        ColliderDesc box;
        for (int i = 0; i < 40; ++i) {
            // Positions cycle at different rates so the boxes are scattered: number 7 sits at x 0,
            // y 0.6, z 14, turned by 0.7 radians. Every fourth box is a trigger, so the run meets
            // both kinds.
            box.box = {{static_cast<float>(i % 3) - 1.0f, (i % 5) * 0.3f, 2.0f * static_cast<float>(i)},
                       glm::angleAxis(0.1f * static_cast<float>(i), glm::vec3(0, 1, 0)),
                       {0.6f, 0.4f, 0.5f}};
            box.isTrigger = i % 4 == 0;
            w.AddCollider(box);
        }
        BodyDesc bd;
        bd.velocity = {0.3f, 4, 9};
        const BodyId b = w.AddBody(bd);
        ColliderDesc s;
        s.shape = ShapeKind::Sphere;
        s.sphere.radius = 0.5f;
        w.AttachShape(b, w.AddCollider(s), {0, 0.5f, 0});
        for (int i = 0; i < 300; ++i) {
            w.Step(0.02f);
            const glm::vec3 p = w.body(b)->desc.position;
            trace.insert(trace.end(), {p.x, p.y, p.z});
            // Contacts are stored as positive ids and triggers as negative ones, so a change in
            // the kind, number or order of reports alters the trace as surely as a change in
            // position.
            for (const ContactEvent& e : w.contactEvents()) trace.push_back(static_cast<float>(e.collider));
            for (const TriggerEvent& e : w.triggerEvents()) trace.push_back(-static_cast<float>(e.collider));
        }
        return trace;
    };
    // Each run gets its own world, and the floats are compared exactly, with no tolerance for
    // drift.
    World first, second;
    EXPECT_EQ(run(first), run(second));
}

}  // namespace
}  // namespace tw_test
