// tumbleway-tool: the developer tool (save dump/load, content checks, level tools, the game-over count,
// rewards).
// Exit codes: 0 done, 1 the command failed (it says why), 2 a command-line error.
#include <CLI/CLI.hpp>

#include "programs/command_line.h"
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
        ->check(command_line::Folder());
    AddSaveCommands(app, dataDir);
    AddContentCommands(app, dataDir);
    AddLevelCommands(app, dataDir);
    AddTextCommands(app);
    AddGameOverCommands(app);
    AddAdsCommands(app);
    AddServiceCommands(app);
    AddSoundCommands(app);
    AddRewardCommands(app, dataDir);
    AddMissionCommands(app, dataDir);
    const int rc = command_line::Parse(app, argc, argv);
    return rc < 0 ? 0 : rc;
}
