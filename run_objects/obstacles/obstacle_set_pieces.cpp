#include "run_objects/obstacles/obstacle_set_pieces.h"

#include <algorithm>

#include "foundation/logger.h"
#include "foundation/shared_assets.h"
#include "platform/physics.h"
#include "run_objects/obstacles/interactable_enabler.h"
#include "run_objects/obstacles/interactable_layer.h"
#include "run_objects/obstacles/interactable_movement.h"
#include "run_objects/obstacles/interactable_start_animation.h"
#include "run_objects/obstacles/obstacle_set_piece_content.h"
#include "run_objects/obstacles/trigger_events.h"

namespace {

// The sensor finds the interactable by this small trigger; it never blocks the runner.
constexpr float kSensorRadius = 0.5f;
// Volumes stay inside the obstacle's depth so a runner stopped against its face is not counted.
constexpr float kVolumeInset = 0.2f;

engine::Transform* MakeMarker(engine::GameObject* parent, const char* name, const ObstacleMarker& m) {
    auto* t = parent->CreateChild(name)->transform();
    t->setLocalPosition(m.position);
    t->setLocalEulerAngles(m.rotation);
    t->setLocalScale(m.scale);
    return t;
}

void AddCountVolume(engine::GameObject* obj, ObstacleSetPiece::Counts counts) {
    if (counts == ObstacleSetPiece::Counts::None) return;
    engine::Vec3 center(0, 0.5f, 0), size(1.0f);
    if (auto* box = obj->GetComponent<engine::BoxCollider>()) {
        center = box->center();
        size = box->size();
    }
    const float depth = std::max(size.z - 2 * kVolumeInset, 0.2f);
    const float width = std::max(size.x - 2 * kVolumeInset, 0.2f);
    auto* volume = obj->CreateChild(counts == ObstacleSetPiece::Counts::Jump ? "JumpVolume" : "SlideVolume");
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->setIsTrigger(true);
    if (counts == ObstacleSetPiece::Counts::Jump) {
        // Above the obstacle: only a runner in the air passes through.
        box->setSize(engine::Vec3(width, 1.6f, depth));
        box->setCenter(engine::Vec3(center.x, center.y + size.y * 0.5f + 0.9f, center.z));
    } else {
        // Under the obstacle: only a runner low enough to get beneath passes through.
        box->setSize(engine::Vec3(width, 0.8f, depth));
        box->setCenter(engine::Vec3(center.x, center.y - size.y * 0.5f - 0.5f, center.z));
    }
    auto* trigger = volume->AddComponent<ObstacleTriggerEvent>();
    trigger->eventTrigger =
        &SharedAssets::Event(counts == ObstacleSetPiece::Counts::Jump ? SharedNames::OnObstacleJumped
                                                                      : SharedNames::OnObstacleSlid);
}

void AddSensorTarget(engine::GameObject* rig) {
    rig->layer = kInteractableLayer;
    auto* sensor = rig->AddComponent<engine::SphereCollider>();
    sensor->setIsTrigger(true);
    sensor->setRadius(kSensorRadius);
}

InteractableBase* AttachMovement(engine::GameObject* obj, const ObstacleSetPiece& p) {
    // Built under the obstacle; on creation the movement hangs the obstacle under its moving part.
    auto* rig = obj->CreateChild("SetPiece " + p.name);
    AddSensorTarget(rig);
    auto* moving = rig->CreateChild("Moving")->transform();
    auto* m = rig->AddComponent<Interactable_Movement>();
    m->normalSoundEffect = p.sound;
    m->positionChange = p.positionChange;
    m->rotationChange = p.rotationChange;
    m->scaleChange = p.scaleChange;
    m->deActivateOnStart = p.deActivateOnStart;
    m->actualObject = moving;
    m->startPosition = MakeMarker(rig, "Start", p.start);
    m->endPosition = MakeMarker(rig, "End", p.end);
    m->characterSpeed = &SharedAssets::Float(SharedNames::RunnerSpeed);
    m->activatorRange = p.activatorRange;
    m->ease = p.ease;
    return m;
}

// Beside the obstacle, not under it: a hidden obstacle's colliders are out of the world, and the
// sensor target must stay in it.
engine::GameObject* MakeRigBeside(engine::GameObject* obj, const ObstacleSetPiece& p) {
    engine::Transform* parent = obj->transform()->parent();
    auto* rig = parent ? parent->gameObject()->CreateChild("SetPiece " + p.name)
                       : engine::CreateObject("SetPiece " + p.name);
    rig->transform()->setPosition(obj->transform()->position());
    AddSensorTarget(rig);
    return rig;
}

InteractableBase* AttachEnabler(engine::GameObject* obj, const ObstacleSetPiece& p) {
    auto* rig = MakeRigBeside(obj, p);
    auto* e = rig->AddComponent<Interactable_Enabler>();
    e->normalSoundEffect = p.sound;
    e->Object = obj;
    return e;
}

InteractableBase* AttachAnimation(engine::GameObject* obj, const ObstacleSetPiece& p,
                                  const SetPieceRunAssets& assets) {
    auto* rig = MakeRigBeside(obj, p);
    // The rig takes the obstacle's placed turn and mirroring, so the authored keys are relative
    // to the placement and a mirrored obstacle falls the mirrored way.
    engine::Transform* rigT = rig->transform();
    rigT->setRotation(obj->transform()->rotation());
    rigT->setLocalScale(obj->transform()->localScale());
    auto* pivot = rig->CreateChild("Animated");
    obj->transform()->SetParent(pivot->transform(), true);
    auto* animator = pivot->AddComponent<engine::Animator>();
    animator->clip = p.animation;
    // Disabled before it comes to life, so it never snaps to its first pose before activation.
    animator->setEnabled(false);
    auto* a = rig->AddComponent<Interactable_StartAnimation>();
    a->normalSoundEffect = p.sound;
    a->animator = animator;
    a->obstacleProp = obj;
    a->disablePropOnStart = p.disablePropOnStart;
    a->delaySoundEffect = p.delaySoundEffect;
    a->playCharacterReactionSound = p.playCharacterReactionSound;
    a->ObjectFallingCharacterSoundEvent = assets.objectFallingCharacterSound;
    a->flyingBooster = assets.flyingBooster;
    return a;
}

}  // namespace

InteractableBase* AttachObstacleSetPiece(engine::GameObject* obj, const ObstacleSetPiece& setPiece,
                                         const SetPieceRunAssets& assets) {
    if (!obj) {
        Logger::LogError("Obstacle set piece \"" + setPiece.name + "\" has no object to attach to");
        return nullptr;
    }
    // Fields are in place before the pieces come to life.
    engine::LifecycleBatch batch;
    AddCountVolume(obj, setPiece.counts);
    switch (setPiece.kind) {
        case ObstacleSetPiece::Kind::Enabler:
            return AttachEnabler(obj, setPiece);
        case ObstacleSetPiece::Kind::Animation:
            return AttachAnimation(obj, setPiece, assets);
        case ObstacleSetPiece::Kind::Still:
            return nullptr;
        case ObstacleSetPiece::Kind::Movement:
            break;
    }
    return AttachMovement(obj, setPiece);
}

InteractableBase* AttachObstacleSetPiece(engine::GameObject* obj, const std::string& setPieceName,
                                         const SetPieceRunAssets& assets) {
    const ObstacleSetPiece* piece = ObstacleSetPieceContent::Shared().Find(setPieceName);
    if (!piece) {
        Logger::LogError("Unknown obstacle set piece \"" + setPieceName + "\"", obj);
        return nullptr;
    }
    return AttachObstacleSetPiece(obj, *piece, assets);
}
