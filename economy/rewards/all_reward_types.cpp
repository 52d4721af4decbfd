/*
 * Builds the game's reward assets once and finds them by kind or by name. The order of the kinds
 * is read from content and accepted only as a whole; StaticRewards then lists the assets in that
 * order. Both lookups walk the list from the front and return a borrowed pointer to the first
 * match.
 */
#include "economy/rewards/all_reward_types.h"

#include <algorithm>
#include <iterator>

#include "outfits/outfit_content.h"
#include "pets/pet_content.h"

RewardBase* AllRewardTypes::Find(RewardTypes kind) const {
    for (RewardBase* reward : allRewardTypes)
        if (reward->GetRewardType() == kind) return reward;
    return nullptr;
}

RewardBase* AllRewardTypes::FindByName(const std::string& typeName) const {
    for (RewardBase* reward : allRewardTypes)
        if (reward->CheckTypeConvertor(typeName)) return reward;
    return nullptr;
}

bool RewardContent::Load(ContentProblems& problems) {
    ContentFile file(kPath, problems);
    return ReadFile(file);
}

// Runs the same checks as Load on a document already in memory; the path is still passed along
// with it.
bool RewardContent::Read(const engine::Json& doc, ContentProblems& problems) {
    ContentFile file(kPath, doc, problems);
    return ReadFile(file);
}

bool RewardContent::ReadFile(ContentFile& file) {
    const std::pair<const char*, RewardTypes> kinds[] = {{"gem", RewardTypes::gem},
                                                         {"pet", RewardTypes::pet},
                                                         {"outfit", RewardTypes::outfit},
                                                         {"token", RewardTypes::token}};
    ContentObject root = file.Root();
    // Collected apart from `order`, which is replaced only when the file has no problems.
    std::vector<RewardTypes> read;
    for (const ContentValue& item : root.List("allRewardTypes", Presence::Required)) {
        const RewardTypes kind = item.Choice(RewardTypes::gem, kinds);
        if (std::find(read.begin(), read.end(), kind) != read.end())
            item.Problem(std::string("'") + RewardTypeName(kind) + "' is listed twice");
        else
            read.push_back(kind);
    }
    // Repeats were left out above, so four entries mean that each kind is present; gem, pet and
    // token alone give 3 and are refused. Skipped after an earlier problem, which may itself be
    // why the list is short.
    if (file.ProblemCount() == 0 && read.size() != std::size(kinds))
        root.Problem("allRewardTypes", "must list each of gem, pet, outfit and token once");
    if (file.ProblemCount() != 0) return false;
    order = std::move(read);
    return true;
}

AllRewardTypes& StaticRewards() {
    struct Rewards {
        ConsumableGameData gems;
        Reward_Gems gem{&SharedCollectionInformation()};
        Reward_Tokens token{&SharedCollectionInformation()};
        Reward_Outfit outfit{&SharedCollectionInformation()};
        Reward_Pet pet{&SharedCollectionInformation()};
        AllRewardTypes all;
    };
    static Rewards rewards;
    // The initializer of a local static runs once, so later calls don't append the assets again.
    static const bool built = [] {
        // These pointers into `rewards` stay valid because it is static and never moves.
        rewards.gem.gameData = &rewards.gems;
        rewards.outfit.outfitData = &StaticOutfitContent().catalogue;
        rewards.pet.petData = &StaticPetContent().pets;
        RewardContent content;
        ContentProblems problems;
        // A failed load is only logged: `content` keeps its default order, so all four assets are
        // still listed.
        if (!content.Load(problems)) LogContentProblems("Reward content", problems);
        // Indexed by the enum's value (gem 0, pet 1, outfit 2, token 3), so this order must follow
        // RewardTypes and not the content file.
        RewardBase* const byKind[] = {&rewards.gem, &rewards.pet, &rewards.outfit, &rewards.token};
        for (RewardTypes kind : content.order)
            rewards.all.allRewardTypes.push_back(byKind[static_cast<int>(kind)]);
        return true;
    }();
    (void)built;
    return rewards.all;
}
