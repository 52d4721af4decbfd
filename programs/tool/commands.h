#pragma once
// The developer tool's command groups. Each adds its subcommands to the app; `dataDir` is the
// global --data-dir option (empty: the default data directory), read when a command runs.
#include <string>

namespace CLI {
class App;
}

void AddSaveCommands(CLI::App& app, std::string& dataDir);
void AddContentCommands(CLI::App& app, std::string& dataDir);
void AddLevelCommands(CLI::App& app, std::string& dataDir);
void AddTextCommands(CLI::App& app);
void AddGameOverCommands(CLI::App& app);
void AddAdsCommands(CLI::App& app);
void AddServiceCommands(CLI::App& app);
void AddSoundCommands(CLI::App& app);
void AddRewardCommands(CLI::App& app, std::string& dataDir);
void AddMissionCommands(CLI::App& app, std::string& dataDir);
