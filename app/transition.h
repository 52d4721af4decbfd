#pragma once
// The full-screen scene change: a logo-shaped mask grows over the screen, the logo fades in, the
// next scene loads underneath, the old one unloads, then it all uncovers again. Real time
// throughout, so a paused game still changes scene.
#include "app/game_scenes.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

struct AnimationAttributes {
    float duration = 0.35f;
    float initialRotation = 0;
    float desiredRotation = 0;
    engine::Vec2 intialScale{0, 0};
    engine::Vec2 desiredScale{1, 1};
};

class Transition : public engine::Component {
public:
    AnimationAttributes inAnimation{0.35f, 0, 0, {0, 0}, {1.2f, 1.2f}};
    AnimationAttributes outAnimation{0.35f, 0, 0, {1.2f, 1.2f}, {0, 0}};
    float colorFadingDuration = 0.25f;
    engine::UiElement* kelvaLogoNormal = nullptr;  // the full logo
    engine::UiElement* kelvaLogoMask = nullptr;    // the mask that grows over the screen

    void LoadLevel(GameScenes levelToLoad, GameScenes levelToUnload);
    bool running() const { return running_; }

    /// A ready-made overlay object (mask + logo) in the given scene.
    static Transition* Create(engine::Scene& scene);

private:
    engine::Task Fade(GameScenes levelToLoad, GameScenes levelToUnload);
    void SetMaskScale(engine::Vec2 scale);
    bool running_ = false;
};
