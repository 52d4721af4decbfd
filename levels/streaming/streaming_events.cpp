#include "levels/streaming/streaming_events.h"

#include "foundation/shared_assets.h"

namespace streaming_events {
GameEvent& LevelPrepared() {
    return SharedAssets::Event("LevelPrepared");
}
GameEvent& LevelShown() {
    return SharedAssets::Event("LevelShown");
}
GameEvent& LevelRetired() {
    return SharedAssets::Event("LevelRetired");
}
GameEvent& OnNewWorldSpawned() {
    return SharedAssets::Event("OnNewWorldSpawned");
}
GameEvent& SpawnerHitBySomething() {
    return SharedAssets::Event("SpawnerHitBySomething");
}
GameEvent& PortalHit() {
    return SharedAssets::Event("PortalHit");
}
}  // namespace streaming_events
