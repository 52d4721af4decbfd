// The scripted rewarded-video service: readiness a set real time after each load request, shows
// played on the stand-in's count-down panel with the script's outcomes in turn.
#include <cmath>

#include "platform/ad_service.h"
#include "platform/ads.h"
#include "platform/json.h"
#include "platform/service_trace.h"
#include "platform/time.h"

namespace engine {
namespace {

// Rewarded video without a real ad network: each call is traced, then answered from the script.
// Initialize queues a result that Update delivers, Load starts the readiness clock, and Show
// consumes the loaded video and reports the panel's events to the listener passed to it. A new
// video can be shown only after another Load.
class ScriptedAdService : public AdService {
public:
    AdScript script;
    AdServiceListener* listener = nullptr;
    // Set by Initialize and consumed by the next Update, so the listener is not called from inside
    // Initialize itself.
    bool initPending = false;
    bool initialised = false;
    bool loaded = false;
    // Real time of the last accepted Load; it has meaning only while loaded is true.
    double loadAt = 0;
    bool showing = false;
    // Counts accepted shows and may run past the end of the script's list; Show clamps it when
    // picking an outcome.
    size_t nextShow = 0;
    uint64_t showId = 0;

    // Drops the listener, the initialised flag and any loaded video along with the old script, so
    // Initialize has to run again before Load has an effect.
    void Reset(const AdScript& s) {
        *this = ScriptedAdService{};
        script = s;
    }

    void Initialize(const std::string& gameId, AdServiceListener* l) override {
        ServiceTrace::Call("ads", "Initialize", {{"gameId", gameId}});
        listener = l;
        initPending = true;
    }
    // Before initialisation the request is traced but otherwise ignored. Loading again restarts
    // the wait: with readyAfter 2, loads at 10 s and 11 s give a video at 13 s, not 12 s.
    void Load(const std::string& placement) override {
        ServiceTrace::Call("ads", "Load", {{"placement", placement}});
        if (!initialised) return;
        loaded = true;
        loadAt = Time::realtimeSinceStartup();
    }
    // The placement is ignored, so all placements share the one loaded video. An unset readyAfter
    // means it never becomes ready. The 1e-9 absorbs rounding in a clock that is summed frame by
    // frame.
    bool IsReady(const std::string&) const override {
        return initialised && loaded && !showing && script.readyAfter &&
               Time::realtimeSinceStartup() + 1e-9 >= loadAt + *script.readyAfter;
    }
    void Show(const std::string& placement, AdServiceListener* l) override;

    void Update() {
        if (!initPending) return;
        // Cleared before the callbacks, so a listener that calls Initialize again from one gets a
        // fresh result on the next Update.
        initPending = false;
        if (script.initOk) {
            // Set before the listener hears of it, so a Load made inside the callback is accepted.
            initialised = true;
            ServiceTrace::Callback("ads", "OnInitializationComplete");
            if (listener) listener->OnInitializationComplete();
        } else {
            ServiceTrace::Callback("ads", "OnInitializationFailed",
                                   {{"error", script.initError}, {"message", script.initMessage}});
            if (listener) listener->OnInitializationFailed(script.initError, script.initMessage);
        }
    }
};

ScriptedAdService& Service() {
    static ScriptedAdService s;
    return s;
}

void ScriptedAdService::Show(const std::string& placement, AdServiceListener* l) {
    // The last outcome repeats once the list runs out: failed, completed plays as failed,
    // completed, completed and so on. The outcome is only looked up here; a show refused below
    // does not use it up.
    const AdScript::Show outcome = script.shows.empty()
                                       ? AdScript::Show::Completed
                                       : script.shows[std::min(nextShow, script.shows.size() - 1)];
    ServiceTrace::Call("ads", "Show", {{"placement", placement}, {"scripted", AdShowName(outcome)}});
    if (!IsReady(placement)) {
        ServiceTrace::Callback("ads", "OnShowFailure", {{"placement", placement}, {"error", "NOT_READY"}});
        if (l) l->OnShowFailure(placement, "NOT_READY", "no video is loaded");
        return;
    }
    ++nextShow;
    loaded = false;
    showing = true;
    const uint64_t id = ++showId;
    StandInVideoOptions panel;
    // Hang has no panel outcome of its own: the panel plays to its finish and the event handler
    // below withholds the result.
    panel.outcome = outcome == AdScript::Show::Failed    ? StandInVideoOptions::Outcome::Fail
                    : outcome == AdScript::Show::Skipped ? StandInVideoOptions::Outcome::Skip
                                                         : StandInVideoOptions::Outcome::Finish;
    panel.length = script.showSeconds;
    ConfigureStandInVideos(panel);
    // A scripted failure is reported without a start, so listeners must not expect OnShowStart
    // before OnShowFailure.
    if (outcome != AdScript::Show::Failed) {
        ServiceTrace::Callback("ads", "OnShowStart", {{"placement", placement}});
        if (l) l->OnShowStart(placement);
    }
    // The listener is captured as a plain pointer and must outlive the show. The watched flag
    // lives in the closure, carrying the finish event over to the later close event.
    StandInRewardedVideos().ShowVideo(
        [this, l, placement, outcome, id, watched = false](AdEvent event, const std::string& error) mutable {
            if (id != showId) return;  // a show of a script since replaced
            if (event == AdEvent::AdEventFinish) watched = true;
            if (event == AdEvent::AdEventShowFail) {
                showing = false;
                ServiceTrace::Callback("ads", "OnShowFailure",
                                       {{"placement", placement}, {"error", "INTERNAL_ERROR"}});
                if (l) l->OnShowFailure(placement, "INTERNAL_ERROR", error);
                return;
            }
            // Only closing the panel ends a show; finishing merely sets watched. After a failure
            // showing is already false, so a close that follows is dropped.
            if (event != AdEvent::AdEventClose || !showing) return;
            showing = false;
            // A hung show never says how it ended.
            if (outcome == AdScript::Show::Hang) return;
            // Finish then close gives Completed; close alone gives Skipped.
            const AdShowCompletion state = watched ? AdShowCompletion::Completed : AdShowCompletion::Skipped;
            ServiceTrace::Callback("ads", "OnShowComplete",
                                   {{"placement", placement}, {"state", watched ? "COMPLETED" : "SKIPPED"}});
            if (l) l->OnShowComplete(placement, state);
        });
}

// Returns a reference to the pointer itself, so the same function serves to read and to replace
// it.
AdService*& Override() {
    static AdService* service = nullptr;
    return service;
}

// Accepts 0 to 86400 inclusive and leaves out untouched on failure, so a caller's default survives
// a bad value.
bool Seconds(const Json& v, double& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < 0 || d > 86400) return false;
    out = d;
    return true;
}

}  // namespace

