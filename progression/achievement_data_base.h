#pragma once
// The counter kinds: each turns a table row's choice of counter (a member name of the kind's
// enumeration) into a number read from one of the statistics records. The achievement kinds read
// the all-time totals and the running run; the daily kinds read the daily-mission counters, which
// restart with every new mission.
//
// A counter name that is not a member of the kind's enumeration is a data error: it is logged and
// the operation reads 0 (or changes nothing). Content check rejects such tables before they ship.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "progression/achievement_types.h"

class GamePlaySession;
struct GameSessionData;
class AllOutfitData;
class AllPetData;
struct SO_WorldDataTypes;

class AchievementDataBase {
public:
    explicit AchievementDataBase(achievementTypes id, std::string name)
        : achievementID(id), name_(std::move(name)) {}
    virtual ~AchievementDataBase() = default;

    achievementTypes achievementID;
    /// The running run's record, whose share is not in the totals yet (null: no run).
    GamePlaySession* IngameSessionData = nullptr;

    /// The count so far.
    virtual int32_t GetTotalAmount(const std::string& secondaryID) const;
    /// The part gathered in the run being played, not yet added to the totals.
    virtual int32_t GetSessionBonusAmount(const std::string& secondaryID) const;
    /// Overwrites the counter (developer use).
    virtual void ForceTotalAmount(const std::string& secondaryID, int32_t newAmount);
    /// True when `secondaryID` names a counter of this kind.
    virtual bool HasCounter(const std::string& secondaryID) const = 0;

    achievementTypes GetID() const { return achievementID; }
    /// True when `type` is the name of this kind's `achievementTypes` member.
    bool CheckTypeConvertor(const std::string& type) const;
    /// The kind's name in tables ("DailyMission_Data_PowerUp").
    const std::string& name() const { return name_; }

protected:
    /// The running run's record, or null.
    const GameSessionData* RunRecord() const;
    /// Logs a counter name that is not of this kind.
    void UnknownCounter(const std::string& secondaryID) const;

private:
    std::string name_;
};

/// Obstacles jumped over and slid under.
class AchievementData_ObstacleAvoid : public AchievementDataBase {
public:
    AchievementData_ObstacleAvoid() : AchievementData_ObstacleAvoid("AchievementData_ObstacleAvoid") {}
    int32_t GetTotalAmount(const std::string& secondaryID) const override;
    int32_t GetSessionBonusAmount(const std::string& secondaryID) const override;
    void ForceTotalAmount(const std::string& secondaryID, int32_t newAmount) override;
    bool HasCounter(const std::string& secondaryID) const override;

protected:
    explicit AchievementData_ObstacleAvoid(std::string name)
        : AchievementDataBase(achievementTypes::obstacle_avoidence, std::move(name)) {}
    /// The record the totals come from.
    virtual GameSessionData& Totals() const;
};

/// Power-ups picked up, per power-up.
class AchievementData_PowerUp : public AchievementDataBase {
public:
    AchievementData_PowerUp() : AchievementData_PowerUp("AchievementData_PowerUp") {}
    int32_t GetTotalAmount(const std::string& secondaryID) const override;
    int32_t GetSessionBonusAmount(const std::string& secondaryID) const override;
    void ForceTotalAmount(const std::string& secondaryID, int32_t newAmount) override;
    bool HasCounter(const std::string& secondaryID) const override;

protected:
    explicit AchievementData_PowerUp(std::string name)
        : AchievementDataBase(achievementTypes::powerup, std::move(name)) {}
    virtual GameSessionData& Totals() const;
};

/// Distance, portals, pet care, outfits, revives and gems.
class AchievementData_UniqueValues : public AchievementDataBase {
public:
    AchievementData_UniqueValues() : AchievementData_UniqueValues("AchievementData_UniqueValues") {}
    int32_t GetTotalAmount(const std::string& secondaryID) const override;
    int32_t GetSessionBonusAmount(const std::string& secondaryID) const override;
    void ForceTotalAmount(const std::string& secondaryID, int32_t newAmount) override;
    bool HasCounter(const std::string& secondaryID) const override;

    /// The outfit catalogue whose owned outfits `outfit_unlocked` counts (null: counts 0).
    const AllOutfitData* outfitData = nullptr;

protected:
    explicit AchievementData_UniqueValues(std::string name)
        : AchievementDataBase(achievementTypes::unique, std::move(name)) {}
    virtual GameSessionData& Totals() const;
    /// The value of `counter` in `record` (the outfit ownership count for outfit_unlocked).
    int32_t Read(const GameSessionData& record, UniqueAchievments counter) const;
    /// Outfits of the catalogue the player owns.
    int32_t OwnedOutfits() const;
};

/// Owned pets of one world.
class AchievementData_AnimalUnlocked : public AchievementDataBase {
public:
    AchievementData_AnimalUnlocked()
        : AchievementDataBase(achievementTypes::animal_unlocks, "AchievementData_AnimalUnlocked") {}
    int32_t GetTotalAmount(const std::string& secondaryID) const override;
    bool HasCounter(const std::string& secondaryID) const override;

    /// Each world's identity; a world missing here counts 0.
    std::vector<std::pair<WorldTypes, const SO_WorldDataTypes*>> worldTypeConvertor;
    const AllPetData* petData = nullptr;
};

class DailyMission_Data_ObstacleAvoid : public AchievementData_ObstacleAvoid {
public:
    DailyMission_Data_ObstacleAvoid() : AchievementData_ObstacleAvoid("DailyMission_Data_ObstacleAvoid") {}

protected:
    GameSessionData& Totals() const override;
};

class DailyMission_Data_PowerUp : public AchievementData_PowerUp {
public:
    DailyMission_Data_PowerUp() : AchievementData_PowerUp("DailyMission_Data_PowerUp") {}

protected:
    GameSessionData& Totals() const override;
};

class DailyMission_Data_UniqueValues : public AchievementData_UniqueValues {
public:
    DailyMission_Data_UniqueValues() : AchievementData_UniqueValues("DailyMission_Data_UniqueValues") {}
    int32_t GetTotalAmount(const std::string& secondaryID) const override;

protected:
    GameSessionData& Totals() const override;
};
