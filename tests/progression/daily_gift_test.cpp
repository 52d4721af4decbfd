// The daily gift: ready at a first start, claimed once per local day (the next at the coming
// midnight, however many days were missed), paying the same gems each time through the reveal;
// and the title's button, which answers every press with a pop and a sound, claiming only when
// the gift is ready and otherwise showing the time left.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"
#include "progression/mission_fixture.h"
#include "progression/static_daily_reward_manager.h"
#include "progression/title_daily_gift_button.h"
#include "ui/ui_label.h"

namespace {

using Gift = StaticDailyRewardManager;

class DailyGiftTest : public MissionTest {};

TEST_F(DailyGiftTest, ReadyAtOnceThenOncePerLocalDayWithNoDayLost) {
    struct Step {
        const char* clock;
        bool pays;
        const char* next;  // the stored next instant after the step
    };
    // A first start a minute before midnight: the gift is ready; the next at midnight, not 24 h on.
    const Step steps[] = {
        {"2025-03-05T23:59:00", true, "2025-03-06T00:00:00.0000000+00:00"},
        {"2025-03-05T23:59:59", false, "2025-03-06T00:00:00.0000000+00:00"},
        {"2025-03-06T00:00:00", true, "2025-03-07T00:00:00.0000000+00:00"},
        // Three days away: one gift, not three, and the next is again the coming midnight.
        {"2025-03-09T15:30:00", true, "2025-03-10T00:00:00.0000000+00:00"},
        {"2025-03-09T23:00:00", false, "2025-03-10T00:00:00.0000000+00:00"},
    };
    SetClock(steps[0].clock);
    Gift::ResetForTests();
    int claimed = 0;
    Gift::AddClaimedObserver([&] { ++claimed; });
    int expectedClaims = 0;
    for (const Step& s : steps) {
        SetClock(s.clock);
        const int32_t gems = Gems();
        EXPECT_EQ(Gift::ClaimGift(), s.pays) << s.clock;
        EXPECT_EQ(Gems(), gems + (s.pays ? 2 : 0)) << s.clock << ": the same two gems every day";
        expectedClaims += s.pays ? 1 : 0;
        EXPECT_EQ(claimed, expectedClaims) << s.clock;
        EXPECT_EQ(engine::Json::parse(Stored(Gift::SaveDataKey))["nextStreakTime"], s.next) << s.clock;
    }
}

TEST_F(DailyGiftTest, TheRemoteAmountPaysAndTheStoredRecordOutlivesARestart) {
    RemoteValues(R"({"DailyRewardBase": 5})");
    const int32_t gems = Gems();
    ASSERT_TRUE(Gift::ClaimGift());
    EXPECT_EQ(Gems(), gems + 5);
    RestartGame();
    EXPECT_FALSE(Gift::ClaimGift()) << "claimed today, also after a new start";
    EXPECT_EQ(Gems(), gems + 5);

    // A record that does not read is kept aside, and the gift is ready again.
    InstallDocument(Gift::SaveDataKey, R"({"nextStreakTime": "tomorrow"})");
    EXPECT_TRUE(Gift::allLocalData().RewardClaimable(engine::Time::wallClock()));
    EXPECT_EQ(Kept(Gift::SaveDataKey), std::vector<std::string>{R"({"nextStreakTime": "tomorrow"})"});
    EXPECT_EQ(Gift::gemBaseAmount(), 2) << "without a remote value";
}

// The title's button in a headless engine, pressed as a finger does through its control.
class DailyGiftButtonTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        engine::Engine::ResetWorld();
        backend = engine::CreateHeadlessBackend();
        backend->Open({});
        eng = std::make_unique<engine::Engine>(*backend);
        SetClock("2025-03-05T10:00:00");
        engine::SceneManager::Register("DailyGiftTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("DailyGiftTest");
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        auto* holder = scene->CreateObject("DailyGiftButton");
        gift = holder->AddComponent<TitleDailyGiftButton>();
        gift->button = holder->CreateChild("Button")->AddComponent<engine::UiElement>();
        gift->button->rect = {640, 760, 380, 140};
        gift->label = gift->button->gameObject()->AddComponent<Trevik::UI::UILabel>();
        gift->badge = gift->button->gameObject()->CreateChild("Badge")->AddComponent<engine::UiElement>();
        gift->onClaimed = [this] { ++reminders; };
        eng->Frame();
    }
    void TearDown() override {
        engine::Engine::ResetWorld();
        eng.reset();
        MissionTest::TearDown();
    }
    /// The largest scale the button reaches over the next `frames` frames.
    float PeakScale(int frames) {
        float peak = 0;
        for (int i = 0; i < frames; ++i) {
            eng->Frame();
            peak = std::max(peak, gift->button->scale.x);
        }
        return peak;
    }

    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    TitleDailyGiftButton* gift = nullptr;
    int reminders = 0;
};

TEST_F(DailyGiftButtonTest, EveryPressPopsAndOnlyAReadyGiftIsClaimed) {
    EXPECT_TRUE(gift->claimable);
    EXPECT_TRUE(gift->badge->gameObject()->activeSelf()) << "a ready gift has its badge";
    EXPECT_EQ(gift->label->key(), "UITitleScreen/DailyReward");

    const int32_t gems = Gems();
    gift->Pressed();
    EXPECT_GT(PeakScale(30), 1.1f);
    EXPECT_FLOAT_EQ(gift->button->scale.x, 1.0f) << "the pop ends where it began";
    EXPECT_EQ(Gems(), gems + 2);
    EXPECT_EQ(reminders, 1);
    EXPECT_FALSE(gift->badge->gameObject()->activeSelf());
    EXPECT_EQ(gift->label->key(), "DailyMissionBlock/Time");
    EXPECT_EQ(gift->label->arguments(), (std::vector<std::string>{"13", "59"}))
        << "until midnight, from a moment after 10:00";

    // Pressed again the same day: the same pop, nothing claimed, the time left still shown.
    SetClock("2025-03-05T22:30:00");
    gift->Pressed();
    EXPECT_GT(PeakScale(30), 1.1f);
    EXPECT_EQ(Gems(), gems + 2);
    EXPECT_EQ(reminders, 1);
    EXPECT_EQ(gift->label->arguments(), (std::vector<std::string>{"1", "30"}));

    // At midnight the next refresh shows the gift ready again.
    SetClock("2025-03-06T00:00:00");
    gift->Refresh();
    EXPECT_TRUE(gift->claimable);
    EXPECT_TRUE(gift->badge->gameObject()->activeSelf());
}

}  // namespace
