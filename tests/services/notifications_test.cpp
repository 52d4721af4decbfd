// The daily reward's reminder in the notification stand-in's file: when it fires, that a new one
// replaces the old, that without permission nothing is scheduled, and that a spoilt file mends.
#include <gtest/gtest.h>

#include "platform/json.h"
#include "services/static_push_notification_system.h"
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
