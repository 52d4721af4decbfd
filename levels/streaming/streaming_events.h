#pragma once
// The event channels level streaming raises (the trace logs every raise by name).
#include "foundation/game_event.h"

namespace streaming_events {
GameEvent& LevelPrepared();          // a level was built and loaded
GameEvent& LevelShown();             // a level's first segment came into view
GameEvent& LevelRetired();           // a level was tidied away
GameEvent& OnNewWorldSpawned();      // a world became the current world
GameEvent& SpawnerHitBySomething();  // the runner crossed a level spawner
GameEvent& PortalHit();              // the runner entered a portal
}  // namespace streaming_events
