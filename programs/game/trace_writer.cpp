/*
 * Writes what happens in the game as JSON lines, one object each. Open subscribes to the game's
 * events, log, views, analytics, texts, services, sounds, pet states and scenes, and each callback
 * passes its data to Write, which stamps it with frame and time. The first failure is kept in
 * error_ and stops further writing, so callers need not check each line but can ask Flush or
 * Close. Open must succeed before anything is recorded.
 */
#include "programs/game/trace_writer.h"

#include <cerrno>
#include <cstring>

#include "audio/sound_trace.h"
#include "foundation/analytics_events.h"
#include "foundation/game_event.h"
#include "localization/localized_text.h"
#include "pets/companion/animal_mimic_controller.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/service_trace.h"
#include "platform/time.h"
#include "ui/ui_view.h"

// The observers are added only once the file is open, so a failed Open leaves none behind. Their
// callbacks hold this, so the writer must stay where it is while it is subscribed.
bool TraceWriter::Open(const std::string& path) {
    path_ = path;
    out_ = std::fopen(path.c_str(), "w");
    if (!out_) {
        Fail("cannot open");
        return false;
    }
    eventObserver_ = GameEvent::AddRaiseObserver([this](const std::string& n, const std::string& argument) {
        if (argument.empty()) return Write("event", n);
        // An argument that is a JSON object ({"phase":1}) gives its members; any other is "arg".
        if (argument.front() == '{') {
            // Parsing without exceptions: text that merely starts with a brace, such as "{oops",
            // gives a value that is no object and falls through to be written whole as "arg".
            const engine::Json members = engine::Json::parse(argument, nullptr, false);
            if (members.is_object()) return Write("event", n, nullptr, &members);
        }
        const engine::Json extra = {{"arg", argument}};
        Write("event", n, nullptr, &extra);
    });
    logObserver_ = engine::Log::AddObserver([this](engine::LogLevel level, const std::string& m) {
        Write("log", m, engine::ToString(level));
        // Errors go to disk at once instead of at the end of the frame, which an abort might never
        // reach.
        if (level == engine::LogLevel::Error) Flush();
    });
    viewObserver_ =
        Trevik::UI::UIView::AddStateObserver([this](const Trevik::UI::UIView& view, const char* state) {
            const engine::Json extra = {{"state", state}};
            Write("view", view.viewName(), nullptr, &extra);
        });
    analyticsObserver_ =
        AnalyticsEvents::AddObserver([this](const std::string& name, const engine::Json& parameters) {
            const engine::Json extra = {{"parameters", parameters}};
            Write("analytics", name, nullptr, &extra);
        });
    // Every label's final text: shaped, line breaks expanded, as it is drawn.
    textObserver_ = LocalizedText::AddTextObserver([this](const std::string&, const std::string& text) {
        if (out_) Write("text", text);
    });
    serviceObserver_ = engine::ServiceTrace::AddObserver([this](const std::string& service,
                                                                const std::string& direction,
                                                                const std::string& name,
                                                                const engine::Json& arguments) {
        const engine::Json extra = {{"service", service}, {"direction", direction}, {"arguments", arguments}};
        Write("service", name, nullptr, &extra);
    });
    soundObserver_ = SoundTrace::AddObserver([this](const engine::Json& line) {
        Write("sound", line.value("name", std::string()), nullptr, &line);
    });
    stateObserver_ = AnimalMimicController::AddStateObserver([this](const std::string& pet, PetState state) {
        const engine::Json extra = {{"state", PetStateName(state)}};
        Write("state", pet, nullptr, &extra);
    });
    // A scene can be loaded more than once (the collection scene over the run, then over the
    // title): each line names which load of it it is.
    engine::SceneManager::AddObserver([this](const std::string& kind, const std::string& scene) {
        if (!out_) return;
        // A scene not seen before starts at 0, and only a load raises the count. Load, unload,
        // load therefore gives instances 1, 1, 2, so an unload carries the number of the latest
        // load.
        int& loads = sceneLoads_[scene];
        if (kind == "load") ++loads;
        const engine::Json extra = {{"instance", loads}};
        Write("scene", kind + " " + scene, nullptr, &extra);
    });
    return true;
}

// Keeps the first reason only, as later failures tend to follow from it. Reads errno, so it must
// be called right after the call that failed.
void TraceWriter::Fail(const char* what) {
    if (error_.empty()) error_ = std::string(what) + " " + path_ + ": " + std::strerror(errno);
}

void TraceWriter::Write(const char* kind, const std::string& name, const char* level,
                        const engine::Json* extra) {
    // After a failure nothing more is added, so the file does not go on past a gap.
    if (!out_ || !error_.empty()) return;
    engine::Json j;
    j["frame"] = engine::Time::frameCount();
    j["time"] = engine::Time::time();
    j["kind"] = kind;
    j["name"] = name;
    if (level) j["level"] = level;
    // Added last, so a member called "name" or "time" would replace the one set above.
    if (extra)
        for (const auto& [key, value] : extra->items()) j[key] = value;
    // Bytes that are not valid UTF-8 become the replacement character; the default handler would
    // throw in the middle of a frame.
    const std::string line = j.dump(-1, ' ', false, engine::Json::error_handler_t::replace) + '\n';
    if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) Fail("cannot write");
}

bool TraceWriter::Flush() {
    if (out_ && error_.empty() && std::fflush(out_) != 0) Fail("cannot write");
    return error_.empty();
}

// Flushes, unsubscribes and only then closes the file, so these callbacks cannot reach a closed
// one. The ids go back to 0 and out_ to null, which makes a second call, such as the destructor's,
// just return the result of the first.
bool TraceWriter::Close() {
    if (!out_) return error_.empty();
    Flush();
    if (eventObserver_) GameEvent::RemoveRaiseObserver(eventObserver_);
    if (logObserver_) engine::Log::RemoveObserver(logObserver_);
    if (viewObserver_) Trevik::UI::UIView::RemoveStateObserver(viewObserver_);
    if (analyticsObserver_) AnalyticsEvents::RemoveObserver(analyticsObserver_);
    if (textObserver_) LocalizedText::RemoveTextObserver(textObserver_);
    if (soundObserver_) SoundTrace::RemoveObserver(soundObserver_);
    if (serviceObserver_) engine::ServiceTrace::RemoveObserver(serviceObserver_);
    serviceObserver_ = 0;
    if (stateObserver_) AnimalMimicController::RemoveStateObserver(stateObserver_);
    eventObserver_ = logObserver_ = viewObserver_ = analyticsObserver_ = textObserver_ = soundObserver_ =
        stateObserver_ = 0;
    // Closing can fail even after a good flush, so it is checked too.
    if (std::fclose(out_) != 0) Fail("cannot close");
    out_ = nullptr;
    return error_.empty();
}

TraceWriter::~TraceWriter() {
    Close();
}
