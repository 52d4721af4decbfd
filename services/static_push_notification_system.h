#pragma once
// Local notifications: the daily reward's reminder. The platform's notification service is a
// local stand-in that keeps the channel and every scheduled notification in notifications.json
// beside the store:
//
//   { "channel": {"id": "channel_id", "name": "Default Channel", "description": "Generic
//                 notifications", "importance": 4},
//     "notifications": [ {"id", "title", "text", "fireTime", "largeIcon": "icon_0",
//                         "channel": "channel_id"} ] }
//
// A notification sent again with the same id replaces the older one. Without permission
// (--notification-permission denied) nothing is scheduled: the platform drops it. A file that
// does not read is logged and started afresh.
#include <cstdint>
#include <ctime>
#include <string>

struct PushNotificationInfo {
    int32_t notificationID = 0;
    std::string Title = "SomeTitle";
    std::string Text = "SomeText";
    /// Local date and time, "YYYY-MM-DDTHH:MM:SS".
    std::string FireTime;
};

class INotificationHandler {
public:
    virtual ~INotificationHandler() = default;
    virtual void Setup() = 0;
    virtual void SendNotification(const PushNotificationInfo& info) = 0;
    virtual void CancelNotification(int32_t id) = 0;
    /// Whether notifications may be shown (asked once; the answer is the platform's).
    virtual bool RequestPermission() = 0;
};

class StaticPushNotificationSystem {
public:
    StaticPushNotificationSystem() = delete;
    static constexpr int32_t kDailyRewardID = 1;
    static constexpr int32_t kCalendarID = 2;  // kept for the calendar; nothing sends it yet
    static constexpr const char* kFile = "notifications.json";
    /// How long after its claim the daily reward's reminder comes: 16:00 of the day it is ready.
    static constexpr int kReminderHour = 16;

    static INotificationHandler& pushNotification();
    /// What the platform answers when asked for permission.
    static void SetPermission(bool granted);
    static std::string FilePath();

    /// The daily reward was claimed: the reminder that the next one is ready replaces any
    /// other, at 16:00 local time of the day `nextStreakTime` falls on (that day's 16:00 also
    /// across a clock change).
    static void DailyRewardClaimed(const std::tm& nextStreakTime, const std::string& title,
                                   const std::string& body);
};

/// "YYYY-MM-DDT16:00:00" of the date `day` falls on.
std::string ReminderTimeOn(const std::tm& day);
