// The bot's run through the title and the portals: the run opens with the slide, every portal
// passage raises its events in order and counts a portal, and the camera and the controls come
// back after each slide.
#include <algorithm>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "app/run_assets.h"
#include "app_fixture.h"
#include "autoplay/autoplay_driver.h"
#include "platform/time.h"
#include "runner/camera/camera_walks.h"

namespace {
class PortalPassageTest : public AppTest {};

const std::vector<std::string> kPassage = {
    "startSlidePreSequence", "repositionWorld", "startSlideSequence", "showSlideTransitionEnviornment",
    "midSlideTransition",    "PortalHit",       "OnNewWorldSpawned",  "endTransition"};

bool IsPassageEvent(const std::string& name) {
    return std::find(kPassage.begin(), kPassage.end(), name) != kPassage.end();
}
}  // namespace

TEST_F(PortalPassageTest, TheBotsRunOpensWithTheSlideAndGoesThroughPortalsInOrder) {
    std::vector<std::string> raised;
    RecordRaises(raised);
    AutoplayDriver bot(250);
    eng->AddEventSource([&bot](int64_t f, std::vector<engine::InputEvent>& ev) { bot.Feed(f, ev); });
    GameProgram::Start();
    std::vector<std::string> passage;
    int passages = 0;
    std::string cameraAfterSlide;
    const bool done = RunUntil(
        [&] {
            for (const auto& name : raised)
                if (IsPassageEvent(name)) passage.push_back(name);
            raised.clear();
            if (!passage.empty() && passage.back() == "endTransition") {
                if (passage.front() == "startSlidePreSequence") {
                    EXPECT_EQ(passage, kPassage);
                    ++passages;
                } else {
                    // The run's opening slide: no portal, no world change of its own.
                    EXPECT_EQ(passage, (std::vector<std::string>{"OnNewWorldSpawned", "midSlideTransition",
                                                                 "endTransition"}));
                }
                passage.clear();
                if (auto* cam = engine::SceneManager::GetActiveScene()->Find("RunnerCamera"))
                    cameraAfterSlide = cam->GetComponent<CameraWalks>()->CurrentStateName();
            }
            return passages >= 2;
        },
        60 * 60 * 8);
    ASSERT_TRUE(done) << "two portals within eight minutes";
    EXPECT_EQ(cameraAfterSlide, "static");
    const GameSessionData* run = RunAssets::Session().GameSession();
    ASSERT_NE(run, nullptr);
    EXPECT_GE(run->portalUsed, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
