#pragma once
// The run's director for the track: picks the starting world (or the tutorial), and at every level
// spawner crossing prepares the next level of the current world and the one behind its portal.
#include <cstdint>
#include <functional>
#include <vector>

#include "flow/time_scale_controller.h"
#include "foundation/shared_variables.h"
#include "levels/bespoke_ux.h"
#include "levels/level_description.h"
#include "levels/level_unlock_data.h"
#include "levels/scaler/bespoke_ux_checker.h"
#include "levels/streaming/level_manager.h"
#include "levels/tier_buckets.h"

class LevelScaler {
public:
    LevelTimeScalingSettings timeScaleSettins;
    const std::vector<int32_t>* gemPickupTiers = nullptr;
    const LevelBlockTierBucketData* tierBucketData = nullptr;
    LevelManager* levelManager = nullptr;
    FloatVariable* runnerSpeed = nullptr;
    const LevelDescription* tutorial = nullptr;
    const LevelUnlockGoogleData* levelUnlockData = nullptr;
    const std::vector<BespokeUX>* bespokeUXs = nullptr;
    // What the scaler reads from other subsystems.
    std::function<int()> ownedPets = [] { return 0; };
    std::function<int32_t()> playTimes = [] { return 0; };
    std::function<float()> recentDistanceSum = [] { return 0.0f; };
    std::function<bool()> tutorialLevelCompleted = [] { return true; };

    int32_t numOfPastLevels = 0;
    float desiredTimeScale = 1.0f;
    int32_t recordedSegmentsCount = 0;
    std::vector<BespokeUXChecker> jobs;

    /// Run start: the first description goes to level streaming.
    void StartRun();
    void OnNextLevelSpawnerHit();
    /// Run end: bespoke checkers dropped and the game's time scale back to 1.
    void EndRun();

    LevelDescription ScaleLevel(const SO_WorldDataTypes* worldTheme);
    const SO_WorldDataTypes* GetStartingWorld() const;
    const SO_WorldDataTypes* GetRandomAvailableWorld(const SO_WorldDataTypes* exceptWorld) const;
    const LevelBlock* FindBestMatchedBespokeUXLevelBock() const;
    void LoadBespokeUXs();
    void UnloadBespokeUXs();
    /// The description the run started with (the tutorial is a copy, never the authored one).
    const LevelDescription& StartDescription() const { return startDescription_; }

private:
    LevelDescription startDescription_;
};
