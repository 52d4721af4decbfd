#pragma once
// The one save-store fixture. Every test that touches a store gets a fresh temporary data folder
// (no test reads or writes the saved game of whoever runs the tests) and a fresh process: all
// process-wide stores are put back with one reset before and after. Also the helpers such tests
// share: captured log lines, file reading and writing, the first-run blob, documents put in or read
// from the blob, and remote configuration values for the player's progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/process_reset.h"
#include "foundation/save_data_manager.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "services/static_remote_config_manager.h"
#include "support/log_capture.h"

/// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path_ = (std::filesystem::temp_directory_path() /
                 ("tw-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                    .string();
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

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
    /// The names that start with `prefix`, sorted.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& f : Files())
            if (f.rfind(prefix, 0) == 0) out.push_back(f);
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

/// The blob a first start stores.
inline const std::string kFirstRunBlob =
    R"([{"Key":"String","Value":"{}"},{"Key":"Int","Value":"{\"VersionControl\":0}"},)"
    R"({"Key":"Bool","Value":"{}"},{"Key":"Float","Value":"{}"}])";

/// The preference store in a fresh temporary folder for as long as it lives, with every
/// process-wide store reset when it comes and when it goes. Declare it first among a fixture's
/// members, so that it is in place before SetUp and gone after TearDown.
class TempPreferences {
public:
    TempPreferences() {
        engine::Preferences::SetDataDirectory(dir_.path());
        Trevik::ResetProcessForTests();
    }
    ~TempPreferences() {
        Trevik::ResetProcessForTests();
        engine::Preferences::SetDataDirectory("");
    }
    TempPreferences(const TempPreferences&) = delete;
    TempPreferences& operator=(const TempPreferences&) = delete;
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
};

/// A fresh in-memory save store for each test (unloaded: the first touch loads it).
class MemoryStoreTest : public ::testing::Test {
    TempPreferences prefs_;

protected:
    using SDM = Trevik::SaveLoad::SaveDataManager;
    void SetUp() override { InstallStore(""); }
    void TearDown() override { Trevik::ResetProcessForTests(); }

    /// A new process start over `blob` (empty: nothing stored): every store forgets its memory.
    void InstallStore(const std::string& blob) {
        Trevik::ResetProcessForTests();
        auto handler = std::make_unique<Trevik::SaveLoad::MemorySaveDataHandler>();
        if (!blob.empty()) handler->slots[SDM::SlotKey] = blob;
        store = handler.get();
        SDM::SetHandlerForTests(std::move(handler));
        AfterProcessStart();
    }
    /// Stores everything, then starts the process again over the stored blob.
    void Restart() { InstallStore(SDM::Save()); }
    /// A new process start over a store holding `document` under `key`.
    void InstallDocument(const std::string& key, const std::string& document) {
        InstallStore("");
        SDM::WriteString(key, document);
        InstallStore(SDM::Save());
    }
    /// What a fixture puts in place again after every process start.
    virtual void AfterProcessStart() {}

    /// The blob the handler holds, as a later process start would find it.
    std::string Stored() const {
        auto it = store->slots.find(SDM::SlotKey);
        return it == store->slots.end() ? std::string() : it->second;
    }
    /// The document stored under `key` in the live store.
    static std::string Stored(const std::string& key) { return SDM::ReadString(key); }
    /// The document under `key` in the blob the handler holds (what a crash now would leave).
    std::string StoredDocument(const std::string& key) const {
        const auto pairs = engine::Json::parse(Stored(), nullptr, false);
        if (!pairs.is_array()) return "";
        for (const auto& pair : pairs)
            if (pair.is_object() && pair.value("Key", "") == "String") {
                const auto strings = engine::Json::parse(pair.value("Value", "{}"), nullptr, false);
                if (strings.is_object() && strings.contains(key) && strings[key].is_string())
                    return strings[key].get<std::string>();
            }
        return "";
    }
    /// The texts kept through the handler's Backup under `key` (a blob's "Slot1", a record's key).
    std::vector<std::string> Kept(const std::string& key) const {
        std::vector<std::string> out;
        for (const auto& b : store->backups)
            if (b.slotKey == key) out.push_back(b.text);
        return out;
    }

    LogCapture log;
    Trevik::SaveLoad::MemorySaveDataHandler* store = nullptr;
};

/// The player's progress (pets, outfits, balances): remote configuration holds no values after
/// each process start unless a test gives some, so the content pack's values never leak in.
class ProgressStoreTest : public MemoryStoreTest {
protected:
    /// Remote configuration with these values (a JSON object).
    static void RemoteValues(const std::string& values) {
        StaticRemoteConfigManager::ResetForTests();
        StaticRemoteConfigManager::UseValuesText(R"({"values":)" + values + "}", "test");
    }
    void AfterProcessStart() override { RemoteValues("{}"); }
};

/// The real preference store in a fresh temporary data directory.
class FileStoreTest : public ::testing::Test {
    TempPreferences prefs_;

protected:
    using SDM = Trevik::SaveLoad::SaveDataManager;
    /// A new process start: every store forgets its memory and reads the disk again.
    void Restart() { Trevik::ResetProcessForTests(); }
    std::string PrefsFile() const { return dir / "preferences.json"; }

    const TempDir& dir = prefs_.dir();
    LogCapture log;
};
