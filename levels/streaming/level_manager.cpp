/*
 * Owns the levels around the runner: at most two of the current world, oldest first, and one
 * waiting behind a portal. StartManager requests content and builds the first level;
 * SpawnAllLevels then extends the track and may prepare a portal world. In a passage,
 * RepositionNewWorld shows the start of the waiting level, OnPortalHit makes it the current one,
 * and OnEndSlide starts its streaming. World content is requested before a level is built and
 * released when a branch is dropped or the run ends.
 */
#include "levels/streaming/level_manager.h"

#include "foundation/logger.h"
#include "platform/time.h"

void LevelManager::StartManager(const LevelDescription& levelDescription) {
    LoadWorld(levelDescription.Theme);
    if (allWorldData && contentLoads) {
        contentLoads->LoadAll(allWorldData->pickUpData);
        contentLoads->LoadAll(allWorldData->portalData);
    }
    LevelDescription start = levelDescription;
    start.SpawnStartCamera = true;
    // The world is announced before its first level is built.
    EnterWorld(start.Theme);
    SpawnGenericLevel(start, engine::Vec3(0.0f), true);
}

void LevelManager::LoadWorld(const SO_WorldDataTypes* world) {
    // A null world, or one without a catalogue, requests nothing.
    const SO_WorldReferenceData* data = allWorldData && world ? allWorldData->Find(world) : nullptr;
    if (data && contentLoads) contentLoads->LoadAll(*data);
}

void LevelManager::UnloadWorld(const SO_WorldDataTypes* world) {
    const SO_WorldReferenceData* data = allWorldData && world ? allWorldData->Find(world) : nullptr;
    if (data && contentLoads) contentLoads->UnloadAll(*data);
}

void LevelManager::EnterWorld(const SO_WorldDataTypes* world) {
    currentWorld = world;
    OnNewWorldSpawned.Invoke(world);
}

Level* LevelManager::SpawnGenericLevel(const LevelDescription& levelDescription,
                                       const engine::Vec3& desiredLocalPosition, bool currentTheme) {
    auto* level = Level::Create(currentTheme ? "CurrentThemeLevel" : "NewThemeLevel", levelSettings,
                                levelDescription, transform(), kinds);
    level->transform()->setLocalPosition(desiredLocalPosition);
    level->Load();
    if (currentTheme) {
        level->StartExcistingLevel(targetObject);
        currentThemeLevels.push_back(level);
        // With levels A and B in the list, adding C tidies A and leaves B and C. The front is then
        // the last played level and the back the newest.
        if (currentThemeLevels.size() > 2) {
            currentThemeLevels.front()->TidyUp();
            currentThemeLevels.erase(currentThemeLevels.begin());
        }
    } else {
        // Built and loaded but not streaming: its segments stay unshown until RepositionNewWorld
        // or OnEndSlide starts it.
        newThemeNextLevel = level;
    }
    return level;
}

// The next level begins where the newest one ends: one at z 0 with 31 segments of depth 30 puts it
// at z 930. With no current level it is the origin.
engine::Vec3 LevelManager::AfterActiveLevel() const {
    const Level* active = GetCurrentThemeActiveLevel();
    if (!active) return engine::Vec3(0.0f);
    return active->transform()->localPosition() +
           engine::Vec3(0, 0, LevelSegment::Depth * static_cast<float>(active->TotalSegments()));
}

void LevelManager::SpawnAllLevels(const LevelDescription& same, const LevelDescription& newTheme) {
    // A portal world the runner passed by without a passage call is still waiting: let it go.
    if (newThemeNextLevel) BranchNotChosen();
    SpawnNewThemedLevel(newTheme);
    SpawnLevel(same);
}

void LevelManager::SpawnNewThemedLevel(const LevelDescription& newTheme) {
    if (!newTheme.Theme) {
        newThemeNextLevel = nullptr;
        return;
    }
    LoadWorld(newTheme.Theme);
    // Set when the portal level is built, before the runner has entered it; the manager's own
    // currentWorld changes only in EnterWorld.
    if (branchInfo) branchInfo->currentWorld = newTheme.Theme;
    LevelDescription description = newTheme;
    description.SpawnStartCamera = true;
    // A portal world's level waits at the manager's origin, where the slide brings the runner.
    SpawnGenericLevel(description, engine::Vec3(0.0f), false);
}

