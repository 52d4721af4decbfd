#pragma once
// The four reward kinds. Every grant through GiveReward is stored at once.
#include "economy/consumable_game_data.h"
#include "economy/rewards/reward_base.h"

class AllOutfitData;
class AllPetData;

/// Gem amounts.
class Reward_Gems : public RewardBase {
public:
    explicit Reward_Gems(CollectionShareInformation* info) : RewardBase(RewardTypes::gem, info) {}
    ConsumableGameData* gameData = nullptr;

    void GrantItem(const std::vector<int32_t>& values, bool save) override;
    void ShowRewardPopup(const std::vector<int32_t>& values) override;
    std::string GetRewardDisplayText(int32_t value) const override;
};

/// Token amounts, towards the next pet.
class Reward_Tokens : public RewardBase {
public:
    explicit Reward_Tokens(CollectionShareInformation* info) : RewardBase(RewardTypes::token, info) {}

    /// A negative amount is refused (logged): it would take the meter below empty.
    void GrantItem(const std::vector<int32_t>& values, bool save) override;
    void ShowRewardPopup(const std::vector<int32_t>& values) override;
    std::string GetRewardDisplayText(int32_t value) const override;
};

/// Outfit IDs; an ID the catalogue lacks gives (and shows) the catalogue's first outfit.
class Reward_Outfit : public RewardBase {
public:
    explicit Reward_Outfit(CollectionShareInformation* info) : RewardBase(RewardTypes::outfit, info) {}
    const AllOutfitData* outfitData = nullptr;

    void GrantItem(const std::vector<int32_t>& values, bool save) override;
    void ShowRewardPopup(const std::vector<int32_t>& values) override;
    bool GetRewardImage(int32_t value, RewardIcon& icon) const override;
    std::string GetRewardDisplayText(int32_t value) const override;
};

/// Pet IDs, stored as they come. Its reveal loads the collection scene like the other kinds, so a
/// pet granted from a menu is shown too.
class Reward_Pet : public RewardBase {
public:
    explicit Reward_Pet(CollectionShareInformation* info) : RewardBase(RewardTypes::pet, info) {}
    const AllPetData* petData = nullptr;

    void GrantItem(const std::vector<int32_t>& values, bool save) override;
    void ShowRewardPopup(const std::vector<int32_t>& values) override;
    bool GetRewardImage(int32_t value, RewardIcon& icon) const override;
    std::string GetRewardDisplayText(int32_t value) const override;
};
