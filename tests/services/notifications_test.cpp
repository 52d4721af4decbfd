// The daily reward's reminder in the notification stand-in's file: when it fires, that a new one
// replaces the old, that without permission nothing is scheduled, and that a spoilt file mends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/json.h"
#include "platform/time.h"
#include "services/static_push_notification_system.h"
#include "services/wall_clock.h"
#include "support/save_store_fixture.h"

namespace {
using engine::Json;
using N = StaticPushNotificationSystem;

std::tm Day(int year, int month, int day, int hour = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    return t;
}

class NotificationsTest : public ::testing::Test {
protected:
    void TearDown() override { N::SetPermission(true); }
    Json File() { return Json::parse(ReadFile(N::FilePath())); }
    TempPreferences prefs;
};

TEST_F(NotificationsTest, TheReminderFiresAtFourOClockOfTheDayTheRewardIsReadyAndReplacesTheLastOne) {
    N::pushNotification().Setup();
    // Claimed at 09:00: the next reward is ready at midnight, the reminder at 16:00 that day,
    // also on the night the clocks change.
    N::DailyRewardClaimed(Day(2026, 3, 29), "Title", "Body");
    N::DailyRewardClaimed(Day(2026, 10, 25), "Your gift is ready", "Come and play");
    const Json doc = File();
    EXPECT_EQ(doc["channel"], Json::parse(R"({"id":"channel_id","name":"Default Channel",)"
                                          R"("description":"Generic notifications","importance":4})"));
    ASSERT_EQ(doc["notifications"].size(), 1u) << doc.dump();
    EXPECT_EQ(doc["notifications"][0],
              Json::parse(R"({"id":1,"title":"Your gift is ready","text":"Come and play",)"
                          R"("fireTime":"2026-10-25T16:00:00","largeIcon":"icon_0",)"
                          R"("channel":"channel_id"})"));
    EXPECT_EQ(ReminderTimeOn(Day(2026, 12, 31, 23)), "2026-12-31T16:00:00");
}

TEST_F(NotificationsTest, WithoutPermissionTheReminderIsDroppedAndTheOldOneCancelled) {
    N::DailyRewardClaimed(Day(2026, 5, 2), "T", "B");
    N::SetPermission(false);
    N::DailyRewardClaimed(Day(2026, 5, 3), "T", "B");
    EXPECT_TRUE(File()["notifications"].empty());
}

TEST_F(NotificationsTest, ASpoiltFileIsStartedAfresh) {
    for (const char* text : {"{broken", R"({"notifications": [{"title": "no id"}]})", "[]"}) {
        WriteFile(N::FilePath(), text);
        N::DailyRewardClaimed(Day(2026, 5, 2), "T", "B");
        EXPECT_EQ(File()["notifications"].size(), 1u) << text;
    }
}

}  // namespace

TEST(ReminderClockTest, TheNextRewardComesAtTheComingLocalMidnightAcrossAClockChange) {
    // Berlin's clocks go forward on 29 March and back on 25 October 2026: a reminder at midnight
    // plus 16 hours would say 17:00 or 15:00 local time on those days.
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    struct Case {
        std::tm now;
        const char* reminder;
    };
    for (const Case& c : {Case{Day(2026, 3, 28, 9), "2026-03-29T16:00:00"},
                          Case{Day(2026, 10, 24, 23), "2026-10-25T16:00:00"},
                          Case{Day(2026, 12, 31, 9), "2027-01-01T16:00:00"}}) {
        std::tm local = c.now;
        local.tm_isdst = -1;
        engine::Time::setWallClock(static_cast<double>(std::mktime(&local)));
        const std::tm midnight = services_clock::NextLocalMidnight();
        EXPECT_EQ(midnight.tm_hour, 0);
        EXPECT_EQ(ReminderTimeOn(midnight), c.reminder);
    }
    engine::Time::Reset();
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
