#pragma once
// Mirrored level props: a prop placed under a transform with scale x = -1 (or negative y or z)
// gets its colliders' local scale flipped on those axes so their world scale is positive again.
#include "platform/scene.h"

class ColliderRescaler : public engine::Component {
public:
    void Awake() override { Rescale(); }
    void Rescale();
};
