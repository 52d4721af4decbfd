/*
 * Plays clips, tweens UI elements and raises events for screens that may lack some of their parts:
 * an empty clip name or a null element or event is passed over. Each tween is linked to the owner
 * component the caller gives.
 */
#include "flow/screens/screen_effects.h"

#include "audio/game_sounds.h"
#include "foundation/game_event.h"

namespace screen_effects {

void PlaySound(const std::string& clip, float pitch) {
    // Play gets the pitch as an offset from 1, so the default 1 goes in as 0.
    if (!clip.empty()) GameSounds::Play(clip, pitch - 1, 1);
}

void Pulse(engine::UiElement* e, float scale, float half, engine::Component* owner, bool unscaled) {
    if (!e) return;
    auto set = [e](engine::Vec2 s) { e->scale = s; };
    auto get = [e] { return e->scale; };
    // Ends a pulse still under way and starts again from 1, so overlapping calls do not begin at a
    // half-changed size.
    engine::Tweens::Kill(e);
    e->scale = engine::Vec2(1.0f);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::To(get, set, engine::Vec2(scale), half).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::To(get, set, engine::Vec2(1.0f), half).SetEase(engine::Ease::Linear))
        .SetUpdate(unscaled)
        .SetTarget(e)
        .SetLink(engine::Ref<engine::Component>(owner));
}

engine::Tween FlyOnto(engine::UiElement* e, const engine::UiElement* target, float seconds,
                      engine::Component* owner) {
    if (!e || !target) return {};
    // The offset between the two centres, applied to e's own place in its parent.
    const engine::UiRect from = e->screenRect();
    const engine::UiRect to = target->screenRect();
    // With e at x 10, its centre at 60 and the target's at 200, end.x is 150.
    const engine::Vec2 end(e->rect.x + to.center().x - from.center().x,
                           e->rect.y + to.center().y - from.center().y);
    // Filed under e->rect, not e, so the Kill(e) in Pulse does not stop a flight of the same
    // element.
    return engine::Tweens::To([e] { return engine::Vec2(e->rect.x, e->rect.y); },
                              [e](engine::Vec2 p) {
                                  e->rect.x = p.x;
                                  e->rect.y = p.y;
                              },
                              end, seconds)
        .SetEase(engine::Ease::InQuad)
        .SetTarget(&e->rect)
        .SetLink(engine::Ref<engine::Component>(owner));
}

void Raise(GameEvent* event) {
    if (event) event->Raise();
}

}  // namespace screen_effects
