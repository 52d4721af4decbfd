#pragma once
// A collected token's pop: once it has flown into the runner it swells, rises and fades for a
// moment of game time, riding along with the runner, then puts itself away whole again (scale and
// colours as placed). The tween is linked to this component, so a token that goes away with its
// level mid-pop simply stops.
#include <vector>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tween.h"

class TokenPop : public engine::Component {
public:
    float duration = 0.3f;
    /// Scale at the end of the pop, as a factor of the placed scale.
    float grow = 1.8f;
    /// How far it rises over the pop.
    float rise = 0.9f;

    /// Starts the pop where `follow` is; a pop already running goes on as it is.
    void Pop(engine::Transform* follow);
    bool Popping() const { return popping_; }

    void Update() override;
    void OnDestroy() override;

private:
    void Apply(float progress);
    void Finish();

    bool popping_ = false;
    float progress_ = 0;
    engine::Ref<engine::GameObject> follow_;
    engine::Vec3 placedScale_{1.0f};
    // In object memory: a token collected mid-run asks nothing of the heap.
    std::vector<engine::PrimitiveRenderer*, engine::ObjectAllocator<engine::PrimitiveRenderer*>> looks_;
    std::vector<engine::Color, engine::ObjectAllocator<engine::Color>> placedColors_;
    engine::Tween tween_;
};
