/*
 * Resolves counter names from tables into fields of a statistics record and reads or overwrites
 * them. Each kind parses the name into its enumeration, picks the matching field through a helper
 * such as AvoidField, and takes the record from its virtual Totals(), so the daily kinds run the
 * same code against another record. The share of the run in progress comes separately through
 * RunRecord() and is not added to the total here. HasCounter is the quiet way to test a name, as
 * the reading and forcing methods log one they cannot parse.
 */
#include "progression/achievement_data_base.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flow/game_play_session.h"
#include "flow/game_session_manager.h"
#include "foundation/logger.h"
#include "outfits/outfit_data.h"
#include "outfits/static_local_outfit_data_manager.h"
#include "pets/pet_data.h"
#include "pets/static_local_pet_manager.h"

namespace {

// Distances count in whole units, halves to the even neighbour.
int32_t RoundDistance(float distance) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(static_cast<double>(distance));
    // Written as a negated test so that NaN, which fails every comparison, also ends here along
    // with zero and negative distances.
    if (!(rounded > 0)) return 0;
    // Clamps before the cast, because converting a double beyond the int32_t range is undefined
    // behaviour.
    if (rounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

// Any value but slide selects the jump counter. The result is not null, so callers dereference it
// directly.
int32_t* AvoidField(GameSessionData& r, AvoidenceTypes t) {
    return t == AvoidenceTypes::slide ? &r.obstaclesSlide : &r.obstaclesJumped;
}

// Callers dereference the result unchecked, which holds while each PowerupTypes member has a case
// here. A new member needs its case before a table can name it.
int32_t* PowerUpField(GameSessionData& r, PowerupTypes t) {
    switch (t) {
        case PowerupTypes::magnet:
            return &r.magnetUsed;
        case PowerupTypes::jetpack:
            return &r.flyingUsed;
        case PowerupTypes::shield:
            return &r.shieldUsed;
        case PowerupTypes::doubleToken:
            return &r.doubleTokenUsed;
    }
    return nullptr;
}

// The stored counter behind a unique counter, where it is one field of the record.
int32_t* UniqueField(GameSessionData& r, UniqueAchievments u) {
    // Three members have no plain integer field and reach the default: run_distance is kept as a
    // float, outfit_unlocked is computed from ownership, and equip_outfits is the size of a
    // collection.
    switch (u) {
        case UniqueAchievments::portals_used:
            return &r.portalUsed;
        case UniqueAchievments::pets_played_with:
            return &r.petPatted;
        case UniqueAchievments::pets_fed:
            return &r.petFed;
        case UniqueAchievments::portals_skipped:
            return &r.portalSkipped;
        case UniqueAchievments::missions_completed:
            return &r.missionsCompleted;
        case UniqueAchievments::revive:
            return &r.revived;
        case UniqueAchievments::gems_collection:
            return &r.gemsCollected;
        default:
            return nullptr;
    }
}

// Lets a counter without a field read as 0.
int32_t ReadOrZero(const int32_t* field) {
    return field ? *field : 0;
}

}  // namespace

// ---- AchievementDataBase ----

int32_t AchievementDataBase::GetTotalAmount(const std::string&) const {
    return 0;
}

// The pet kind inherits this default, so its unlocks show up in the total alone.
int32_t AchievementDataBase::GetSessionBonusAmount(const std::string&) const {
    return 0;
}

// Does nothing unless a kind overrides it; the pet kind does not, since its count is derived from
// ownership and has no field to set.
void AchievementDataBase::ForceTotalAmount(const std::string&, int32_t) {}

// A daily kind hands the same achievementID to the base as its achievement counterpart, so both
// accept the same type name. Unknown text gives false.
bool AchievementDataBase::CheckTypeConvertor(const std::string& type) const {
    const auto parsed = ParseMember<achievementTypes>(AchievementTypeNames(), type);
    return parsed && *parsed == achievementID;
}

const GameSessionData* AchievementDataBase::RunRecord() const {
    return IngameSessionData ? IngameSessionData->GameSession() : nullptr;
}

void AchievementDataBase::UnknownCounter(const std::string& secondaryID) const {
    Logger::LogError("'" + secondaryID + "' is not a counter of " + name_ + ": it counts 0");
}

// ---- Obstacles ----

GameSessionData& AchievementData_ObstacleAvoid::Totals() const {
    // Virtual so that a daily kind can swap the record while the parsing and field choice stay
    // shared.
    return GameSessionManager::OverallGameSession();
}

bool AchievementData_ObstacleAvoid::HasCounter(const std::string& secondaryID) const {
    return ParseMember<AvoidenceTypes>(AvoidenceTypeNames(), secondaryID).has_value();
}

int32_t AchievementData_ObstacleAvoid::GetTotalAmount(const std::string& secondaryID) const {
    const auto t = ParseMember<AvoidenceTypes>(AvoidenceTypeNames(), secondaryID);
    // The comma runs the logging call, which returns nothing, and then yields 0 as the result.
    if (!t) return UnknownCounter(secondaryID), 0;
    return *AvoidField(Totals(), *t);
}

int32_t AchievementData_ObstacleAvoid::GetSessionBonusAmount(const std::string& secondaryID) const {
    const auto t = ParseMember<AvoidenceTypes>(AvoidenceTypeNames(), secondaryID);
    if (!t) return UnknownCounter(secondaryID), 0;
    const GameSessionData* run = RunRecord();
    if (!run) return 0;
    // AvoidField needs a mutable record and the run is const here, so the field is picked from a
    // copy and the run's own record stays untouched.
    GameSessionData copy = *run;
    return *AvoidField(copy, *t);
}

void AchievementData_ObstacleAvoid::ForceTotalAmount(const std::string& secondaryID, int32_t newAmount) {
    const auto t = ParseMember<AvoidenceTypes>(AvoidenceTypeNames(), secondaryID);
    if (!t) return UnknownCounter(secondaryID);
    *AvoidField(Totals(), *t) = newAmount;
}

// ---- Power-ups ----

GameSessionData& AchievementData_PowerUp::Totals() const {
    return GameSessionManager::OverallGameSession();
}

bool AchievementData_PowerUp::HasCounter(const std::string& secondaryID) const {
    return ParseMember<PowerupTypes>(PowerupTypeNames(), secondaryID).has_value();
}

int32_t AchievementData_PowerUp::GetTotalAmount(const std::string& secondaryID) const {
    const auto t = ParseMember<PowerupTypes>(PowerupTypeNames(), secondaryID);
    if (!t) return UnknownCounter(secondaryID), 0;
    // The parsed value is one of the four members, so PowerUpField does not return null.
    return *PowerUpField(Totals(), *t);
}

int32_t AchievementData_PowerUp::GetSessionBonusAmount(const std::string& secondaryID) const {
    const auto t = ParseMember<PowerupTypes>(PowerupTypeNames(), secondaryID);
    if (!t) return UnknownCounter(secondaryID), 0;
    const GameSessionData* run = RunRecord();
    if (!run) return 0;
    // Copied for the same reason as in the obstacle kind: the field helper takes a non-const
    // reference.
    GameSessionData copy = *run;
    return *PowerUpField(copy, *t);
}

void AchievementData_PowerUp::ForceTotalAmount(const std::string& secondaryID, int32_t newAmount) {
    const auto t = ParseMember<PowerupTypes>(PowerupTypeNames(), secondaryID);
    if (!t) return UnknownCounter(secondaryID);
    *PowerUpField(Totals(), *t) = newAmount;
}

// ---- Unique values ----

GameSessionData& AchievementData_UniqueValues::Totals() const {
    return GameSessionManager::OverallGameSession();
}

bool AchievementData_UniqueValues::HasCounter(const std::string& secondaryID) const {
    return ParseMember<UniqueAchievments>(UniqueAchievmentNames(), secondaryID).has_value();
}

// Walks the catalogue and not the player's possessions, so an owned outfit that is absent from the
// catalogue is not counted.
int32_t AchievementData_UniqueValues::OwnedOutfits() const {
    if (!outfitData) return 0;
    int32_t owned = 0;
    for (const OutfitDataType& outfit : outfitData->allOutfitDataTypes)
        if (StaticLocalOutfitDataManager::CheckIfOwned(outfit.ID)) ++owned;
    return owned;
}

int32_t AchievementData_UniqueValues::Read(const GameSessionData& record, UniqueAchievments counter) const {
    // These two counters are settled before the field lookup: distance has to be rounded from a
    // float, and the outfit count ignores the record altogether.
    if (counter == UniqueAchievments::run_distance) return RoundDistance(record.DistanceTravelled);
    if (counter == UniqueAchievments::outfit_unlocked) return OwnedOutfits();
    GameSessionData copy = record;
    // equip_outfits has no field and reads 0 here; the daily kind answers it before calling Read.
    return ReadOrZero(UniqueField(copy, counter));
}

int32_t AchievementData_UniqueValues::GetTotalAmount(const std::string& secondaryID) const {
    const auto u = ParseMember<UniqueAchievments>(UniqueAchievmentNames(), secondaryID);
    if (!u) return UnknownCounter(secondaryID), 0;
    return Read(Totals(), *u);
}

int32_t AchievementData_UniqueValues::GetSessionBonusAmount(const std::string& secondaryID) const {
    const auto u = ParseMember<UniqueAchievments>(UniqueAchievmentNames(), secondaryID);
    if (!u) return UnknownCounter(secondaryID), 0;
    const GameSessionData* run = RunRecord();
    if (!run) return 0;
    // Only the counters listed report a share of the run. missions_completed also falls to the
    // default and gives 0, even though the record has a field for it.
    switch (*u) {
        case UniqueAchievments::run_distance:
        case UniqueAchievments::portals_used:
        case UniqueAchievments::portals_skipped:
        case UniqueAchievments::revive:
        case UniqueAchievments::gems_collection:
            return Read(*run, *u);
        default:
            return 0;  // pet care and outfits happen between runs
    }
}

void AchievementData_UniqueValues::ForceTotalAmount(const std::string& secondaryID, int32_t newAmount) {
    const auto u = ParseMember<UniqueAchievments>(UniqueAchievmentNames(), secondaryID);
    if (!u) return UnknownCounter(secondaryID);
    GameSessionData& totals = Totals();
    // Distance is stored as a float, so large amounts may be rounded: 16777217 is kept as
    // 16777216. For outfit_unlocked and equip_outfits UniqueField returns null and the call
    // changes nothing.
    if (*u == UniqueAchievments::run_distance)
        totals.DistanceTravelled = static_cast<float>(newAmount);
    else if (int32_t* field = UniqueField(totals, *u))
        *field = newAmount;
}

// ---- Pets of a world ----

bool AchievementData_AnimalUnlocked::HasCounter(const std::string& secondaryID) const {
    return ParseMember<WorldTypes>(WorldTypeNames(), secondaryID).has_value();
}

// Goes from the name to the enumeration member, from there to the world's data pointer, and then
// to that world's pets, counting those the player has unlocked. A missing link on the way gives 0.
int32_t AchievementData_AnimalUnlocked::GetTotalAmount(const std::string& secondaryID) const {
    const auto w = ParseMember<WorldTypes>(WorldTypeNames(), secondaryID);
    if (!w) return UnknownCounter(secondaryID), 0;
    if (!petData) return 0;
    const SO_WorldDataTypes* world = nullptr;
    // The loop runs to the end, so if a world is listed twice the last entry wins.
    for (const auto& [type, data] : worldTypeConvertor)
        if (type == *w) world = data;
    const auto* pets = world ? petData->GetPetsInWorld(world) : nullptr;
    if (!pets) return 0;
    int32_t owned = 0;
    // Null entries in the world's list are skipped.
    for (const PetDataVariations* pet : *pets)
        if (pet && StaticLocalPetManager::GetUnlockedPetLocalData(pet->petID)) ++owned;
    return owned;
}

// ---- Daily kinds: the daily-mission counters ----

GameSessionData& DailyMission_Data_ObstacleAvoid::Totals() const {
    // Redirects both reading and forcing of totals to the daily record. GetSessionBonusAmount is
    // inherited unchanged and still looks at the running run.
    return GameSessionManager::GetDailyMissionData();
}

GameSessionData& DailyMission_Data_PowerUp::Totals() const {
    return GameSessionManager::GetDailyMissionData();
}

GameSessionData& DailyMission_Data_UniqueValues::Totals() const {
    return GameSessionManager::GetDailyMissionData();
}

// Overridden for equip_outfits alone, whose value is the size of allOutfitRan. The size is capped
// at the int32_t maximum before the cast, so it cannot wrap to a negative count.
int32_t DailyMission_Data_UniqueValues::GetTotalAmount(const std::string& secondaryID) const {
    const auto u = ParseMember<UniqueAchievments>(UniqueAchievmentNames(), secondaryID);
    if (!u) return UnknownCounter(secondaryID), 0;
    // Distinct outfits worn at a run's start since the mission was handed out.
    if (*u == UniqueAchievments::equip_outfits)
        return static_cast<int32_t>(
            std::min<size_t>(Totals().allOutfitRan.size(), std::numeric_limits<int32_t>::max()));
    // outfit_unlocked still counts every owned outfit of the catalogue here, as Read does not take
    // it from the daily record.
    return Read(Totals(), *u);
}
