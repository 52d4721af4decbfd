/*
 * Lets scripted input drive the reveal queue and the reward table directly.
 */
#include "app/scripted_rewards.h"

#include "economy/collection_share_information.h"
#include "economy/rewards/all_reward_types.h"
#include "foundation/logger.h"

void ScriptedRewardReset(bool selectOutfit, bool petGems) {
    CollectionShareInformation& queue = SharedCollectionInformation();
    // The flags are written after Reset, so they hold whatever it leaves in the queue.
    queue.Reset();
    queue.selectOutfitOption = selectOutfit;
    queue.petCollectionGems = petGems;
}

bool ScriptedReward(const std::string& kind, const std::vector<int32_t>& values) {
    // The lookup is by exact name, and a miss grants nothing.
    RewardBase* reward = StaticRewards().FindByName(kind);
    if (!reward) {
        Logger::LogWarning("No reward of kind '" + kind + "'");
        return false;
    }
    reward->GiveReward(values);
    return true;
}
