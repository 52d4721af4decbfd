// `content check`: validates every content file the game reads at start and names the first
// problem (file, field, problem). Exits non-zero when anything is wrong.
#include <CLI/CLI.hpp>
#include <functional>
#include <iostream>
#include <vector>

#include "levels/level_content.h"
#include "levels/level_content_check.h"
#include "platform/content.h"
#include "platform/log.h"
#include "programs/tool/commands.h"
#include "run_objects/obstacles/obstacle_set_piece_content.h"
#include "run_objects/pick_ups/pick_up_content.h"
#include "runner/runner_content.h"

namespace {
struct Check {
    const char* what;
    std::function<bool(std::string&)> run;
};

bool CheckRunner(std::string& message) {
    std::string error;
    if (!RunnerContent::Load(&error)) {
        message = error;
        return false;
    }
    return true;
}

// Reads one content file with `read(json, error)`; a failure names the file.
template <class Read>
bool ReadContentFile(const std::string& path, Read&& read, std::string& message) {
    std::string error;
    auto doc = engine::Content::Load(path, &error);
    if (!doc || !doc->json) {
        message = error.empty() ? path + ": not a JSON file" : error;
        return false;
    }
    if (!read(*doc->json, error)) {
        message = path + ": " + error;
        return false;
    }
    return true;
}

bool CheckPickUps(std::string& message) {
    PickUpContent kinds;
    PowerUpContent powerUps;
    if (!ReadContentFile(
            PickUpContent::kPath, [&](const engine::Json& j, std::string& e) { return kinds.Read(j, e); },
            message) ||
        !ReadContentFile(
            PowerUpContent::kPath,
            [&](const engine::Json& j, std::string& e) { return powerUps.Read(j, kinds, e); }, message))
        return false;
    // Level blocks place pick-ups by these names; one the tables don't know is never collectable.
    LevelContent levels;
    std::vector<LevelContentProblem> problems;
    if (LoadLevelContent(levels, problems))
        for (const auto& placed : levels.pickUpTypes)
            if (!kinds.Find(placed.name)) {
                message = "levels/kinds.json: pickUpTypes: '" + placed.name + "' is not a kind of " +
                          PickUpContent::kPath;
                return false;
            }
    return true;
}

bool CheckSetPieces(std::string& message) {
    ObstacleSetPieceContent setPieces;
    return ReadContentFile(
        ObstacleSetPieceContent::kPath,
        [&](const engine::Json& j, std::string& e) { return setPieces.Read(j, e); }, message);
}
}  // namespace

void AddContentCommands(CLI::App& app, std::string&) {
    auto* content = app.add_subcommand("content", "Authored content");
    content->require_subcommand(1);
    auto* check = content->add_subcommand("check", "Validate every content file");
    check->callback([] {
        const std::vector<Check> checks = {
            {"levels and worlds", CheckLevelContent},
            {"runner", CheckRunner},
            {"pick-ups and power-ups", CheckPickUps},
            {"obstacle set pieces", CheckSetPieces},
        };
        bool ok = true;
        for (const auto& c : checks) {
            std::string message;
            if (c.run(message)) {
                std::cout << "ok: " << c.what << '\n';
            } else {
                std::cerr << "content check failed (" << c.what << "): " << message << '\n';
                ok = false;
            }
        }
        if (!ok) throw CLI::RuntimeError(1);
        std::cout << "content check passed (" << engine::Content::Root() << ")\n";
    });
}
