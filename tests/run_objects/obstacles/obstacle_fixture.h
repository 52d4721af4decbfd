#pragma once
// Set-piece tests: a headless engine at 60 frames a second, a recording sound output, and a
// placed obstacle (holder under a segment node) to animate.
#include "run_objects/obstacles/interactable_movement.h"
#include "run_objects/run_objects_fixture.h"

class ObstacleTest : public RunObjectsTest {
protected:
    static constexpr int kFps = 60;

    void RunSeconds(float s) { RunFrames(static_cast<int>(s * kFps + 0.5f)); }

    // segment > holder (solid box) > interactable (markers and moving part under it)
    Interactable_Movement* MakeMovement(engine::Vec3 start, engine::Vec3 end, bool pos, bool rot,
                                        bool scale) {
        engine::LifecycleBatch batch;
        segment = MakeObject("segment", {0, 0, 0});
        holder = MakeBox("holder", {0, 0, 10}, {1, 1, 1}, kObstacleLayer, segment->transform());
        auto* rig = holder->CreateChild("rig");
        auto* moving = rig->CreateChild("moving")->transform();
        auto* s = rig->CreateChild("start")->transform();
        auto* e = rig->CreateChild("end")->transform();
        s->setLocalPosition(start);
        e->setLocalPosition(end);
        auto* m = rig->AddComponent<Interactable_Movement>();
        m->positionChange = pos;
        m->rotationChange = rot;
        m->scaleChange = scale;
        m->actualObject = moving;
        m->startPosition = s;
        m->endPosition = e;
        m->characterSpeed = &speed;
        m->activatorRange = 30;
        m->normalSoundEffect.clip = "stone_slide";
        return m;
    }

    FloatVariable speed{15.0f, "RunnerSpeed"};
    engine::GameObject* segment = nullptr;
    engine::GameObject* holder = nullptr;
};
