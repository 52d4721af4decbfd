#pragma once
// --trace: JSON lines of every event raise, scene load/unload/activation (with the "instance", which
// load of that scene it is), log line, view starting to open or close ("view" with its "state"),
// analytics event ("analytics" with its "parameters"), label text ("text", the final text a label
// shows), sound played, stopped or turned up or down ("sound", with its "action", "source",
// "clip", "volume" and "pitch") and pet state change ("state", named "companion" or "stage", with its
// "state"), each with the frame and the game time. Flushed at the end of every frame and after every error
// line, so that what led up to an abort is on disk. Every write, flush and the close are checked: a trace
// that could not be written whole is reported, and the game exits 1. A raise that carries an argument (the
// world a world change enters) adds it as "arg"; one whose argument is a JSON object adds its members.
#include <cstdio>
#include <map>
#include <string>

#include "platform/json.h"

class TraceWriter {
public:
    bool Open(const std::string& path);
    /// `extra` members are added to the line.
    void Write(const char* kind, const std::string& name, const char* level = nullptr,
               const engine::Json* extra = nullptr);
    /// Pushes the lines written so far to the file; false once anything failed.
    bool Flush();
    /// Flushes and closes; false when any line, flush or the close failed.
    bool Close();
    /// Why the trace failed ("" while it is fine).
    const std::string& error() const { return error_; }
    ~TraceWriter();

private:
    void Fail(const char* what);
    std::FILE* out_ = nullptr;
    std::string path_, error_;
    std::map<std::string, int> sceneLoads_;
    int eventObserver_ = 0, logObserver_ = 0, viewObserver_ = 0, analyticsObserver_ = 0, textObserver_ = 0,
        soundObserver_ = 0, stateObserver_ = 0, serviceObserver_ = 0;
};
