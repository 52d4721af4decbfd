// `save dump` and `save load FILE`: the saved game's blob in the data directory.
// A dump only reads: it never creates the folder, moves a bad file aside or saves, so it is safe
// while the game runs. A load changes the store, so it takes the data folder's lock first and
// refuses while the game (or another load) holds it.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "foundation/save_data_manager.h"
#include "platform/preferences.h"
#include "programs/tool/commands.h"

namespace {
using engine::Preferences;
using Trevik::SaveLoad::SaveDataManager;

void UseDataDirectory(const std::string& dataDir) {
    if (!dataDir.empty()) Preferences::SetDataDirectory(dataDir);
}

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "tumbleway-tool: " << message << "\n";
    throw CLI::RuntimeError(1);
}

std::string ReadBlobFile(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(file, ec)) Fail("save load: " + file + ": no such file");
    if (!fs::is_regular_file(file, ec)) Fail("save load: " + file + ": not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail("save load: " + file + ": cannot open it for reading");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) Fail("save load: " + file + ": read error");
    return text.str();
}

// Prints the stored blob; exit 1 (after saying why) when nothing the game could load is there.
void Dump(const std::string& dataDir) {
    UseDataDirectory(dataDir);
    Preferences::SetReadOnly(true);
    const std::string path = Preferences::FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        Fail("save dump: nothing is stored in " + Preferences::DataDirectory() +
             " (there is no preferences.json)");
    if (!Preferences::Readable()) Fail("save dump: " + path + ": " + Preferences::LoadProblem());
    const std::string fileProblem = Preferences::LoadProblem();
    const std::string blob = Preferences::GetString(SaveDataManager::SlotKey, "");
    if (blob.empty())
        Fail("save dump: nothing readable in " + path + ": " +
             (fileProblem.empty() ? "it holds no saved game" : fileProblem));
    std::cout << blob << "\n";
    if (!fileProblem.empty())
        std::cerr << "tumbleway-tool: save dump: note: " << path << ": " << fileProblem << "\n";
    if (std::string problem = SaveDataManager::CheckBlob(blob); !problem.empty())
        Fail("save dump: the stored blob is not one the game can load (" + problem +
             "); the game would keep a copy of it and start over");
}

void LoadFile(const std::string& dataDir, const std::string& file) {
    UseDataDirectory(dataDir);
    const std::string text = ReadBlobFile(file);
    // Refuse a blob that Load would discard wholly or in part: nothing stored is lost then.
    if (std::string problem = SaveDataManager::CheckBlob(text); !problem.empty())
        Fail("save load: " + file + " is not a loadable save blob: " + problem +
             "; the store was not changed");
    if (std::string error; !Preferences::LockDataDirectory(&error))
        Fail("save load: " + error + "; the store was not changed");
    if (!Preferences::Readable())
        Fail("save load: " + Preferences::FilePath() + ": " + Preferences::LoadProblem() +
             "; the store was not changed");
    // What a first start stores: nothing worth keeping.
    static const std::string kFirstRunBlob =
        R"([{"Key":"String","Value":"{}"},{"Key":"Int","Value":"{\"VersionControl\":0}"},)"
        R"({"Key":"Bool","Value":"{}"},{"Key":"Float","Value":"{}"}])";
    const std::string previous = SaveDataManager::StoredBlob();
    if (!previous.empty() && previous != text && previous != kFirstRunBlob) {
        std::string kept = Preferences::WriteBackupFile(SaveDataManager::SlotKey, "previous", previous);
        if (!kept.empty())
            std::cerr << "tumbleway-tool: the blob stored until now was kept in " << kept << "\n";
    }
    SaveDataManager::Load(text);
    // The load saves; a save that did not reach the disk is still pending and fails again here.
    if (!Preferences::Save()) Fail("save load: the store could not be written (see the log above)");
    std::cout << SaveDataManager::StoredBlob() << "\n";
}
}  // namespace

void AddSaveCommands(CLI::App& app, std::string& dataDir) {
    auto* save =
        app.add_subcommand("save", "The saved game: the blob under \"Slot1\" in the preference store");
    save->require_subcommand(1);

    auto* dump = save->add_subcommand(
        "dump", "Print the stored blob; changes nothing (exit 1 when nothing loadable is stored)");
    dump->callback([&dataDir] { Dump(dataDir); });

    auto file = std::make_shared<std::string>();
    auto* load =
        save->add_subcommand("load",
                             "Load a blob from FILE into the store (as the debug menu does), "
                             "then print the stored blob; refused while the game runs on the folder");
    load->add_option("FILE", *file, "A file holding a save blob")->required();
    load->callback([&dataDir, file] { LoadFile(dataDir, *file); });
}
