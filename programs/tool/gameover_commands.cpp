// `gameover count`: runs the game-over screen's score count at a chosen frame rate, with the
// pack's bonus table or the given rows, and prints the bonus it pays and how long it counts.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/screens/game_over_score_count.h"
#include "levels/level_content.h"
#include "platform/json.h"
#include "platform/log.h"
#include "programs/tool/commands.h"

namespace {

struct CountOptions {
    int64_t score = 0;
    std::string table;
    int fps = 60;
};

bool WholeNumber(const std::string& text, int32_t& out) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long long v = std::atoll(text.c_str());
    if (v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

/// "S:G,S:G,...": rows of score and gems, whole numbers; `problem` names the first bad row.
std::vector<BonusRow> ParseTable(const std::string& text, std::string& problem) {
    std::vector<BonusRow> rows;
    std::stringstream in(text);
    std::string row;
    while (std::getline(in, row, ',')) {
        const size_t colon = row.find(':');
        BonusRow r;
        if (colon == std::string::npos || !WholeNumber(row.substr(0, colon), r.scoreRequired) ||
            !WholeNumber(row.substr(colon + 1), r.gemAmount)) {
            problem = "expected rows SCORE:GEMS of whole numbers, not '" + row + "'";
            return {};
        }
        rows.push_back(r);
    }
    return rows;
}

void Count(const CountOptions& o) {
    engine::Log::SetConsole(false);
    // What the count has to say (a table too short to use) goes to the error stream.
    engine::Log::AddObserver([](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) std::cerr << "tumbleway-tool: gameover count: " << text << "\n";
    });
    std::vector<BonusRow> table;
    if (!o.table.empty()) {
        std::string problem;  // checked with the command line already
        table = ParseTable(o.table, problem);
    } else {
        for (const GemMultiplierStats& row : StaticLevelContent().gemData.allGemMultiplierStats)
            table.push_back({row.scoreRequired, row.gemAmount});
    }
    GameOverScoreCount count;
    count.Begin(static_cast<int32_t>(o.score), table);
    const float frame = 1.0f / static_cast<float>(o.fps);
    while (count.Counting()) count.Frame(frame);
    engine::Json out;
    out["bonus"] = count.bonus();
    out["seconds"] = static_cast<int>(count.duration());
    std::cout << out.dump() << "\n";
}

}  // namespace

void AddGameOverCommands(CLI::App& app) {
    auto* gameover = app.add_subcommand("gameover", "The game-over screen");
    gameover->require_subcommand(1);
    auto* count = gameover->add_subcommand("count", "Run the score count and print the bonus and its length");
    auto o = std::make_shared<CountOptions>();
    count->add_option("--score", o->score, "The run's score")->required()->check(CLI::Range(0, INT32_MAX));
    count->add_option("--table", o->table, "Bonus rows SCORE:GEMS,SCORE:GEMS,... (default: the pack's)")
        ->check(CLI::Validator(
            [](std::string& text) {
                std::string problem;
                ParseTable(text, problem);
                return problem;
            },
            "S:G,...", "TABLE"));
    count->add_option("--fps", o->fps, "Frames a second of the count (default 60)")
        ->check(CLI::Range(1, 10000));
    count->callback([o] { Count(*o); });
}