const char* AdShowName(AdScript::Show show) {
    switch (show) {
        case AdScript::Show::Completed:
            return "completed";
        case AdScript::Show::Skipped:
            return "skipped";
        case AdScript::Show::Failed:
            return "failed";
        case AdScript::Show::Hang:
            return "hang";
    }
    return "completed";
}

// Returns an empty string on success, else a message naming the problem. Values gather in a local
// script, so out is unchanged on an error, and absent keys keep the defaults of AdScript.
std::string ParseAdScript(const std::string& text, AdScript& out) {
    // With exceptions turned off, malformed text yields a discarded value that the next line turns
    // into a message.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "expected a JSON object";
    AdScript s;
    if (j.contains("init")) {
        const Json& init = j["init"];
        if (init.is_string() && init.get<std::string>() == "ok") {
            s.initOk = true;
        } else if (init.is_object() && init.contains("error") && init["error"].is_string()) {
            s.initOk = false;
            s.initError = init["error"].get<std::string>();
            s.initMessage = init.value("message", std::string());
        } else {
            return "init: expected \"ok\" or {\"error\": E, \"message\": M}";
        }
    }
    if (j.contains("readyAfter")) {
        double d = 0;
        if (j["readyAfter"].is_null())
            s.readyAfter.reset();
        else if (Seconds(j["readyAfter"], d))
            s.readyAfter = d;
        else
            return "readyAfter: expected seconds (0 to 86400) or null";
    }
    if (j.contains("shows")) {
        if (!j["shows"].is_array() || j["shows"].empty()) return "shows: expected a list of outcomes";
        // The given list replaces any default outcomes instead of extending them.
        s.shows.clear();
        for (const Json& v : j["shows"]) {
            const std::string name = v.is_string() ? v.get<std::string>() : "";
            if (name == "completed")
                s.shows.push_back(AdScript::Show::Completed);
            else if (name == "skipped")
                s.shows.push_back(AdScript::Show::Skipped);
            else if (name == "failed")
                s.shows.push_back(AdScript::Show::Failed);
            else if (name == "hang")
                s.shows.push_back(AdScript::Show::Hang);
            else
                return "shows: expected completed, skipped, failed or hang, not " + v.dump();
        }
    }
    // Unlike readyAfter, zero is refused here. Seconds writes straight into the local script,
    // which is thrown away if the check fails.
    if (j.contains("showSeconds") && (!Seconds(j["showSeconds"], s.showSeconds) || s.showSeconds <= 0))
        return "showSeconds: expected seconds above 0 (up to 86400)";
    out = s;
    return "";
}

AdService& RewardedAdService() {
    return Override() ? *Override() : Service();
}

// Null brings the scripted service back. Ownership stays with the caller, who must keep the
// service alive while it is set.
void SetRewardedAdServiceForTests(AdService* service) {
    Override() = service;
}

void SetAdScript(const AdScript& script) {
    Service().Reset(script);
}

// Refers to the shared service's own script, so a later SetAdScript changes what the reference
// shows.
const AdScript& CurrentAdScript() {
    return Service().script;
}

// Drives the scripted service even while an override is set; without this call a queued
// initialisation result is not delivered.
void UpdateAdService() {
    Service().Update();
}

}  // namespace engine
