/*
 * Converts reward kinds to and from their text names, writes a reveal entry as JSON and holds the
 * one reveal queue that reward producers and the collection scene share.
 */
#include "economy/collection_share_information.h"

#include "platform/json.h"

const char* RewardTypeName(RewardTypes type) {
    switch (type) {
        case RewardTypes::gem:
            return "gem";
        case RewardTypes::pet:
            return "pet";
        case RewardTypes::outfit:
            return "outfit";
        case RewardTypes::token:
            return "token";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "gem";
}

bool ParseRewardType(const std::string& text, RewardTypes& out) {
    // A new kind must be added here as well as to the switch above, or its name could be written
    // but not parsed.
    for (RewardTypes type : {RewardTypes::gem, RewardTypes::pet, RewardTypes::outfit, RewardTypes::token})
        if (text == RewardTypeName(type)) {
            out = type;
            return true;
        }
    return false;
}

std::string RewardCollectionInfo::ToJson() const {
    engine::Json j = engine::Json::object();
    j["reward"] = RewardTypeName(reward);
    j["rewardIDs"] = rewardIDs;
    return j.dump();
}

void CollectionShareInformation::Reset() {
    allRewards.clear();
    petCollectionGems = false;
    selectOutfitOption = false;
}

void CollectionShareInformation::LoadCollectionScene() const {
    if (loadCollectionScene) loadCollectionScene();
}

CollectionShareInformation& SharedCollectionInformation() {
    static CollectionShareInformation info;
    return info;
}
