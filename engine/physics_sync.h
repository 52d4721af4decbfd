#pragma once
// The scene's side of the physics sync. An object that carries registered colliders reports when
// it moves or when its layer changes; the world re-reads exactly those colliders before its next
// step or query instead of looking at every collider.
namespace engine {

class Transform;

/// Puts `t` on the world's list of objects to re-read (once, however often it changes).
void QueuePhysicsSync(Transform& t);

}  // namespace engine
