#pragma once
// A reward: a kind plus a list of whole numbers (amounts for gems and tokens, catalogue IDs for
// pets and outfits). Missions, achievements and the calendar hand a reward its values; the reward
// changes the player's state, stores it at once, and queues the reveal.
//
// Callers reset the shared queue first (CollectionShareInformation::Reset), may set its flags,
// then call GiveReward with one value.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/collection_share_information.h"
#include "platform/math.h"

/// A reward's icon for previews: a badge colour, a mark colour and a short text.
struct RewardIcon {
    engine::Color background{1, 1, 1};
    engine::Color mark{0, 0, 0};
    std::string label;
};

class RewardBase {
public:
    RewardBase(RewardTypes kind, CollectionShareInformation* info) : rewardID(kind), shareInfo(info) {}
    virtual ~RewardBase() = default;

    RewardTypes rewardID;
    CollectionShareInformation* shareInfo = nullptr;

    RewardTypes GetRewardType() const { return rewardID; }

    /// Grants the values and stores them, then queues the reveal.
    virtual void GiveReward(const std::vector<int32_t>& values);
    /// Changes the player's state.
    virtual void GrantItem(const std::vector<int32_t>&, bool) {}
    /// Queues the reveal on the collection screen.
    virtual void ShowRewardPopup(const std::vector<int32_t>&) {}
    /// The icon of one value, when it has one.
    virtual bool GetRewardImage(int32_t, RewardIcon&) const { return false; }
    /// The caption of one value: a plain text for amounts, a localization key for pets and
    /// outfits; "" when there is none.
    virtual std::string GetRewardDisplayText(int32_t) const { return ""; }

    /// True when `typeName` is exactly the name of this reward's kind.
    bool CheckTypeConvertor(const std::string& typeName) const;

protected:
    /// Appends an entry to the queue, loads the collection scene when asked, then raises
    /// showCollectionEvent.
    void Queue(RewardCollectionInfo entry, bool loadScene);
};
