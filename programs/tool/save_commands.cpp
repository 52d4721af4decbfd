// `save dump` and `save load FILE`: the saved game's blob in the data directory.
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
using Trevik::SaveLoad::SaveDataManager;

void UseDataDirectory(const std::string& dataDir) {
    if (!dataDir.empty()) engine::Preferences::SetDataDirectory(dataDir);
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
}  // namespace

void AddSaveCommands(CLI::App& app, std::string& dataDir) {
    auto* save =
        app.add_subcommand("save", "The saved game: the blob under \"Slot1\" in the preference store");
    save->require_subcommand(1);

    auto* dump = save->add_subcommand("dump", "Print the stored blob (after the store's first-use load)");
    dump->callback([&dataDir] {
        UseDataDirectory(dataDir);
        std::cout << SaveDataManager::StoredBlob() << "\n";
    });

    auto file = std::make_shared<std::string>();
    auto* load = save->add_subcommand("load",
                                      "Load a blob from FILE into the store (as the debug menu does), "
                                      "then print the stored blob");
    load->add_option("FILE", *file, "A file holding a save blob")->required();
    load->callback([&dataDir, file] {
        UseDataDirectory(dataDir);
        const std::string text = ReadBlobFile(*file);
        // Refuse a blob that Load would discard wholly or in part: nothing stored is lost then.
        if (std::string problem = SaveDataManager::CheckBlob(text); !problem.empty())
            Fail("save load: " + *file + " is not a loadable save blob: " + problem +
                 "; the store was not changed");
        // What a first start stores: nothing worth keeping.
        static const std::string kFirstRunBlob =
            R"([{"Key":"String","Value":"{}"},{"Key":"Int","Value":"{\"VersionControl\":0}"},)"
            R"({"Key":"Bool","Value":"{}"},{"Key":"Float","Value":"{}"}])";
        const std::string previous = SaveDataManager::StoredBlob();
        if (!previous.empty() && previous != text && previous != kFirstRunBlob) {
            std::string kept =
                engine::Preferences::WriteBackupFile(SaveDataManager::SlotKey, "previous", previous);
            if (!kept.empty())
                std::cerr << "tumbleway-tool: the blob stored until now was kept in " << kept << "\n";
        }
        SaveDataManager::Load(text);
        std::cout << SaveDataManager::StoredBlob() << "\n";
    });
}
