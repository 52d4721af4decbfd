#include "levels/streaming/level_manager.h"

#include "foundation/logger.h"
#include "platform/time.h"

void LevelManager::StartManager(const LevelDescription& levelDescription) {
    LevelDescription start = levelDescription;
    start.SpawnStartCamera = true;
    EnterWorld(start.Theme);
    SpawnGenericLevel(start, engine::Vec3(0.0f), true);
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
        if (currentThemeLevels.size() > 2) {
            currentThemeLevels.front()->TidyUp();
            currentThemeLevels.erase(currentThemeLevels.begin());
        }
    } else {
        newThemeNextLevel = level;
    }
    return level;
}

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
    if (branchInfo) branchInfo->currentWorld = newTheme.Theme;
    LevelDescription description = newTheme;
    description.SpawnStartCamera = true;
    SpawnGenericLevel(description, portalWorldAfterActiveLevel ? AfterActiveLevel() : engine::Vec3(0.0f),
                      false);
}

void LevelManager::SpawnLevel(const LevelDescription& same) {
    if (!same.Theme) return;
    LevelDescription description = same;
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
        DestroyAllActiveLevels();
        currentThemeLevels.push_back(level);
        EnterWorld(level->registeredDescription.Theme);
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
    for (auto* level : currentThemeLevels) level->StartExcistingLevel(targetObject);
}

void LevelManager::BranchNotChosen() {
    if (newThemeNextLevel) newThemeNextLevel->TidyUp();
    newThemeNextLevel = nullptr;
}

void LevelManager::CarryIntoNewWorld() {
    if (!newThemeNextLevel) {
        Logger::LogWarning("No new theme level to start");
        return;
    }
    // Levels ahead of the runner give way to the portal world; the one under it stays until it
    // falls behind, so the ground never vanishes.
    const float targetZ = targetObject ? targetObject->position().z : 0.0f;
    std::vector<Level*> kept;
    for (auto* level : currentThemeLevels) {
        if (level->transform()->position().z > targetZ)
            level->TidyUp();
        else
            kept.push_back(level);
    }
    currentThemeLevels = std::move(kept);
    Level* level = newThemeNextLevel;
    newThemeNextLevel = nullptr;
    currentThemeLevels.push_back(level);
    level->StartExcistingLevel(targetObject);
    EnterWorld(level->registeredDescription.Theme);
}

Level* LevelManager::GetCurrentThemeActiveLevel() const {
    if (currentThemeLevels.empty()) {
        Logger::LogWarning("Level manager not yet started or has no current theme level");
        return nullptr;
    }
    return currentThemeLevels.back();
}

Level* LevelManager::GetCurrentThemeLastPlayedLevel() const {
    if (currentThemeLevels.empty()) {
        Logger::LogWarning("Level manager not yet started or has no current theme level");
        return nullptr;
    }
    return currentThemeLevels.front();
}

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
    DestroyAllActiveLevels();
    BranchNotChosen();
    engine::Time::setTimeScale(1.0f);
}
