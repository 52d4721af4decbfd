#pragma once
// What the reward reveal shows, shared by everything that grants a reward and the collection
// scene that reveals it: a queue of entries (a kind and its values: an amount for gems and
// tokens, catalogue IDs for pets and outfits), played from the front.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"

class GameEvent;

/// The reward kinds; the member names are also their names in remote data.
enum class RewardTypes : int32_t {
    gem = 0,
    pet = 1,
    outfit = 2,
    token = 3,
};

/// "gem", "pet", "outfit" or "token".
const char* RewardTypeName(RewardTypes type);
/// The kind of that exact member name; false for any other text.
bool ParseRewardType(const std::string& text, RewardTypes& out);

struct RewardCollectionInfo {
    RewardTypes reward = RewardTypes::gem;
    std::vector<int32_t> rewardIDs;

    /// {"reward":"outfit","rewardIDs":[3]}
    std::string ToJson() const;
};

class CollectionShareInformation {
public:
    /// Raised by reward producers after queueing.
    GameEvent* showCollectionEvent = nullptr;
    /// The queue; entry 0 is being shown.
    std::vector<RewardCollectionInfo> allRewards;
    /// The gem entry replaces a pet (every pet is already owned).
    bool petCollectionGems = false;
    /// After an outfit reveal, offer to wear it instead of closing on a timer.
    bool selectOutfitOption = false;
    /// Screen positions the flying gems and tokens start from.
    engine::Vec3 gemOriginalPos{0, 0, 0};
    engine::Vec3 tokenOriginalPos{0, 0, 0};
    /// Called once when the queue has been fully shown.
    std::vector<std::function<void()>> OnCollectionClosed;
    /// Loads the collection scene on top of the current one (set by the program; nothing loads
    /// while unset, as in the developer tool).
    std::function<void()> loadCollectionScene;

    /// A new empty queue, both flags false; positions and callbacks stay.
    void Reset();
    /// Loads the collection scene, when the program has said how.
    void LoadCollectionScene() const;
};

/// The game's one queue.
CollectionShareInformation& SharedCollectionInformation();
