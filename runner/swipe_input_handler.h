#pragma once
// Finger and mouse swipes become four swipe events; the arrow keys and WASD give the same events
// for people at a keyboard. A swipe is a finger moving fast enough, whatever the frame rate. One continuous
// finger movement gives at most one swipe every `interval` seconds of real time; lifting the finger allows
// the next swipe at once. Touches that start on an interface control are left to the control.
//
// The scene binds each swipe event to ActionDecisionMapper::MapAction with its action.
#include <unordered_map>

#include "foundation/game_event.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace Trevik::Input::Swipe {

class SwipeInputHandler : public engine::Component {
public:
    GameEvent* _swipeUp = nullptr;
    GameEvent* _swipeDown = nullptr;
    GameEvent* _swipeLeft = nullptr;
    GameEvent* _swipeRight = nullptr;

    static constexpr float interval = 0.3f;
    /// Squared movement in 1/60 s of real time below which a touch is no swipe (about 31.6
    /// interface pixels). Touches arrive in interface pixels of the 1080x1920 reference screen
    /// whatever the screen, so a swipe is as long on every phone.
    static constexpr float minSwipeSquared = 1000.0f;
    static constexpr float kReferenceFrameRate = 60.0f;
    float timer = interval;

    void Update() override;

private:
    /// minSwipeSquared for a movement over this frame's real length.
    static float MinSwipeSquaredThisFrame();
    void DetectTouches();
    void DetectKeys();
    static void RaiseIf(GameEvent* e) {
        if (e) e->Raise();
    }
    // In object memory: a touch coming and going asks nothing of the heap.
    template <class V>
    using ByFinger = std::unordered_map<int, V, std::hash<int>, std::equal_to<int>,
                                        engine::ObjectAllocator<std::pair<const int, V>>>;
    ByFinger<engine::Vec2> lastPositions_;
    ByFinger<bool> onControl_;
};

}  // namespace Trevik::Input::Swipe