void LevelManager::SpawnLevel(const LevelDescription& same) {
    if (!same.Theme) return;
    LevelDescription description = same;
    // The start camera belongs to the first level of a world, and this one continues the track.
    description.SpawnStartCamera = false;
    SpawnGenericLevel(description, AfterActiveLevel(), true);
}

void LevelManager::RepositionNewWorld() {
    if (!newThemeNextLevel) {
        Logger::LogWarning("No new theme level to start");
        return;
    }
    newThemeNextLevel->StartNewLevel(targetObject);
}

void LevelManager::OnPortalHit() {
    if (newThemeNextLevel) {
        Level* level = newThemeNextLevel;
        LoadWorld(level->registeredDescription.Theme);
        // The old levels go before the new one joins the list, otherwise it would be tidied with
        // them.
        DestroyAllActiveLevels();
        currentThemeLevels.push_back(level);
        EnterWorld(level->registeredDescription.Theme);
        // Cleared so that OnEndSlide turns to the current levels and a following BranchNotChosen
        // finds nothing to drop.
        newThemeNextLevel = nullptr;
    } else if (currentThemeLevels.empty()) {
        Logger::LogError("Portal hit however no new theme world ready yet");
    }
}

void LevelManager::OnEndSlide() {
    if (newThemeNextLevel) {
        newThemeNextLevel->StartExcistingLevel(targetObject);
        return;
    }
    // After a portal hit this list holds the entered level. Levels already streaming only have
    // their target set again.
    for (auto* level : currentThemeLevels) level->StartExcistingLevel(targetObject);
}

void LevelManager::BranchNotChosen() {
    if (newThemeNextLevel) {
        const SO_WorldDataTypes* world = newThemeNextLevel->registeredDescription.Theme;
        const Level* active = currentThemeLevels.empty() ? nullptr : currentThemeLevels.back();
        // The content stays when the newest current level uses the same world, as it is still on
        // the track.
        if (!active || active->registeredDescription.Theme != world) UnloadWorld(world);
        newThemeNextLevel->TidyUp();
    }
    newThemeNextLevel = nullptr;
}

Level* LevelManager::GetCurrentThemeActiveLevel() const {
    if (currentThemeLevels.empty()) {
        Logger::LogWarning("Level manager not yet started or has no current theme level");
        return nullptr;
    }
    // While only one level exists, this and GetCurrentThemeLastPlayedLevel return the same one.
    return currentThemeLevels.back();
}

Level* LevelManager::GetCurrentThemeLastPlayedLevel() const {
    if (currentThemeLevels.empty()) {
        Logger::LogWarning("Level manager not yet started or has no current theme level");
        return nullptr;
    }
    return currentThemeLevels.front();
}

// Returns up to four visible handlers, starting with the oldest level, so the next level
// contributes only when the first shows fewer than four.
std::vector<LevelSegmentHandler*> LevelManager::GetCurrentThemedLevel() const {
    std::vector<LevelSegmentHandler*> handlers;
    for (const auto* level : currentThemeLevels)
        for (auto* handler : level->segmentsVisible) {
            if (handlers.size() == 4) return handlers;
            handlers.push_back(handler);
        }
    return handlers;
}

std::vector<LevelSegmentHandler*> LevelManager::GetNextThemedLevel() const {
    std::vector<LevelSegmentHandler*> handlers;
    if (!newThemeNextLevel) return handlers;
    for (auto* handler : newThemeNextLevel->segmentsVisible) {
        if (handlers.size() == 5) break;
        handlers.push_back(handler);
    }
    return handlers;
}

void LevelManager::DestroyAllActiveLevels() {
    for (auto* level : currentThemeLevels) level->TidyUp();
    currentThemeLevels.clear();
}

void LevelManager::EndGame() {
    // Emptying the current list first means BranchNotChosen finds no active level and releases the
    // waiting world too.
    DestroyAllActiveLevels();
    BranchNotChosen();
    ReleaseAllContent();
    engine::Time::setTimeScale(1.0f);
}

// Goes through every catalogue, whether or not this run requested it. EndGame and OnDestroy both
// call it, so releases can repeat for the same content.
void LevelManager::ReleaseAllContent() {
    if (!allWorldData || !contentLoads) return;
    for (const auto& [world, catalogue] : allWorldData->allWorldDataReferences)
        if (catalogue) contentLoads->UnloadAll(*catalogue);
    contentLoads->UnloadAll(allWorldData->pickUpData);
    contentLoads->UnloadAll(allWorldData->portalData);
}
