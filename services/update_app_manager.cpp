/*
 * Picks one of three start-up continuations and runs it if it is set. Decide settles the choice at
 * once or leaves it to whichever comes first, the remote config listener or the timed wait;
 * chosen_ turns the later one into a no-op. The three functions must be assigned before Decide,
 * which may call one before it returns.
 */
#include "services/update_app_manager.h"

#include "foundation/logger.h"
#include "services/static_remote_config_manager.h"

void UpdateAppManager::Decide() {
    if (started_) return;
    started_ = true;
    using Remote = StaticRemoteConfigManager;
    if (!Remote::reachable()) {
        if (endInitialScene) endInitialScene();
        chosen_ = true;
        return;
    }
    if (Remote::remoteConfigLoaded() || !Remote::fetchInFlight()) {
        Choose();
        return;
    }
    // The reference is tested because this component may be destroyed before the fetch answers.
    listener_ = Remote::AddRemoteConfigLoaded([self = engine::Ref<UpdateAppManager>(this)] {
        if (self) self->Choose();
    });
    tasks().Start(GiveUpWaiting());
}

engine::Task UpdateAppManager::GiveUpWaiting() {
    co_await engine::WaitRealSeconds(StaticRemoteConfigManager::kStartupWaitSeconds);
    if (chosen_) co_return;
    Logger::LogWarning("Remote config: no answer within 5 s; start-up goes on with the values there are");
    Choose();
}

void UpdateAppManager::Choose() {
    if (chosen_) return;
    chosen_ = true;
    if (listener_) StaticRemoteConfigManager::RemoveRemoteConfigLoaded(listener_);
    listener_ = 0;
    const auto forced = StaticRemoteConfigManager::GetConfigBool("ShowForcedAppUpdate");
    const auto optional = StaticRemoteConfigManager::GetConfigBool("ShowOptionalAppUpdate");
    std::function<void()>* next = &endInitialScene;
    // Both keys must be found, or endInitialScene runs: forced true with no optional key shows no
    // popup. With both true, forced wins.
    if (forced.found && optional.found) {
        if (forced.value)
            next = &showForceNewUpdate;
        else if (optional.value)
            next = &showOptionalUpdate;
    }
    if (*next) (*next)();
}

void UpdateAppManager::OnDestroy() {
    if (listener_) StaticRemoteConfigManager::RemoveRemoteConfigLoaded(listener_);
    listener_ = 0;
}
