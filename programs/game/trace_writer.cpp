#include "programs/game/trace_writer.h"

#include "foundation/game_event.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

bool TraceWriter::Open(const std::string& path) {
    out_.open(path, std::ios::trunc);
    if (!out_) return false;
    eventObserver_ = GameEvent::AddRaiseObserver([this](const std::string& n) { Write("event", n); });
    logObserver_ = engine::Log::AddObserver(
        [this](engine::LogLevel level, const std::string& m) { Write("log", m, engine::ToString(level)); });
    engine::SceneManager::AddObserver([this](const std::string& kind, const std::string& scene) {
        if (out_.is_open()) Write("scene", kind + " " + scene);
    });
    return true;
}

void TraceWriter::Write(const char* kind, const std::string& name, const char* level) {
    if (!out_.is_open()) return;
    engine::Json j;
    j["frame"] = engine::Time::frameCount();
    j["time"] = engine::Time::time();
    j["kind"] = kind;
    j["name"] = name;
    if (level) j["level"] = level;
    out_ << j.dump(-1, ' ', false, engine::Json::error_handler_t::replace) << '\n';
}

TraceWriter::~TraceWriter() {
    if (eventObserver_) GameEvent::RemoveRaiseObserver(eventObserver_);
    if (logObserver_) engine::Log::RemoveObserver(logObserver_);
    out_.close();
}
