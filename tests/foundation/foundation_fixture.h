#pragma once
// Shared helpers of the foundation tests: captured log lines, a fresh temporary data directory,
// an in-memory or file-backed save store per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/save_data_manager.h"
#include "platform/log.h"
#include "platform/preferences.h"

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

/// Captures every log line while alive.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetConsole(false);
        id_ = engine::Log::AddObserver([this](engine::LogLevel l, const std::string& m) {
            lines.push_back({l, m});
        });
    }
    ~LogCapture() { engine::Log::RemoveObserver(id_); }
    int Count(const std::string& needle) const {
        int n = 0;
        for (auto& l : lines)
            if (l.text.find(needle) != std::string::npos) ++n;
        return n;
    }
    int CountLevel(engine::LogLevel level) const {
        int n = 0;
        for (auto& l : lines)
            if (l.level == level) ++n;
        return n;
    }
    std::vector<LogLine> lines;

private:
    int id_ = 0;
};

/// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("tw-foundation-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                    .string();
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const {
        return (std::filesystem::path(path_) / name).string();
    }
    /// File names in the folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string path_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/// The blob a first start stores .
inline const std::string kFirstRunBlob =
    R"([{"Key":"String","Value":"{}"},{"Key":"Int","Value":"{\"VersionControl\":0}"},)"
    R"({"Key":"Bool","Value":"{}"},{"Key":"Float","Value":"{}"}])";

/// A fresh in-memory save store for each test (unloaded: the first touch loads it).
class MemoryStoreTest : public ::testing::Test {
protected:
    using SDM = Trevik::SaveLoad::SaveDataManager;
    void SetUp() override { InstallStore(""); }
    void TearDown() override { SDM::ResetForTests(); }

    /// A new process start over `blob` (empty: nothing stored).
    void InstallStore(const std::string& blob) {
        auto handler = std::make_unique<Trevik::SaveLoad::MemorySaveDataHandler>();
        if (!blob.empty()) handler->slots[SDM::SlotKey] = blob;
        store = handler.get();
        SDM::SetHandlerForTests(std::move(handler));
    }
    std::string Stored() const {
        auto it = store->slots.find(SDM::SlotKey);
        return it == store->slots.end() ? std::string() : it->second;
    }

    LogCapture log;
    Trevik::SaveLoad::MemorySaveDataHandler* store = nullptr;
};

/// The real preference store in a fresh temporary data directory.
class FileStoreTest : public ::testing::Test {
protected:
    using SDM = Trevik::SaveLoad::SaveDataManager;
    void SetUp() override {
        engine::Preferences::SetDataDirectory(dir.path());
        engine::Preferences::ResetForTests();
        SDM::ResetForTests();  // a PreferencesSaveDataHandler at first use
    }
    void TearDown() override {
        engine::Preferences::SetWriteHookForTests(nullptr);
        SDM::ResetForTests();
        engine::Preferences::ResetForTests();
        engine::Preferences::SetDataDirectory("");
    }
    /// A new process start: both stores forget their memory and read the disk again.
    void Restart() {
        engine::Preferences::ResetForTests();
        SDM::ResetForTests();
    }
    std::string PrefsFile() const { return dir / "preferences.json"; }

    LogCapture log;
    TempDir dir;
};
