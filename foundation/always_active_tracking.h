#pragma once
// The autosave ticker. One lives for the whole process on the persistent object
// "[Trevik Active Tracking]"; every frame it adds the frame's game time (scaled, so nothing
// accumulates while the time scale is 0) and, once 5 s have gathered, calls
// SaveDataManager::DelayedSave() (which writes only when something changed).
//
// Saving on quit and on focus loss is the app's part: it calls SaveDataManager::Save() from the
// engine's suspend hook (Engine::AddSuspendHook).
#include "platform/scene.h"

namespace Trevik::SaveLoad {

class AlwaysActiveTracking : public engine::Component {
public:
    static constexpr float delayBetweenSaveChecks = 5.0f;
    static constexpr const char* ObjectName = "[Trevik Active Tracking]";

    /// Seconds of game time since the last save check.
    float saveCheckCounter = 0;

    /// At program start: create the ticker on its persistent object unless one exists.
    static AlwaysActiveTracking* EnsureExists();
    /// The live ticker, or null.
    static AlwaysActiveTracking* Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// One frame's step with this much game time (Update passes engine::Time::deltaTime()).
    void Tick(float scaledDeltaTime);
};

}  // namespace Trevik::SaveLoad
