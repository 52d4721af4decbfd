#pragma once
// The daily gift: a fixed number of gems that can be claimed once per local calendar day. Its
// state is one instant, stored under "_DailyRewardSaveData": the gift is claimable from then on,
// and a claim moves it to the coming local midnight. A first start may claim at once. The amount
// is 2 gems, or the remote integer "DailyRewardBase" when there is one; it does not grow with
// consecutive days.
#include <cstdint>
#include <functional>
#include <string>

/// The stored record: `nextStreakTime`, wall-clock seconds (stored as a local date-time text).
struct DailyRewardLocalData {
    double nextStreakTime = 0;

    /// The next claim at the local midnight after `now`.
    void SetTimer(double now);
    bool RewardClaimable(double now) const { return now >= nextStreakTime; }
    /// The same test, for the daily gift's tutorial.
    bool CheckForceClaim(double now) const { return RewardClaimable(now); }
    /// When claimable, the next claim waits for the coming local midnight.
    void ClaimReward(double now);

    std::string ToJson() const;
    /// Reads a stored record; "" or what is wrong with it.
    static std::string Read(const std::string& text, DailyRewardLocalData& out);
};

class StaticDailyRewardManager {
public:
    static constexpr const char* SaveDataKey = "_DailyRewardSaveData";
    static constexpr int32_t kDefaultGemBaseAmount = 2;

    StaticDailyRewardManager() = delete;

    /// The live record, loaded on first use: a fresh one (claimable now) is stored when there is
    /// none, and a bad one is kept aside and started afresh. Loads again when the store reloads.
    static DailyRewardLocalData& allLocalData();
    static int32_t gemBaseAmount();
    static void Deserialise();
    /// Writes the record; the store's autosave stores it.
    static void Serialize();

    /// The gift claimed now, when it is claimable: its gems go to the player through the gem
    /// reward's reveal, the next gift waits for the coming midnight, the claim observers hear it
    /// and the record is written. False (nothing changed) when it is not claimable.
    static bool ClaimGift();
    /// Called after every claim (the badge and the reminder refresh); an id for removing it.
    static int AddClaimedObserver(std::function<void()> observer);
    static void RemoveClaimedObserver(int id);

    /// Tests: forget the record and the observers; the next use loads again.
    static void ResetForTests();
};
