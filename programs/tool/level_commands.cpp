// `level generate`: the level tester. Builds the level description of level N of a world the way a
// run prepares it (blocks and tier weights by level number and recent reach, portal, power-up and
// gem) and prints the generated level as JSON. The same seed gives the same output.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <vector>

#include "levels/level_content.h"
#include "levels/level_json.h"
#include "levels/scaler/gem_walk.h"
#include "levels/tier_buckets.h"
#include "platform/log.h"
#include "platform/random.h"
#include "programs/command_line.h"
#include "programs/tool/commands.h"

namespace {
struct GenerateOptions {
    int worldID = -1;
    int level = 0;
    uint64_t seed = 1;
    std::vector<float> recent;
};

// The exception carries exit code 1 out through the parser. Since this never returns, `Generate`
// can use its world pointer after the check without another branch.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "tumbleway-tool: level generate: " << message << "\n";
    throw CLI::RuntimeError(1);
}

/// Another world with a catalogue for the closing portal, or none.
const SO_WorldDataTypes* PortalWorld(const LevelContent& content, const SO_WorldDataTypes* current) {
    // Collects the candidates first so that one random draw picks among them with equal standing;
    // with no candidates it returns before drawing, leaving the generator's state untouched. The
    // draw indexes the list directly, so it relies on `Range` leaving out its upper bound.
    std::vector<const SO_WorldDataTypes*> candidates;
    for (const auto& [world, catalogue] : content.allWorldsData.allWorldDataReferences)
        if (world != current && catalogue) candidates.push_back(world);
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// Can draw from the random generator through `PortalWorld`, so the seed must be set before this is
// called.
LevelDescription Describe(const LevelContent& content, const SO_WorldDataTypes* world,
                          const GenerateOptions& o) {
    LevelDescription d;
    d.Theme = world;
    d.NumLevelBlocks = content.tierBuckets.GetDesiredLevelBlocksCountAt(o.level);
    const int frequency = content.levelUnlockData.frequencyOfPortal;
    // A frequency of 5 puts portals on levels 2, 7 and 12. Frequency 0 would divide by zero, so it
    // is handled apart and gives a portal on level 2 alone. Frequencies 1 and 2 never leave a
    // remainder of 2, so they give none.
    if ((frequency == 0 ? o.level : o.level % frequency) == 2) d.PortalTo = PortalWorld(content, world);
    // Recent runs count by their sum: 300, 450 and 120 make 870, which is then turned into a
    // number of level blocks. With no runs given the distance is 0.
    double distance = 0;
    for (float run : o.recent) distance += run;
    const int32_t lastReached = ReachedLevelBlocks(distance, LevelSegment::Depth);
    for (const auto& [tier, weight] : content.tierBuckets.GetPossibleTiers(o.level, lastReached))
        d.UseTierTypesOf.Set(tier, weight);
    // As at the start of a run: no segments recorded yet, and the first level opens the world.
    d.GemAtSegment = NextGemAtSegment(content.gemData.gemPickupTiers, 0);
    // True for levels 1, 4, 7 and so on.
    d.HasPowerup = o.level % 3 == 1;
    d.SpawnStartCamera = o.level == 0;
    return d;
}

void Generate(const GenerateOptions& o) {
    engine::Log::SetConsole(false);
    std::vector<std::string> problems;
    // Gathers warnings and errors for the `log` field of the output; they don't make the command
    // fail. The lambda holds `problems` by reference, so it must be removed before this function
    // is left, on the failing path as well.
    const int observer = engine::Log::AddObserver([&](engine::LogLevel level, const std::string& text) {
        if (level != engine::LogLevel::Info)
            problems.push_back(std::string(engine::ToString(level)) + ": " + text);
    });
    const LevelContent& content = StaticLevelContent();
    const SO_WorldDataTypes* world = content.FindWorldById(o.worldID);
    // Knowing the id is not enough: the world must also have an entry in `allWorldsData`.
    if (!world || !content.allWorldsData.Find(world)) {
        engine::Log::RemoveObserver(observer);
        Fail("no world with id " + std::to_string(o.worldID) + " has a level catalogue");
    }
    // Seeded after the content is fetched and just before the first draw, so random numbers used
    // while loading can't shift the result for a given seed.
    engine::Random::InitState(o.seed);
    const LevelDescription d = Describe(content, world, o);
    std::vector<LevelSegment> segments;
    content.generator.Generate(d, segments);
    engine::Log::RemoveObserver(observer);

    // Starting from an explicit array keeps the field a list even when no tier was chosen.
    engine::Json tiers = engine::Json::array();
    for (const auto& [tier, weight] : d.UseTierTypesOf)
        tiers.push_back({{"tier", tier->name}, {"weight", weight}});
    engine::Json out;
    out["world"] = world->name;
    out["level"] = o.level;
    out["seed"] = o.seed;
    out["description"] = {{"NumLevelBlocks", d.NumLevelBlocks},
                          {"UseTierTypesOf", tiers},
                          {"GemAtSegment", d.GemAtSegment},
                          {"HasPowerup", d.HasPowerup},
                          {"SpawnStartCamera", d.SpawnStartCamera},
                          {"PortalTo", d.PortalTo ? engine::Json(d.PortalTo->name) : engine::Json(nullptr)}};
    out["segments"] = LevelToJson(segments);
    out["log"] = problems;
    std::cout << out.dump(2) << "\n";
}
}  // namespace

void AddLevelCommands(CLI::App& app, std::string& /*dataDir: levels read only the content folder*/) {
    auto* level = app.add_subcommand("level", "Level tools");
    level->require_subcommand(1);
    // Shared with the callback, which runs during parsing, after this function's locals are gone.
    auto options = std::make_shared<GenerateOptions>();
    auto* generate = level->add_subcommand("generate", "Generate one level and print it as JSON");
    generate->add_option("--world", options->worldID, "World id (worldID of worlds/world_types.json)")
        ->required();
    // Refusing negative levels keeps the remainders taken in `Describe` at zero or above.
    generate->add_option("--level", options->level, "Level number of the run (0 is the first)")
        ->check(CLI::NonNegativeNumber);
    generate->add_option("--seed", options->seed, "Seed of the random generator");
    generate->add_option("--recent", options->recent, "Distances of the recent runs, e.g. 300,450,120")
        ->delimiter(',')
        ->check(command_line::FiniteNumber(1e6, false));
    generate->callback([options] { Generate(*options); });
}
