/*
 * Each function looks its event up in SharedAssets on every call and keeps no copy, so code that
 * raises an event and code that listens to it meet through the shared name alone.
 */
#include "levels/streaming/streaming_events.h"

#include "foundation/shared_assets.h"

namespace streaming_events {
GameEvent& LevelPrepared() {
    return SharedAssets::Event(SharedNames::LevelPrepared);
}
GameEvent& LevelShown() {
    return SharedAssets::Event(SharedNames::LevelShown);
}
GameEvent& LevelRetired() {
    return SharedAssets::Event(SharedNames::LevelRetired);
}
GameEvent& OnNewWorldSpawned() {
    return SharedAssets::Event(SharedNames::OnNewWorldSpawned);
}
GameEvent& SpawnerHitBySomething() {
    return SharedAssets::Event(SharedNames::SpawnerHitBySomething);
}
GameEvent& PortalHit() {
    return SharedAssets::Event(SharedNames::PortalHit);
}
}  // namespace streaming_events
