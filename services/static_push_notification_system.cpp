/*
 * Keeps scheduled notifications in a JSON file and schedules the daily reward's reminder there. A
 * claim cancels the earlier reminder, asks for permission and, when it is granted, sends the new
 * one. Each change reads the whole document, alters it and writes it back, so no copy of the list
 * is held between calls. The one handler object lives for the process and holds the permission
 * answer that SetPermission changes.
 */
#include "services/static_push_notification_system.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/logger.h"
#include "platform/json.h"
#include "platform/preferences.h"
#include "platform/service_trace.h"

namespace {

using engine::Json;

// SendNotification repeats this id as a literal in each entry, so the two have to change together.
const Json kChannel = {{"id", "channel_id"},
                       {"name", "Default Channel"},
                       {"description", "Generic notifications"},
                       {"importance", 4}};

class LocalFileNotificationHandler : public INotificationHandler {
public:
    bool granted = true;

    void Setup() override {
        engine::ServiceTrace::Call("notifications", "Setup", {{"channel", kChannel}});
        Json doc = Read();
        doc["channel"] = kChannel;
        Write(doc);
    }
    void SendNotification(const PushNotificationInfo& info) override {
        engine::ServiceTrace::Call("notifications", "SendNotification",
                                   {{"id", info.notificationID}, {"fireTime", info.FireTime}});
        // A denied send leaves the file as it is, including an older entry with the same id; the
        // trace above still records the attempt.
        if (!granted) {
            Logger::Log("Push Notification not shown: permission denied");
            return;
        }
        Json doc = Read();
        Json list = Json::array();
        // Rebuilds the list without entries of this id, so the new one takes their place and goes
        // last. With ids 1 and 2 stored and 1 sent again, the order becomes 2, 1.
        for (const Json& n : doc["notifications"])
            if (n.value("id", -1) != info.notificationID) list.push_back(n);
        list.push_back({{"id", info.notificationID},
                        {"title", info.Title},
                        {"text", info.Text},
                        {"fireTime", info.FireTime},
                        {"largeIcon", "icon_0"},
                        {"channel", "channel_id"}});
        doc["notifications"] = list;
        Write(doc);
        Logger::Log("Push Notification Sent");
    }
    void CancelNotification(int32_t id) override {
        engine::ServiceTrace::Call("notifications", "CancelNotification", {{"id", id}});
        Json doc = Read();
        Json list = Json::array();
        for (const Json& n : doc["notifications"])
            if (n.value("id", -1) != id) list.push_back(n);
        doc["notifications"] = list;
        Write(doc);
    }
    bool RequestPermission() override {
        engine::ServiceTrace::Callback("notifications", "RequestPermission", {{"granted", granted}});
        return granted;
    }

private:
    // Returns a document whose "notifications" is an array of objects with integer ids, whatever
    // the file holds, so the callers can compare ids without checking again. A missing file gives
    // the empty document silently, while one malformed entry discards the whole list.
    Json Read() {
        Json doc = {{"channel", nullptr}, {"notifications", Json::array()}};
        const std::string path = StaticPushNotificationSystem::FilePath();
        std::ifstream in(path, std::ios::binary);
        if (!in) return doc;
        std::stringstream text;
        text << in.rdbuf();
        const Json read = Json::parse(text.str(), nullptr, false);
        bool ok = read.is_object() && read.contains("notifications") && read["notifications"].is_array();
        if (ok)
            for (const Json& n : read["notifications"])
                ok = ok && n.is_object() && n.contains("id") && n["id"].is_number_integer();
        if (!ok) {
            Logger::LogError("Notifications " + path + " do not read: started afresh");
            return doc;
        }
        doc["channel"] = read.value("channel", Json());
        doc["notifications"] = read["notifications"];
        return doc;
    }
    void Write(const Json& doc) {
        const std::string path = StaticPushNotificationSystem::FilePath();
        // The new text goes to a neighbouring file that is renamed over the old one, so a failed
        // write leaves the previous document in place. The inner scope closes the stream before
        // the rename.
        const std::string tmp = path + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << doc.dump(2) << '\n';
            out.flush();
            if (!out) {
                Logger::LogError("Notifications " + path + " cannot be written");
                return;
            }
        }
        std::error_code ec;
        std::filesystem::rename(tmp, path, ec);
        if (ec) Logger::LogError("Notifications " + path + " cannot be written: " + ec.message());
    }
};

LocalFileNotificationHandler& Handler() {
    static LocalFileNotificationHandler h;
    return h;
}

}  // namespace

std::string ReminderTimeOn(const std::tm& day) {
    char text[80];
    // std::tm counts years from 1900 and months from 0: tm_year 125, tm_mon 0 and tm_mday 9 give
    // "2025-01-09T16:00:00". The time of day held in `day` is ignored.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:00:00", day.tm_year + 1900, day.tm_mon + 1,
                  day.tm_mday, StaticPushNotificationSystem::kReminderHour);
    return text;
}

INotificationHandler& StaticPushNotificationSystem::pushNotification() {
    return Handler();
}

void StaticPushNotificationSystem::SetPermission(bool granted) {
    Handler().granted = granted;
}

std::string StaticPushNotificationSystem::FilePath() {
    return (std::filesystem::path(engine::Preferences::DataDirectory()) / kFile).string();
}

void StaticPushNotificationSystem::DailyRewardClaimed(const std::tm& nextStreakTime, const std::string& title,
                                                      const std::string& body) {
    INotificationHandler& n = pushNotification();
    // Cancelled before permission is asked, so a denial also removes the reminder left by an
    // earlier claim.
    n.CancelNotification(kDailyRewardID);
    if (!n.RequestPermission()) {
        Logger::Log("Daily reward reminder: notifications are not allowed");
        return;
    }
    PushNotificationInfo info;
    info.notificationID = kDailyRewardID;
    info.Title = title;
    info.Text = body;
    info.FireTime = ReminderTimeOn(nextStreakTime);
    n.SendNotification(info);
}
