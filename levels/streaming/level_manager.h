#pragma once
// Level streaming: keeps the level being run and the next one of the current world alive, plus a
// built level of the world behind a coming portal, and performs the level side of a world change.
#include <vector>

#include "levels/all_worlds_data.h"
#include "levels/branching_information.h"
#include "levels/environment/world_content_loads.h"
#include "levels/level_description.h"
#include "levels/level_settings.h"
#include "levels/streaming/level.h"
#include "levels/streaming/streaming_events.h"
#include "levels/streaming/world_spawned_event.h"
#include "platform/scene.h"

class LevelManager : public engine::Component {
public:
    void StartManager(const LevelDescription& levelDescription);
    /// The portal world's level (if any), then the next level of the current world.
    void SpawnAllLevels(const LevelDescription& sameLevelDescription,
                        const LevelDescription& newThemeLevelDescription);
    void PushNewLevel(const LevelDescription& same, const LevelDescription& newTheme) {
        SpawnAllLevels(same, newTheme);
    }

    // The four steps of a portal passage, in the order the passage calls them.
    void RepositionNewWorld();
    void OnPortalHit();
    void OnEndSlide();
    void BranchNotChosen();
    void OnLevelEntranceHit() {}

    Level* GetCurrentThemeActiveLevel() const;
    Level* GetCurrentThemeLastPlayedLevel() const;
    std::vector<LevelSegmentHandler*> GetCurrentThemedLevel() const;
    std::vector<LevelSegmentHandler*> GetNextThemedLevel() const;
    void DestroyAllActiveLevels();
    /// The run is over: every level is tidied, every world's content released and the game's time
    /// scale goes back to 1.
    void EndGame();
    /// The run scene goes: what this run requested is released.
    void OnDestroy() override { ReleaseAllContent(); }

    LevelSettings levelSettings;
    engine::Transform* targetObject = nullptr;
    const SO_AllWorldsData* allWorldData = nullptr;
    PlacementKinds kinds;
    /// The world the runner is in: the last one OnNewWorldSpawned announced.
    const SO_WorldDataTypes* currentWorld = nullptr;
    /// Raised with the world when a world becomes the current one (run start, portal entered).
    WorldSpawnedEvent OnNewWorldSpawned{streaming_events::OnNewWorldSpawned()};
    /// Told the world behind the coming portal whenever its level is built; may be null.
    BranchingInformation* branchInfo = nullptr;
    /// Which worlds' content is requested (the game's one record unless a test gives another).
    WorldContentLoads* contentLoads = &WorldContentLoads::Shared();
    std::vector<Level*> currentThemeLevels;
    Level* newThemeNextLevel = nullptr;

private:
    Level* SpawnGenericLevel(const LevelDescription& levelDescription,
                             const engine::Vec3& desiredLocalPosition, bool currentTheme);
    void SpawnNewThemedLevel(const LevelDescription& newTheme);
    void SpawnLevel(const LevelDescription& same);
    engine::Vec3 AfterActiveLevel() const;
    void EnterWorld(const SO_WorldDataTypes* world);
    /// Requests (or releases) the content of a world's catalogue.
    void LoadWorld(const SO_WorldDataTypes* world);
    void UnloadWorld(const SO_WorldDataTypes* world);
    void ReleaseAllContent();
};
