#pragma once
// One statistics record: a run's counters, the all-time totals or the daily-mission period.
// Stored as the engine-style JSON of its fields, in declaration order.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json.h"

struct GameSessionData {
    int32_t PetTrailTokensCollected = 0;
    float DistanceTravelled = 0;
    int32_t Score = 0;
    int32_t PlayTimes = 0;
    int32_t Levels = 0;
    int32_t obstaclesJumped = 0;
    int32_t obstaclesSlide = 0;
    int32_t magnetUsed = 0;
    int32_t flyingUsed = 0;
    int32_t doubleTokenUsed = 0;
    int32_t shieldUsed = 0;
    int32_t portalUsed = 0;
    int32_t petFed = 0;
    int32_t portalSkipped = 0;
    int32_t revived = 0;
    int32_t gemsCollected = 0;
    int32_t petsCollected = 0;
    int32_t petPatted = 0;
    int32_t missionsCompleted = 0;
    std::vector<int32_t> allOutfitRan;

    /// Folds a finished run into these totals: best score, one more play, every counter summed.
    /// Counters saturate at the int32 limits rather than wrap.
    void SumUpSessionData(const GameSessionData& toAdd);

    /// Adds forward progress and keeps the score in step (the distance truncated towards zero).
    void AddDistance(float forward);

    /// Compact JSON text of the record.
    std::string ToJson() const;
    std::string ToString() const { return ToJson(); }

    /// Reads a stored record into `out`: "" for a good one (missing members keep their
    /// defaults, unknown ones are ignored); otherwise what is wrong with it (not an object, a
    /// counter that is not a whole number from 0 to the int32 limit, a distance that is negative
    /// or beyond a float, an outfit list that is not a list of ints), and `out` is untouched.
    static std::string Read(const engine::Json& json, GameSessionData& out);
    static std::string Read(const std::string& text, GameSessionData& out);
    /// The stored record, or a fresh one when the text is empty or bad (for readers that only
    /// look, such as tests and reports; the manager keeps bad records before resetting them).
    static GameSessionData Parse(const std::string& text);

    bool operator==(const GameSessionData&) const = default;
};

/// Adds two counters, saturating at the int32 limits.
int32_t SaturatingAdd(int32_t a, int32_t b);
