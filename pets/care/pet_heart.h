#pragma once
// A heart that flies from the pet to the happiness bar when the pet grows happier, and is gone
// when it arrives.
#include "platform/scene.h"
#include "platform/ui.h"

class PetHeart : public engine::Component {
public:
    /// Interface units are 100 pixels: 10 a second crosses the screen's width in about a second.
    static constexpr float kUnit = 100.0f;
    static constexpr float kSpeed = 10.0f * kUnit;
    static constexpr float kArriveDistance = 1.0f * kUnit;
    static constexpr float kSize = 84.0f;

    /// Where it flies to (its centre); the heart goes when the target does.
    engine::Ref<engine::GameObject> target;

    void Update() override;
};

/// A heart at interface point `from` in `scene`, drawn above the screens at `sortOrder`, flying to
/// `target`'s centre.
PetHeart* SpawnPetHeart(engine::Scene& scene, engine::Vec2 from, engine::GameObject* target, int sortOrder);
