#pragma once
// --trace: JSON lines of every event raise, scene load/unload/activation and log line, each with
// the frame and the game time.
#include <fstream>
#include <string>

class TraceWriter {
public:
    bool Open(const std::string& path);
    void Write(const char* kind, const std::string& name, const char* level = nullptr);
    ~TraceWriter();

private:
    std::ofstream out_;
    int eventObserver_ = 0, logObserver_ = 0;
};
