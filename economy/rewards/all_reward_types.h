#pragma once
// The four reward assets in their authored order (content/rewards/rewards.json), over the game's
// pet and outfit catalogues, the gem operations and the shared reveal queue.
#include <memory>
#include <string>
#include <vector>

#include "economy/consumable_game_data.h"
#include "economy/rewards/reward_kinds.h"
#include "foundation/content_reader.h"

class AllRewardTypes {
public:
    std::vector<RewardBase*> allRewardTypes;

    const std::vector<RewardBase*>& GetAllRewardTypes() const { return allRewardTypes; }
    /// The asset of that kind, or null.
    RewardBase* Find(RewardTypes kind) const;
    /// The asset whose kind is named exactly `typeName` ("gem", "pet", "outfit", "token"), or null.
    RewardBase* FindByName(const std::string& typeName) const;
};

/// The authored order of the reward kinds.
struct RewardContent {
    static constexpr const char* kPath = "rewards/rewards.json";
    std::vector<RewardTypes> order{RewardTypes::gem, RewardTypes::pet, RewardTypes::outfit,
                                   RewardTypes::token};

    /// Reads the file; with any problem the order above stays. False when any problem was noted.
    bool Load(ContentProblems& problems);
    bool Read(const engine::Json& doc, ContentProblems& problems);

private:
    bool ReadFile(ContentFile& file);
};

/// The game's reward assets, built on first use (the content's problems logged).
AllRewardTypes& StaticRewards();
