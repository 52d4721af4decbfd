#pragma once
// One authored obstacle set piece: how a placed obstacle comes to life as the runner approaches
// (or that it stands still where the level put it), and which trigger volume counts the runner
// getting past it.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/tween.h"
#include "run_objects/obstacles/interactable_sound.h"

struct ObstacleMarker {
    engine::Vec3 position{0.0f};
    engine::Vec3 rotation{0.0f};  // Euler degrees
    engine::Vec3 scale{1.0f};
};

struct ObstacleSetPiece {
    /// Still: shown and in place from the start; nothing comes to life, only the count volume.
    enum class Kind { Movement, Enabler, Animation, Still };
    enum class Counts { None, Jump, Slide };

    std::string name;
    Kind kind = Kind::Movement;
    /// Models of the level content this piece animates.
    std::vector<std::string> models;
    bool positionChange = false;
    bool rotationChange = false;
    bool scaleChange = false;
    bool deActivateOnStart = false;
    /// Markers relative to the placed obstacle.
    ObstacleMarker start;
    ObstacleMarker end;
    float activatorRange = 30;
    engine::Ease ease = engine::Ease::Linear;
    InteractableSound sound;
    Counts counts = Counts::None;
    /// Animation: the clip played on the obstacle (keys relative to where it is placed), whether
    /// the obstacle stays hidden until then, when the sound follows and whether the runner reacts.
    std::shared_ptr<const engine::AnimationClip> animation;
    bool disablePropOnStart = false;
    float delaySoundEffect = 0;
    bool playCharacterReactionSound = false;
};
