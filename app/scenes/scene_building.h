#pragma once
// Small helpers the scene builders share: primitives, interface panels and buttons, and the
// event-to-response bindings (one GameEventListener each).
#include <functional>
#include <string>

#include "foundation/game_event.h"
#include "foundation/shared_names.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace scenes {

engine::GameObject* Primitive(engine::Scene& scene, const std::string& name, engine::Shape shape,
                              engine::Color color, engine::Vec3 position, engine::Vec3 scale,
                              engine::Transform* parent = nullptr);

engine::UiElement* Panel(engine::Scene& scene, const std::string& name, engine::UiRect rect,
                         engine::Color color, engine::Transform* parent = nullptr);
engine::UiElement* Label(engine::Scene& scene, const std::string& name, engine::UiRect rect,
                         const std::string& text, float size, engine::Transform* parent = nullptr);
/// A tappable control with a stable id.
engine::UiElement* Button(engine::Scene& scene, const std::string& id, engine::UiRect rect,
                          const std::string& text, engine::Color color, std::function<void()> onClick,
                          engine::Transform* parent = nullptr);

/// Bind `response` to `event` on a listener object under `holder`.
void Bind(engine::GameObject* holder, GameEvent& event, std::function<void()> response);
/// The same for a shared event of the game.
void Bind(engine::GameObject* holder, const EventName& event, std::function<void()> response);

}  // namespace scenes
