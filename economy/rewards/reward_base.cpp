/*
 * Grants a reward first and reveals it second, through the shared queue that the collection screen
 * plays.
 */
#include "economy/rewards/reward_base.h"

#include "foundation/game_event.h"

void RewardBase::GiveReward(const std::vector<int32_t>& values) {
    GrantItem(values, true);
    ShowRewardPopup(values);
}

bool RewardBase::CheckTypeConvertor(const std::string& typeName) const {
    RewardTypes named;
    return ParseRewardType(typeName, named) && named == rewardID;
}

void RewardBase::Queue(RewardCollectionInfo entry, bool loadScene) {
    if (!shareInfo) return;
    // Added before the scene is requested, since a screen that starts with an empty queue closes
    // at once.
    shareInfo->allRewards.push_back(std::move(entry));
    if (loadScene) shareInfo->LoadCollectionScene();
    if (shareInfo->showCollectionEvent) shareInfo->showCollectionEvent->Raise();
}
