// How contacts count, and the crash report for obstacles that may have gone.
#include "runner/contact_classifier.h"
#include "runner/crash_report.h"
#include "runner/movement_overrider_controller.h"
#include "support/runner_fixture.h"

TEST(ContactClassifier, NormalsFromTheObstacleTowardsTheRunner) {
    const ContactCoverage cov;
    struct Case {
        engine::Vec3 n;
        ContactKind kind;
    } cases[] = {
        {{0, 0, -1}, ContactKind::HeadOn},         // square in front
        {{1, 0, 0}, ContactKind::Side},            // brushed from the left side of the obstacle
        {{-1, 0, 0}, ContactKind::Side},           // and from its right
        {{0, 1, 0}, ContactKind::Ignored},         // ground
        {{0.7f, 0, -0.7f}, ContactKind::Frontal},  // in the way, not square: no name, no soft hit
        {{0.8f, 0.6f, 0}, ContactKind::Ignored},   // glancing
        {{0, 0, 1}, ContactKind::Ignored},         // from behind
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyContact(c.n, cov), c.kind) << c.n.x << "," << c.n.y << "," << c.n.z;
}

namespace {
class CrashReportTest : public RunnerTest {};
}  // namespace

TEST_F(CrashReportTest, NamesTheObstaclesOwnKindAndBlockAndCopesWithMissingOnes) {
    session.StartNewSession();
    session.GameSession()->DistanceTravelled = 123.6f;
    session.GameSession()->Levels = 4;
    // A set piece hangs the obstacle under a holder that moves it: the holder is no kind.
    engine::GameObject* block = scene->CreateObject("Block_Zigzag");
    engine::GameObject* holder = block->CreateChild("Moving");
    engine::GameObject* beam = holder->CreateChild("forest#hanging_beam");
    engine::GameObject* orphan = scene->CreateObject("Loose");
    const LevelBlockLookup blockOf = [block](const engine::GameObject& o) {
        for (const engine::Transform* t = o.transform(); t; t = t->parent())
            if (t->gameObject() == block) return block->name();
        return std::string();
    };
    // The levels know the beam's model; the loose object is none of theirs.
    const ObstacleKindLookup kindOf = [beam](const engine::GameObject& o) {
        return &o == beam ? std::string("hanging_beam") : std::string();
    };

    CrashReport r = MakeCrashReport(engine::Ref<engine::GameObject>(beam), &session, blockOf, kindOf);
    EXPECT_EQ(r.distance, "124");
    EXPECT_EQ(r.playerLevel, "4");
    EXPECT_EQ(r.obstacleType, "hanging_beam");
    EXPECT_EQ(r.levelBlockName, "Block_Zigzag");

    // Without a kind from the levels, the obstacle's own name, never its parent's.
    r = MakeCrashReport(engine::Ref<engine::GameObject>(beam), &session, blockOf);
    EXPECT_EQ(r.obstacleType, "forest#hanging_beam");
    r = MakeCrashReport(engine::Ref<engine::GameObject>(orphan), &session, blockOf, kindOf);
    EXPECT_EQ(r.obstacleType, "Loose");
    EXPECT_EQ(r.levelBlockName, "unknown collider");

    engine::Ref<engine::GameObject> gone(beam);
    engine::Destroy(block);
    RunFrames(1);
    r = MakeCrashReport(gone, &session, blockOf, kindOf);
    EXPECT_EQ(r.obstacleType, "unknown type");
    EXPECT_EQ(r.levelBlockName, "unknown collider");

    r = MakeCrashReport({}, nullptr, {});
    EXPECT_EQ(r.distance, "0");
    EXPECT_EQ(r.playerLevel, "0");
}

TEST_F(CrashReportTest, HardHitWithoutHeadOnContactStillCountsAndSaysSo) {
    LogCapture log;
    Ground();
    MakeRunner();
    RunFrames(2);
    parts.controller->StartRun();
    RunFrames(3);
    // The body is stopped without any contact.
    parts.controller->config->characterSpeed = FloatReference(0.0f);
    RunSeconds(0.2);
    EXPECT_EQ(hardHits, 1);
    EXPECT_TRUE(log.Contains("Hard hit by physics correction"));
    EXPECT_TRUE(log.Contains("levelBlockName=unknown collider obstacleType=unknown type"));
}

TEST_F(CrashReportTest, StoppedOrLockedRunnerNeverStalls) {
    Ground();
    MakeRunner();
    RunFrames(2);
    parts.controller->StartRun();
    RunFrames(2);
    parts.controller->StopRun();
    RunSeconds(0.5);
    parts.controller->StartRun();
    parts.overrider->EnableKinematics();
    RunSeconds(0.5);
    EXPECT_EQ(hardHits, 0);
}
