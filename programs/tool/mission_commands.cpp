// `mission status [--clock T]`: the title button's refresh (with its roll-over check) on the saved
// game, then the mission as JSON. `mission claim [--clock T]`: the mission popup's Setup and its
// claim button, then the same JSON. The clock stands still at T (default: now). Both may change
// the store, so they take the data folder's lock first and refuse while the game runs.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "economy/collection_share_information.h"
#include "foundation/local_date_time.h"
#include "foundation/save_data_manager.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/time.h"
#include "programs/tool/commands.h"
#include "progression/daily_mission_manager.h"
#include "progression/mission_status.h"

namespace {
using engine::Preferences;

[[noreturn]] void Fail(const std::string& command, const std::string& message) {
    std::cerr << "tumbleway-tool: mission " << command << ": " << message << "\n";
    throw CLI::RuntimeError(1);
}

void Run(const std::string& dataDir, const std::string& clock, const std::string& command) {
    if (!dataDir.empty()) Preferences::SetDataDirectory(dataDir);
    if (!clock.empty()) engine::Time::setWallClock(*Trevik::Utils::ParseDateTime(clock));
    if (std::string error; !Preferences::LockDataDirectory(&error))
        Fail(command, error + "; nothing was changed");
    if (!Preferences::Readable()) Fail(command, Preferences::FilePath() + ": " + Preferences::LoadProblem());
    if (command == "claim") {
        SharedCollectionInformation().Reset();
        DailyMissionManager view;
        view.Setup();
        view.ClaimReward();
    }
    const engine::Json status = MissionStatusJson();
    Trevik::SaveLoad::SaveDataManager::DelayedSave();
    if (!Preferences::Save()) Fail(command, "the store could not be written");
    std::cout << status.dump() << "\n";
}

CLI::Validator ClockValue() {
    return CLI::Validator(
        [](std::string& text) {
            std::string why;
            if (Trevik::Utils::ParseDateTime(text, &why)) return std::string();
            return "\"" + text + "\": " + why;
        },
        "YYYY-MM-DDTHH:MM:SS");
}
}  // namespace

void AddMissionCommands(CLI::App& app, std::string& dataDir) {
    auto* mission = app.add_subcommand("mission", "The daily mission of the saved game");
    mission->require_subcommand(1);
    auto clock = std::make_shared<std::string>();
    for (const char* name : {"status", "claim"}) {
        const std::string command = name;
        auto* sub = mission->add_subcommand(
            command, command == "status"
                         ? "Refresh the title's mission button and print the mission"
                         : "Open the mission popup, press its claim button and print the mission");
        sub->add_option("--clock", *clock, "The local wall clock, YYYY-MM-DDTHH:MM:SS (default: now)")
            ->check(ClockValue());
        sub->callback([&dataDir, clock, command] { Run(dataDir, *clock, command); });
    }
}
