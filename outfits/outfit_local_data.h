#pragma once
// The player's outfit state as stored under "_OutfitSaveData": the owned outfits in order of
// acquisition (the worn one flagged), the trial record and the outfits hidden by remote
// configuration unless owned. Members serialise by name in the order declared here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct OutfitLocalData {
    int32_t upgradeLevel = 0;
    int32_t outfitBaseID = 0;
    bool IsRunner = false;

    bool operator==(const OutfitLocalData&) const = default;
};

struct OufitTrialLocalData {
    bool trialActive = false;
    /// The lent outfit; none when no outfit is lent.
    std::optional<OutfitLocalData> trialOutfit;
    int32_t runsLeft = 0;
    int32_t totalRuns = 0;
    int32_t shopItemID = 0;

    bool operator==(const OufitTrialLocalData&) const = default;
};

struct AllOutfitLocalData {
    std::vector<OutfitLocalData> allSavedOutfits;
    OufitTrialLocalData trialLocalData;
    std::vector<int32_t> allBlockedOutfits;

    /// The compact JSON document.
    std::string ToJson() const;
    /// Reads a stored document over a default state: missing members keep their defaults, unknown
    /// ones are ignored. "" when it reads; otherwise what is wrong (`out` untouched).
    static std::string Read(const std::string& text, AllOutfitLocalData& out);

    bool operator==(const AllOutfitLocalData&) const = default;
};
