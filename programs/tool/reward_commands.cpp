// `reward give gem|token|pet|outfit VALUE`: grants one reward to the saved game as a mission or the
// calendar would (the grant is stored at once) and prints the entry queued for the reveal. It
// changes the store, so it takes the data folder's lock first and refuses while the game runs.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "economy/collection_share_information.h"
#include "economy/rewards/all_reward_types.h"
#include "foundation/save_data_manager.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "programs/tool/commands.h"

namespace {
using engine::Preferences;

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "tumbleway-tool: reward give: " << message << "\n";
    throw CLI::RuntimeError(1);
}

void Give(const std::string& dataDir, const std::string& kind, int32_t value) {
    if (!dataDir.empty()) Preferences::SetDataDirectory(dataDir);
    if (std::string error; !Preferences::LockDataDirectory(&error)) Fail(error + "; nothing was given");
    if (!Preferences::Readable())
        Fail(Preferences::FilePath() + ": " + Preferences::LoadProblem() + "; nothing was given");
    RewardBase* reward = StaticRewards().FindByName(kind);
    if (!reward) Fail("no reward of kind '" + kind + "'");
    CollectionShareInformation& queue = SharedCollectionInformation();
    queue.Reset();
    reward->GiveReward({value});
    if (!Preferences::Save()) Fail("the store could not be written (see the log above)");
    if (queue.allRewards.empty()) Fail("the reward queued nothing to show");
    std::cout << queue.allRewards.back().ToJson() << "\n";
}
}  // namespace

void AddRewardCommands(CLI::App& app, std::string& dataDir) {
    auto* reward =
        app.add_subcommand("reward", "Rewards, as missions, achievements and the calendar give them");
    reward->require_subcommand(1);
    auto kind = std::make_shared<std::string>();
    auto value = std::make_shared<int32_t>(0);
    auto* give = reward->add_subcommand(
        "give",
        "Grant one reward to the saved game (stored at once) and print the entry queued for the reveal");
    give->add_option("KIND", *kind, "gem, token, pet or outfit")
        ->required()
        ->check(CLI::IsMember({"gem", "token", "pet", "outfit"}));
    give->add_option("VALUE", *value, "An amount (gem, token) or a catalogue ID (pet, outfit)")->required();
    give->callback([&dataDir, kind, value] { Give(dataDir, *kind, *value); });
}
