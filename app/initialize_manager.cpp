#include "app/initialize_manager.h"

#include "app/game_scenes.h"
#include "foundation/logger.h"
#include "localization/static_localization_manager.h"
#include "platform/time.h"

std::vector<std::function<void()>>& Initializemanager::startUpDuties() {
    static std::vector<std::function<void()>> duties;
    return duties;
}

void Initializemanager::Awake() {
    // The social SDK, the first-open analytics event and remote configuration come with the
    // services; until then the start-up only records where the program is.
    StaticSceneManager::launchedInInt = true;
    // The language is chosen (and, at a first launch, detected and stored) before any label shows.
    StaticLocalizationManager::GetCurrentLanguage();
}

void Initializemanager::EndInitialScene() {
    tasks().Start(SceneLoading());
    for (auto& duty : startUpDuties()) duty();
}

engine::Task Initializemanager::SceneLoading() {
    float timer = 0;
    int frames = 0;
    while (timer < kMeasureSeconds) {
        frames += 1;
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (static_cast<float>(frames) / kMeasureSeconds < kMinFramesPerSecond) {
        Logger::Log("Slow device: using the lighter scenes");
        StaticSceneManager::AddScenePostFix(GameScenes::TitleScene, "Optimized");
        StaticSceneManager::AddScenePostFix(GameScenes::RunnerGameScene, "Optimized");
    }
    co_await engine::WaitSeconds(delaySceneChange);
    if (transition) {
        transition->LoadLevel(GameScenes::TitleScene, GameScenes::InitialScene);
    } else {
        Logger::LogError("The start-up scene has no transition");
    }
}
