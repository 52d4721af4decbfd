// tumbleway-tool: the developer tool (save dump/load, content checks, level tools).
#include <CLI/CLI.hpp>
#include <filesystem>

#include "platform/log.h"
#include "programs/tool/commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Tumbleway developer tool", "tumbleway-tool"};
    // --data-dir may also come after the command ("save dump --data-dir DIR").
    app.fallthrough();
    app.require_subcommand(1);
    std::string dataDir;
    app.add_option(
           "--data-dir", dataDir,
           "Folder of the saved game (default $XDG_DATA_HOME/tumbleway, else ~/.local/share/tumbleway)")
        ->type_name("DIR")
        ->check(CLI::Validator(
            [](std::string& dir) {
                std::error_code ec;
                if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
                    return "not a folder: " + dir;
                return std::string();
            },
            ""));
    AddSaveCommands(app, dataDir);
    AddContentCommands(app, dataDir);
    AddLevelCommands(app, dataDir);
    AddTextCommands(app);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
