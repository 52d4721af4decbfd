// A run played by the bot on the real track: pick-ups, power-ups and obstacles reach the
// session record, the currency store and the save store through the run scene's wiring.
#include <algorithm>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "app/run_assets.h"
#include "app_fixture.h"
#include "autoplay/autoplay_driver.h"
#include "economy/static_consumable_game_data.h"
#include "platform/time.h"

namespace {
class RunPlayTest : public AppTest {};

int Count(const std::vector<std::string>& events, const std::string& name) {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}
}  // namespace

TEST_F(RunPlayTest, BotRunCollectsCountsAndSavesWhatItPicksUp) {
    StaticConsumableGameData::ResetForTests();
    std::vector<std::string> events;
    RecordRaises(events);
    AutoplayDriver bot(250);
    eng->AddEventSource([&bot](int64_t f, std::vector<engine::InputEvent>& ev) { bot.Feed(f, ev); });
    GameProgram::Start();
    RunUntil([] { return engine::Time::time() >= 240.0; }, 60 * 400);

    // Each pick-up kind the track offered went through its event into the record.
    const GameSessionData* lastRun = RunAssets::Session().GameSession();
    ASSERT_NE(lastRun, nullptr);
    EXPECT_GT(Count(events, "OnTokenCollected"), 0);
    EXPECT_GT(Count(events, "LevelShown"), 0);
    EXPECT_GT(Count(events, "OnObstacleJumped") + Count(events, "OnObstacleSlid"), 0);
    // Power-ups that started also ended.
    for (const char* kind : {"magnet", "shield", "flying", "doubleToken"}) {
        const int started = Count(events, std::string("OnPowerUpStarted_") + kind);
        const int ended = Count(events, std::string("OnPowerUpEnded_") + kind);
        EXPECT_LE(ended, started) << kind;
        EXPECT_GE(ended + 1, started) << kind;  // at most the one still running
    }
    // Gems collected are in the balance and in the saved document.
    const int gems = Count(events, "OnGemCollected");
    const int balance = StaticConsumableGameData::localData().currentHardCurrency;
    EXPECT_EQ(balance, StaticConsumableGameData::startingHardCurrency + gems);
    if (gems > 0) {
        EXPECT_NE(SDM::ReadString(StaticConsumableGameData::comsumableKey).find(std::to_string(balance)),
                  std::string::npos);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}
