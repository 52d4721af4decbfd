#pragma once
// The authored pick-up and power-up tables, read from content/pickups/pickups.json and
// content/powerups/powerups.json. A file with any problem is reported (file, field, problem) and
// the defaults stay in place.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/content_reader.h"
#include "platform/json.h"
#include "run_objects/pick_ups/pick_up_collector_settings.h"
#include "run_objects/pick_ups/pick_up_type.h"
#include "run_objects/power_ups/flying_power_up_settings.h"

class PickUpContent {
public:
    static constexpr const char* kPath = "pickups/pickups.json";

    /// Kind name -> event name, in authored order.
    using EventNames = std::vector<std::pair<const PickUpType*, std::string>>;

    std::vector<std::unique_ptr<PickUpType>> kinds;
    EventNames consumableEvents;
    EventNames powerUpEvents;
    PickUpCollectorSettings collectorSettings;
    /// Shared variable the soft reach refers to (the magnet widens it), and its authored value,
    /// which the file may repeat.
    std::string softPickUpRangeVariable = "PickUpRange";
    float softPickUpRange = 0;
    float pickablesMoveSpeed = 0.01f;

    const PickUpType* Find(const std::string& name) const;
    /// The collector settings with the soft reach bound to its shared variable.
    PickUpCollectorSettings BindCollectorSettings() const;
    /// Loads from the content folder; false (logged) when missing or malformed.
    bool Load();
    /// The same, with the problems noted instead of logged.
    bool Load(ContentProblems& problems);
    /// Reads an already parsed document; false with its problems noted when it is malformed.
    bool Read(const engine::Json& doc, ContentProblems& problems);

private:
    bool ReadFile(ContentFile& file);
};

class PowerUpContent {
public:
    static constexpr const char* kPath = "powerups/powerups.json";

    /// Kind -> base duration in seconds, in authored order.
    std::vector<std::pair<const PickUpType*, float>> durations;
    float magnetExtraRange = 2;
    FlyingPowerUpSettings flying;

    float DurationOf(const PickUpType* kind, float fallback) const;
    /// Loads from the content folder with the kinds of `kinds`; false (logged) when malformed.
    bool Load(const PickUpContent& kinds);
    bool Load(const PickUpContent& kinds, ContentProblems& problems);
    bool Read(const engine::Json& doc, const PickUpContent& kinds, ContentProblems& problems);

private:
    bool ReadFile(ContentFile& file, const PickUpContent& kinds);
};
