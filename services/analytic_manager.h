#pragma once
// Analytics: every event the game raises (AnalyticsEvents) goes to three handlers, each of which
// translates it for one service: the engine's analytics, an attribution service and a social
// network's app events. Events are free-form (a name and parameters) or standard (a member of
// AnalyticsEventsName, raised under the member's name), and the handlers map the standard ones
// onto their service's standard calls.
//
// There are no services here: each handler appends what it would send as one JSON line to
// analytics.jsonl in the data folder (cut to its newest lines at start), exactly
// {"service","call","name","value","params"} with the service "engine", "attribution" or "social" ("app-open"
// for the first start's app-open event). Nothing that identifies the player, the device or the machine is
// written. A handler that fails is logged ("Analytics exception ...") and the others still hear the event.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/json.h"

namespace Trevik::Analytics {

enum class AnalyticsEventsName : int32_t {
    invalid = 0,
    screen_visit = 1,
    cutscene_start = 2,
    cutscene_skip = 3,
    game_start = 11,
    game_over = 12,
    level_start = 13,
    level_complete = 14,
    level_fail = 15,
    level_quit = 16,
    level_skip = 17,
    level_up = 18,
    first_interaction = 1000,
    tutorial_start = 1001,
    tutorial_step = 1002,
    tutorial_complete = 1003,
    tutorial_skip = 1004,
    push_notification_enable = 2000,
    push_notification_click = 2001,
    chat_msg_sent = 2002,
    achievement_unlocked = 2003,
    achievement_step = 2004,
    user_signup = 2005,
    social_share = 2006,
    social_accept = 2007,
    store_opened = 3000,
    store_premium_item_click = 3001,
    store_soft_item_click = 3002,
    iap_transaction = 3003,
    premium_item_acquired = 3004,
    soft_item_acquired = 3005,
    item_spent = 3006,
    ad_offer = 3007,
    ad_start = 3008,
    ad_complete = 3009,
    ad_skip = 3010,
    post_ad_action = 3011,
};

/// The member's name ("ad_offer"); "" for none.
const char* EventName(AnalyticsEventsName event);
/// The member of that name, or invalid.
AnalyticsEventsName EventFromName(const std::string& name);

/// What a handler sends: one line of analytics.jsonl.
struct AnalyticsCall {
    std::string service, call, name;
    engine::Json value;  // null when the call has none
    engine::Json params = engine::Json::object();
};

/// Where handlers' calls go (the file, or a test's list).
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const AnalyticsCall& call) = 0;
};

class IAnalyticHandler {
public:
    virtual ~IAnalyticHandler() = default;
    virtual void LogEventAsync(const std::string& eventName) = 0;
    virtual void LogEventWithParameters(const std::string& eventName, const engine::Json& parameters) = 0;
    virtual void LogEventWithParameters(AnalyticsEventsName eventName, const engine::Json& parameters) = 0;
};

/// The handlers in their order: engine, attribution, social.
std::vector<std::unique_ptr<IAnalyticHandler>> CreateHandlers(AnalyticsSink& sink);

class AnalyticManager {
public:
    AnalyticManager() = delete;
    static void LogEvent(const std::string& eventName);
    static void LogEventWithParameters(const std::string& eventName, const engine::Json& parameters);
    static void LogEventWithParameters(AnalyticsEventsName eventName, const engine::Json& parameters);

    /// Start-up: every event the game raises reaches the handlers from now on (a standard
    /// event's name raises the standard event).
    static void Connect();
    /// Tests: the game's events no longer reach the handlers.
    static void Disconnect();
    /// Start-up: the app-open event, once per installation; `appOpenedFirstTime` is the stored
    /// flag, set here (the caller saves it).
    static void FirstOpen(bool& appOpenedFirstTime);

    /// analytics.jsonl in the data folder.
    static std::string FilePath();
    /// What the file keeps: the newest whole lines within this many bytes (about a month of play).
    static constexpr std::uintmax_t kKeptBytes = 1u << 20;
    /// Start-up: a longer file is cut to its newest whole lines within `keptBytes`, so it stays
    /// bounded on the device. A file that cannot be read or rewritten is logged and left as it is.
    static void TrimFile(std::uintmax_t keptBytes = kKeptBytes);
    /// Tests: handlers writing to `sink` (nullptr: the file again), rebuilt on next use.
    static void SetSinkForTests(AnalyticsSink* sink);
    /// Tests: this handler list instead (the factory's again when empty).
    static void SetHandlersForTests(std::vector<std::unique_ptr<IAnalyticHandler>> handlers);
};

}  // namespace Trevik::Analytics
