/*
 * Turns the run's progress into level descriptions and hands them to the level manager. StartRun
 * resets the counters and sends the first description; each spawner crossing then adds finished
 * segments, builds one description for the current world and one for its portal world, and
 * advances the level count. ScaleLevel does the shared work: it reads the counters and bespoke
 * jobs, and also changes the time scale and runner speed, so it is not a pure query. Counters must
 * therefore be updated in the order shown.
 */
#include "levels/scaler/level_scaler.h"

#include <algorithm>

#include "foundation/logger.h"
#include "levels/scaler/gem_walk.h"
#include "levels/scaler/world_unlocks.h"
#include "platform/random.h"
#include "platform/time.h"

// The jobs and counters must be set before ScaleLevel, which reads them. The tutorial is not
// counted, so the first scaled level after it is still built as number 0.
void LevelScaler::StartRun() {
    LoadBespokeUXs();
    numOfPastLevels = 0;
    recordedSegmentsCount = 0;
    desiredTimeScale = 1.0f;
    if (tutorialLevelCompleted() || !tutorial) {
        startDescription_ = ScaleLevel(GetStartingWorld());
        numOfPastLevels += 1;
    } else {
        // The authored tutorial stays as authored; the run gets its own copy with the portal.
        startDescription_ = *tutorial;
        startDescription_.PortalTo = GetStartingWorld();
    }
    if (levelManager) levelManager->StartManager(startDescription_);
}

void LevelScaler::EndRun() {
    UnloadBespokeUXs();
    engine::Time::setTimeScale(1.0f);
}

void LevelScaler::OnNextLevelSpawnerHit() {
    if (!levelManager) return;
    Level* last = levelManager->GetCurrentThemeLastPlayedLevel();
    Level* active = levelManager->GetCurrentThemeActiveLevel();
    if (last) {
        // Added before the ScaleLevel calls below, because they place the next gem by this total.
        recordedSegmentsCount += last->TotalSegments();
        const auto* unseen =
            levelUnlockData ? GetUnseenUnlockedWorld(*levelUnlockData, ownedPets()) : nullptr;
        const auto* lastTheme = last->registeredDescription.Theme;
        if (unseen && lastTheme && unseen->worldID == lastTheme->worldID) MarkSeen(unseen->worldID);
    }
    const LevelDescription same = ScaleLevel(active ? active->registeredDescription.Theme : nullptr);
    // Without a portal the Theme is null, and the level manager builds no portal level for it.
    const LevelDescription portal = ScaleLevel(active ? active->registeredDescription.PortalTo : nullptr);
    levelManager->SpawnAllLevels(same, portal);
    // Raised only after both descriptions are built, so that both are scaled for the same level
    // number.
    numOfPastLevels += 1;
}

LevelDescription LevelScaler::ScaleLevel(const SO_WorldDataTypes* worldTheme) {
    LevelDescription description;
    description.Theme = worldTheme;
    if (tierBucketData)
        description.NumLevelBlocks =
            tierBucketData->GetBucketAtLevel(numOfPastLevels).LevelBlocksInThisLevel();

    const int32_t frequency = levelUnlockData ? levelUnlockData->frequencyOfPortal : 3;
    // A frequency of 3 opens a portal at counts 2, 5, 8. Zero would divide by zero, so the plain
    // count is used and only count 2 qualifies.
    const int32_t portalRoll = frequency == 0 ? numOfPastLevels : numOfPastLevels % frequency;
    if (worldTheme && portalRoll == 2) description.PortalTo = GetRandomAvailableWorld(worldTheme);

    const int32_t lastReached = ReachedLevelBlocks(recentDistanceSum(), LevelSegment::Depth);
    if (tierBucketData) {
        const auto tiers = tierBucketData->GetPossibleTiers(numOfPastLevels, lastReached);
        for (const auto& [tier, weight] : tiers) description.UseTierTypesOf.Set(tier, weight);
    }

    // With minLevelToStart 3 the first increase comes at count 4. Each increase multiplies the
    // previous scale, up to maxTimeScale.
    if (numOfPastLevels - 1 >= timeScaleSettins.minLevelToStart)
        desiredTimeScale =
            std::min(desiredTimeScale * timeScaleSettins.timeScaleMultiplier, timeScaleSettins.maxTimeScale);
    // Computed from the initial value, not the current one, so the scale is not applied on top of
    // itself.
    if (runnerSpeed) runnerSpeed->RuntimeValue = runnerSpeed->GetInitialeValue() * desiredTimeScale;

    description.levelBlock = FindBestMatchedBespokeUXLevelBock();
    if (gemPickupTiers) description.GemAtSegment = NextGemAtSegment(*gemPickupTiers, recordedSegmentsCount);
    description.HasPowerup = numOfPastLevels % 3 == 1;
    return description;
}

const SO_WorldDataTypes* LevelScaler::GetStartingWorld() const {
    if (levelUnlockData)
        if (const auto* unseen = GetUnseenUnlockedWorld(*levelUnlockData, ownedPets())) return unseen;
    return GetRandomAvailableWorld(nullptr);
}

const SO_WorldDataTypes* LevelScaler::GetRandomAvailableWorld(const SO_WorldDataTypes* exceptWorld) const {
    if (!levelUnlockData) return nullptr;
    auto candidates = GetAllAvailableWorldTypes(*levelUnlockData, ownedPets());
    // Removes every entry of the excluded world. A null argument removes nothing, as the candidate
    // list holds no nulls.
    std::erase(candidates, exceptWorld);
    if (candidates.empty()) return nullptr;
    const auto* world =
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    if (!world) Logger::LogError("null world found in allworlddata");
    return world;
}

// The first job in authored order whose conditions hold wins; null means no bespoke block.
const LevelBlock* LevelScaler::FindBestMatchedBespokeUXLevelBock() const {
    const int32_t plays = playTimes();
    for (const auto& job : jobs)
        if (job.AllConditionsMet(plays) && job.BespokeUXData()) return job.BespokeUXData()->LevelBlockToShow;
    return nullptr;
}

void LevelScaler::LoadBespokeUXs() {
    // Drops checkers left from an earlier run, so a repeated load cannot double them.
    UnloadBespokeUXs();
    if (!bespokeUXs) return;
    for (const auto& bespoke : *bespokeUXs) {
        if (bespoke.TriggerConditions.empty()) {
            Logger::LogError("BespokeUX condition is empty " + bespoke.name);
            continue;
        }
        if (!bespoke.LevelBlockToShow) {
            Logger::LogError("BespokeUX trigger doesn't have linked story beat " + bespoke.name);
            continue;
        }
        BespokeUXChecker checker;
        if (checker.TryInit(bespoke)) jobs.push_back(std::move(checker));
    }
    // Prepared only once the list is complete, since growing the vector moves the checkers.
    for (auto& job : jobs) job.Prepare();
}

void LevelScaler::UnloadBespokeUXs() {
    for (auto& job : jobs) job.TidyUp();
    jobs.clear();
}
