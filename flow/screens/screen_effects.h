#pragma once
// Small effects the run's screens share: a sound by clip name, a label's pulse, an element's
// flight onto another.
#include <string>

#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"

class GameEvent;

namespace screen_effects {

void PlaySound(const std::string& clip, float pitch = 1);
/// Scales to `scale` and back to 1, `half` seconds each way, on game time unless `unscaled`.
void Pulse(engine::UiElement* e, float scale, float half, engine::Component* owner, bool unscaled = false);
/// Moves `e` so that its centre lands on `target`'s centre in `seconds`.
engine::Tween FlyOnto(engine::UiElement* e, const engine::UiElement* target, float seconds,
                      engine::Component* owner);
void Raise(GameEvent* event);

}  // namespace screen_effects
