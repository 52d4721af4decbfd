/*
 * Builds one engine object from a parsed one, in a fixed sequence: child node, local pose,
 * renderers, layer, collider, trigger behaviour and last the caller's hook.
 */
#include "levels/streaming/placed_object.h"

#include "foundation/model_part_renderers.h"
#include "levels/streaming/level_spawner.h"
#include "levels/streaming/streaming_events.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "runner/runner_layers.h"

engine::GameObject* PlaceParsedObject(const LevelSegment::ParsedObject& object, engine::Transform* parent,
                                      const PlacementKinds& kinds) {
    const ModelAsset& model = *object.assetReference;
    auto* go = parent->gameObject()->CreateChild(model.path);
    auto* t = go->transform();
    t->setLocalPosition(object.Position);
    t->setLocalRotation(object.Rotation);
    t->setLocalScale(object.Scale);
    AddPrimitiveParts(go, model.parts);
    // Layers the runner's probes and the bot's look-ahead read: solid environment is ground.
    const RunnerLayers layers;
    // An obstacle mark wins over a pick-up mark. A model with neither mark and no solid collider
    // keeps the layer it was created with.
    if (object.obstacle) {
        go->layer = layers.obstacle;
    } else if (object.pickUp) {
        go->layer = layers.pickUp;
    } else if (model.HasCollider() && !model.isTrigger) {
        go->layer = layers.ground;
    }
    if (model.HasCollider()) {
        auto* collider = go->AddComponent<engine::BoxCollider>();
        collider->setCenter(model.colliderCenter);
        collider->setSize(model.colliderSize);
        collider->setIsTrigger(model.isTrigger);
    }
    // The null test matters: without it an object with no portal element would match a kind left
    // null and get a trigger.
    if (object.portalElement && object.portalElement == kinds.levelSpawner)
        go->AddComponent<LevelSpawner>(&streaming_events::SpawnerHitBySomething());
    else if (object.portalElement && object.portalElement == kinds.portal)
        go->AddComponent<LevelSpawner>(&streaming_events::PortalHit());
    // Runs last so the hook finds layer and collider already set.
    if (kinds.onPlaced) kinds.onPlaced(go, object);
    return go;
}
