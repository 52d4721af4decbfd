/*
 * Builds the objects that the scene builders place by the dozen and hands them back for further
 * styling. The interface helpers stack: Label and Button each start from a Panel and set more
 * fields on it, so a change to Panel's defaults reaches them too. Both Bind forms end in one
 * listener child under the holder.
 */
#include "app/scenes/scene_building.h"

#include "foundation/shared_assets.h"

namespace scenes {

engine::GameObject* Primitive(engine::Scene& scene, const std::string& name, engine::Shape shape,
                              engine::Color color, engine::Vec3 position, engine::Vec3 scale,
                              engine::Transform* parent) {
    auto* obj = scene.CreateObject(name);
    // Parented first, so that the position and scale set next are local to that parent.
    if (parent) obj->transform()->SetParent(parent, false);
    obj->transform()->setLocalPosition(position);
    obj->transform()->setLocalScale(scale);
    obj->AddComponent<engine::PrimitiveRenderer>(shape, color);
    return obj;
}

engine::UiElement* Panel(engine::Scene& scene, const std::string& name, engine::UiRect rect,
                         engine::Color color, engine::Transform* parent) {
    auto* obj = scene.CreateObject(name);
    if (parent) obj->transform()->SetParent(parent, false);
    auto* e = obj->AddComponent<engine::UiElement>();
    e->rect = rect;
    e->color = color;
    e->cornerRadius = 40;
    return e;
}

engine::UiElement* Label(engine::Scene& scene, const std::string& name, engine::UiRect rect,
                         const std::string& text, float size, engine::Transform* parent) {
    // The fill has zero alpha, so just the text shows.
    auto* e = Panel(scene, name, rect, engine::Color(0, 0, 0, 0), parent);
    e->text = text;
    e->textSize = size;
    return e;
}

engine::UiElement* Button(engine::Scene& scene, const std::string& id, engine::UiRect rect,
                          const std::string& text, engine::Color color, std::function<void()> onClick,
                          engine::Transform* parent) {
    auto* e = Panel(scene, "Button_" + id, rect, color, parent);
    e->controlId = id;
    e->text = text;
    e->textSize = 64;
    e->onClick = std::move(onClick);
    // Raised above plain panels; callers derive the order of a button's icons and badges from this
    // value.
    e->sortOrder = 10;
    return e;
}

void Bind(engine::GameObject* holder, GameEvent& event, std::function<void()> response) {
    // A new child for each call, so one holder can carry several responses to the same event.
    auto* obj = holder->CreateChild("Listener_" + event.name());
    // The listener gets the event's address, so `event` must not be a temporary.
    obj->AddComponent<GameEventListener>(&event, std::move(response));
}

void Bind(engine::GameObject* holder, const EventName& event, std::function<void()> response) {
    Bind(holder, SharedAssets::Event(event), std::move(response));
}

}  // namespace scenes
