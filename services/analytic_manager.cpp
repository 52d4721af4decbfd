/*
 * Turns game events into calls for three services and, unless a test sink is set, appends each
 * call as a JSON line to a local file. Once Connect has run, an observer looks up each event's
 * name: a name in the table reaches the handlers as an enum value, another as plain text. Each
 * handler decides which standard events it passes on and which parameters they need, then sends a
 * record to the sink they share. One static state holds the sink, the handlers and the observer;
 * handlers keep a reference to their sink, so changing it discards them.
 */
#include "services/analytic_manager.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "foundation/analytics_events.h"
#include "foundation/logger.h"
#include "platform/preferences.h"

namespace Trevik::Analytics {
namespace {

using engine::Json;
using E = AnalyticsEventsName;

// Read in both directions, by EventName and EventFromName. An enum value with no row here has an
// empty name, and its text is treated as a custom event.
constexpr std::pair<E, const char*> kNames[] = {
    {E::invalid, "invalid"},
    {E::screen_visit, "screen_visit"},
    {E::cutscene_start, "cutscene_start"},
    {E::cutscene_skip, "cutscene_skip"},
    {E::game_start, "game_start"},
    {E::game_over, "game_over"},
    {E::level_start, "level_start"},
    {E::level_complete, "level_complete"},
    {E::level_fail, "level_fail"},
    {E::level_quit, "level_quit"},
    {E::level_skip, "level_skip"},
    {E::level_up, "level_up"},
    {E::first_interaction, "first_interaction"},
    {E::tutorial_start, "tutorial_start"},
    {E::tutorial_step, "tutorial_step"},
    {E::tutorial_complete, "tutorial_complete"},
    {E::tutorial_skip, "tutorial_skip"},
    {E::push_notification_enable, "push_notification_enable"},
    {E::push_notification_click, "push_notification_click"},
    {E::chat_msg_sent, "chat_msg_sent"},
    {E::achievement_unlocked, "achievement_unlocked"},
    {E::achievement_step, "achievement_step"},
    {E::user_signup, "user_signup"},
    {E::social_share, "social_share"},
    {E::social_accept, "social_accept"},
    {E::store_opened, "store_opened"},
    {E::store_premium_item_click, "store_premium_item_click"},
    {E::store_soft_item_click, "store_soft_item_click"},
    {E::iap_transaction, "iap_transaction"},
    {E::premium_item_acquired, "premium_item_acquired"},
    {E::soft_item_acquired, "soft_item_acquired"},
    {E::item_spent, "item_spent"},
    {E::ad_offer, "ad_offer"},
    {E::ad_start, "ad_start"},
    {E::ad_complete, "ad_complete"},
    {E::ad_skip, "ad_skip"},
    {E::post_ad_action, "post_ad_action"},
};

// A parameter's text form: a text as it is, a number or a flag as written.
std::string Text(const Json& v) {
    // Dumping a string would add quotes, so strings are returned directly: "home" stays home,
    // while 5 becomes "5" and true becomes "true".
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// Only presence is checked: a key whose value is null counts as there. Anything but an object
// fails.
bool HasAll(const Json& p, std::initializer_list<const char*> keys) {
    if (!p.is_object()) return false;
    for (const char* k : keys)
        if (!p.contains(k)) return false;
    return true;
}

// Null, an array or a plain value becomes an empty object, so the handlers can look up keys
// without testing the type again.
Json Object(const Json& p) {
    return p.is_object() ? p : Json::object();
}

// Events given by text go out as CustomEvent without a filter. Standard events go through the
// switch, where a missing required parameter drops the event without a log line.
class EngineHandler : public IAnalyticHandler {
public:
    explicit EngineHandler(AnalyticsSink& sink) : sink_(sink) {}
    void LogEventAsync(const std::string& name) override {
        Send("CustomEvent", name, nullptr, Json::object());
    }
    void LogEventWithParameters(const std::string& name, const Json& p) override {
        Send("CustomEvent", name, nullptr, Object(p));
    }
    void LogEventWithParameters(E event, const Json& p) override {
        const Json params = Object(p);
        // The lookup throws on a missing key, so each use stands behind a HasAll that names that
        // key.
        auto key = [&](const char* k) { return Text(params.at(k)); };
        switch (event) {
            case E::screen_visit:
                if (HasAll(params, {"screenName"}))
                    Send("ScreenVisit", key("screenName"), nullptr, Json::object());
                return;
            case E::game_start:
                Send("GameStart", "game_start", nullptr, params);
                return;
            case E::game_over:
                if (HasAll(params, {"name"})) Send("GameOver", key("name"), nullptr, params);
                return;
            case E::first_interaction:
                Send("FirstInteraction", "first_interaction", nullptr, Json::object());
                return;
            case E::tutorial_start:
            case E::tutorial_complete:
                if (HasAll(params, {"tutorialId"}))
                    Send(event == E::tutorial_start ? "TutorialStart" : "TutorialComplete", key("tutorialId"),
                         nullptr, params);
                return;
            case E::achievement_unlocked:
                if (HasAll(params, {"achievementId"}))
                    Send("AchievementUnlocked", key("achievementId"), nullptr, Json::object());
                return;
            case E::achievement_step:
                // One event is one step, hence the value 1. Only the achievement's id is passed
                // on.
                if (HasAll(params, {"achievementId"}))
                    Send("AchievementStep", key("achievementId"), 1, Json::object());
                return;
            case E::store_opened:
                Send("StoreOpened", "premium", nullptr, Json::object());
                return;
            case E::store_premium_item_click:
            case E::store_soft_item_click:
                if (HasAll(params, {"itemId"}))
                    Send("StoreItemClick", key("itemId"), nullptr,
                         {{"storeType", event == E::store_premium_item_click ? "premium" : "soft"}});
                return;
            case E::soft_item_acquired:
            case E::item_spent:
                if (HasAll(params, {"transactionContext", "amount", "itemId"}))
                    Send(event == E::item_spent ? "ItemSpent" : "ItemAcquired", key("itemId"), 1,
                         {{"currencyType", "soft"}, {"transactionContext", key("transactionContext")}});
                return;
            case E::ad_offer:
            case E::ad_start:
            case E::ad_complete:
                if (HasAll(params, {"placementId"})) {
                    // A copy is changed because params is const. The two fields are set last, so
                    // they replace any values the caller gave under those names.
                    Json out = params;
                    out["adType"] = "rewarded";
                    out["network"] = "local";
                    Send(event == E::ad_offer   ? "AdOffer"
                         : event == E::ad_start ? "AdStart"
                                                : "AdComplete",
                         key("placementId"), nullptr, out);
                }
                return;
            default:
                return;  // no row: not sent
        }
    }

private:
    void Send(const char* call, const std::string& name, Json value, Json params) {
        sink_.Send({"engine", call, name, std::move(value), std::move(params)});
    }
    AnalyticsSink& sink_;
};

// Events given by text pass with whatever parameters they have, and standard ones pass only if the
// switch lists them. All of them leave through Send, which turns each value into text.
class AttributionHandler : public IAnalyticHandler {
public:
    explicit AttributionHandler(AnalyticsSink& sink) : sink_(sink) {}
    void LogEventAsync(const std::string& name) override { Send(name, Json::object()); }
    void LogEventWithParameters(const std::string& name, const Json& p) override { Send(name, p); }
    void LogEventWithParameters(E event, const Json& p) override {
        const Json params = Object(p);
        switch (event) {
            case E::screen_visit:
                if (HasAll(params, {"screenName"})) Send(EventName(event), params);
                return;
            case E::game_start:
            case E::game_over:
                if (HasAll(params, {"name"})) Send(EventName(event), params);
                return;
            case E::soft_item_acquired:
                Send(EventName(event), params);
                return;
            // The one event sent under a name other than its own in the table.
            case E::item_spent:
                Send("af_spent_credits", params);
                return;
            case E::ad_offer:
            case E::ad_start:
            case E::ad_complete:
                if (HasAll(params, {"placementId"})) Send(EventName(event), params);
                return;
            default:
                return;
        }
    }

private:
    // The attribution service takes texts only.
    void Send(const std::string& name, const Json& p) {
        Json texts = Json::object();
        const Json params = Object(p);  // held: the loop walks it
        // For example, {"amount": 5, "first": true} goes out as {"amount": "5", "first": "true"};
        // a nested object becomes its JSON text.
        for (const auto& [k, v] : params.items()) texts[k] = Text(v);
        sink_.Send({"attribution", "TrackEvent", name, nullptr, texts});
    }
    AnalyticsSink& sink_;
};

// Text events pass freely, as in the other handlers. Of the standard ones only item_spent carries
// a value; the rest send null there.
class SocialHandler : public IAnalyticHandler {
public:
    explicit SocialHandler(AnalyticsSink& sink) : sink_(sink) {}
    void LogEventAsync(const std::string& name) override { Send(name, nullptr, Json::object()); }
    void LogEventWithParameters(const std::string& name, const Json& p) override {
        Send(name, nullptr, Object(p));
    }
    // Only the standard events listed here reach the social network.
    void LogEventWithParameters(E event, const Json& p) override {
        const Json params = Object(p);
        switch (event) {
            case E::screen_visit:
                if (HasAll(params, {"screenName"})) Send(EventName(event), nullptr, params);
                return;
            case E::game_over:
                if (HasAll(params, {"name"})) Send(EventName(event), nullptr, params);
                return;
            case E::game_start:
                Send(EventName(event), nullptr, params);
                return;
            case E::soft_item_acquired:
                if (HasAll(params, {"transactionContext", "amount", "itemId"}))
                    Send(EventName(event), nullptr, params);
                return;
            case E::ad_offer:
            case E::ad_start:
            case E::ad_complete:
                if (HasAll(params, {"placementId"})) Send(EventName(event), nullptr, params);
                return;
            case E::item_spent: {
                // The amount is the event's value: a number, or a text that is one.
                if (!HasAll(params, {"amount"})) return;
                // Indexing a const JSON object needs the key to exist, which the HasAll check
                // above ensures.
                const Json& a = params["amount"];
                double amount = 0;
                if (a.is_number()) {
                    amount = a.get<double>();
                } else if (a.is_string()) {
                    amount = std::stod(a.get<std::string>());  // throws on a text that is no number
                } else {
                    return;
                }
                // The text forms "inf" and "nan" parse as numbers, but JSON cannot write them, so
                // such an event is dropped.
                if (!std::isfinite(amount)) return;
                Send(EventName(event), amount, params);
                return;
            }
            default:
                return;
        }
    }

private:
    void Send(const std::string& name, Json value, Json params) {
        sink_.Send({"social", "LogAppEvent", name, std::move(value), std::move(params)});
    }
    AnalyticsSink& sink_;
};

// The file is opened and closed for each call. No handle stays open between calls, so TrimFile can
// replace the file and the next event goes to the new one.
class FileSink : public AnalyticsSink {
public:
    void Send(const AnalyticsCall& c) override {
        const Json line = {{"service", c.service},
                           {"call", c.call},
                           {"name", c.name},
                           {"value", c.value},
                           {"params", c.params}};
        // Compact output escapes line breaks inside strings, so one call is one line. Invalid
        // UTF-8 is replaced, where the default handling would throw and lose the event.
        const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
        const std::string path = AnalyticManager::FilePath();
        std::FILE* out = std::fopen(path.c_str(), "ab");
        // If the file did not open, ok is false and nothing is written.
        const bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        // Closing flushes the buffer, so a full disk may show only here. Testing ok as well keeps
        // a failed write from being reported by both lines.
        if (out && std::fclose(out) != 0 && ok) return Fail(path);
        if (!ok) Fail(path);
    }

private:
    // Logs the first failure only, so a lasting fault does not fill the log. Later events still
    // try to write.
    void Fail(const std::string& path) {
        if (!told_) Logger::LogError("Analytics: cannot write " + path + "; events are not kept");
        told_ = true;
    }
    bool told_ = false;
};

// A null sink means the file, and an observer of 0 means not connected. The sink pointer is
// borrowed. The file is declared before the handlers, so it is destroyed after them and their
// references stay valid.
struct State {
    FileSink file;
    AnalyticsSink* sink = nullptr;
    std::vector<std::unique_ptr<IAnalyticHandler>> handlers;
    int observer = 0;
};

State& S() {
    // Built on first use, so it does not depend on the order in which static objects start.
    static State s;
    return s;
}

AnalyticsSink& Sink() {
    return S().sink ? *S().sink : S().file;
}

std::vector<std::unique_ptr<IAnalyticHandler>>& Handlers() {
    // The handlers are made at the first event and bound to the sink of that moment. An empty list
    // counts as not made yet, so the standard three are created again.
    if (S().handlers.empty()) S().handlers = CreateHandlers(Sink());
    return S().handlers;
}

// Every handler hears the event even when one before it fails.
template <class Call>
void ForEach(Call&& call) {
    for (auto& h : Handlers()) {
        // The try is inside the loop so that one failure ends only that handler's turn. An amount
        // that is no number, for instance, throws in the social handler and is logged here.
        try {
            call(*h);
        } catch (const std::exception& e) {
            Logger::LogError(std::string("Analytics exception ") + e.what());
        } catch (...) {
            Logger::LogError("Analytics exception (unknown)");
        }
    }
}

}  // namespace

// The invalid value gives an empty text although its row holds a word, the same answer as for a
// value with no row.
const char* EventName(AnalyticsEventsName event) {
    for (const auto& [e, name] : kNames)
        if (e == event) return event == E::invalid ? "" : name;
    return "";
}

// The match is exact, including case. The text "invalid" gives the same result as an unknown name.
AnalyticsEventsName EventFromName(const std::string& name) {
    for (const auto& [e, n] : kNames)
        if (name == n) return e;
    return E::invalid;
}

// The order here is the order in which each event reaches the services, and so the order of its
// lines in the file. The sink must outlive the returned handlers.
std::vector<std::unique_ptr<IAnalyticHandler>> CreateHandlers(AnalyticsSink& sink) {
    std::vector<std::unique_ptr<IAnalyticHandler>> list;
    list.push_back(std::make_unique<EngineHandler>(sink));
    list.push_back(std::make_unique<AttributionHandler>(sink));
    list.push_back(std::make_unique<SocialHandler>(sink));
    return list;
}

void AnalyticManager::LogEvent(const std::string& eventName) {
    ForEach([&](IAnalyticHandler& h) { h.LogEventAsync(eventName); });
}

// The text is not looked up in the table: "game_start" passed here goes to the engine service as a
// CustomEvent, while the enum value goes as GameStart.
void AnalyticManager::LogEventWithParameters(const std::string& eventName, const Json& parameters) {
    ForEach([&](IAnalyticHandler& h) { h.LogEventWithParameters(eventName, parameters); });
}

void AnalyticManager::LogEventWithParameters(AnalyticsEventsName eventName, const Json& parameters) {
    ForEach([&](IAnalyticHandler& h) { h.LogEventWithParameters(eventName, parameters); });
}

void AnalyticManager::Connect() {
    // A second call does nothing; a second observer would record each event twice.
    if (S().observer) return;
    S().observer = AnalyticsEvents::AddObserver([](const std::string& name, const Json& parameters) {
        // "level_start" is in the table, so it goes as an enum value, and since no handler lists
        // it nothing is sent. A name not in the table goes out as text, with its parameters only
        // if they are a non-empty object.
        const AnalyticsEventsName standard = EventFromName(name);
        if (standard != E::invalid)
            LogEventWithParameters(standard, parameters);
        else if (!parameters.is_object() || parameters.empty())
            LogEvent(name);
        else
            LogEventWithParameters(name, parameters);
    });
}

// Does no harm when not connected. Clearing the id lets a later Connect register again.
void AnalyticManager::Disconnect() {
    if (S().observer) AnalyticsEvents::RemoveObserver(S().observer);
    S().observer = 0;
}

// The flag belongs to the caller, who must store it for the event to stay a single one across
// launches. It is set before the send, and an exception from the sink is not caught here as it
// would be in ForEach.
void AnalyticManager::FirstOpen(bool& appOpenedFirstTime) {
    if (appOpenedFirstTime) return;
    appOpenedFirstTime = true;
    // Straight to the mobile analytics service, not through the handlers.
    Sink().Send({"app-open", "AppOpen", "app_open", nullptr, Json::object()});
}

std::string AnalyticManager::FilePath() {
    return (std::filesystem::path(engine::Preferences::DataDirectory()) / "analytics.jsonl").string();
}

// Keeps the newest whole lines that fit in keptBytes. With 1000 bytes and 300 to keep, it reads
// 301 from offset 699: if byte 699 ends a line, all 300 after it stay; otherwise the partial first
// line goes too.
void AnalyticManager::TrimFile(std::uintmax_t keptBytes) {
    const std::string path = FilePath();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A file that does not exist sets the error code, and there is nothing to trim. Past this test
    // size is at least keptBytes + 1, so the subtraction below cannot wrap around.
    if (ec || size <= keptBytes) return;
    // One byte more than is kept: a cut just after a line's end keeps the line that follows whole.
    const std::uintmax_t from = size - keptBytes - 1;
    std::string tail(static_cast<size_t>(keptBytes + 1), '\0');
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    if (in.gcount() != static_cast<std::streamsize>(tail.size())) {
        Logger::LogError("Analytics: cannot read " + path + " to trim it; it is left as it is");
        return;
    }
    // The first line is cut in the middle (or is the byte before the kept lines): it goes.
    const size_t firstEnd = tail.find('\n');
    // With no line end in the part read, a single line is longer than the limit; everything goes
    // and the file ends up empty.
    tail.erase(0, firstEnd == std::string::npos ? tail.size() : firstEnd + 1);
    // The kept lines are written beside the original and then renamed over it, so a failed write
    // leaves the old file whole. The inner block closes the output before the rename.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
        out.flush();
        // The flush before this test brings out write errors that buffering would otherwise hide
        // until after the rename.
        if (!out) {
            std::filesystem::remove(tmp, ec);
            Logger::LogError("Analytics: cannot trim " + path + "; it is left as it is");
            return;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        Logger::LogError("Analytics: cannot trim " + path + "; it is left as it is");
    }
}

// Null returns to the file. The handlers are cleared because they refer to the old sink; the next
// event makes new ones. The sink is borrowed and must live until it is replaced.
void AnalyticManager::SetSinkForTests(AnalyticsSink* sink) {
    S().sink = sink;
    S().handlers.clear();
}

// Takes ownership of the handlers. Call it after SetSinkForTests, which would clear them.
void AnalyticManager::SetHandlersForTests(std::vector<std::unique_ptr<IAnalyticHandler>> handlers) {
    S().handlers = std::move(handlers);
}

}  // namespace Trevik::Analytics
