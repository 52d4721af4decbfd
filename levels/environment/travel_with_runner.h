#pragma once
// Scenery that travels with the runner: it stays level with the runner along the track (at the
// track's start while the runner is hidden).
#include "platform/scene.h"

class TravelWithRunner : public engine::Component {
public:
    engine::Transform* runner = nullptr;
    void LateUpdate() override {
        const bool active = runner && runner->gameObject()->activeInHierarchy();
        transform()->setPosition({0, 0, active ? runner->position().z : 0.0f});
    }
};
