#pragma once
// A player that plays by itself: it looks ahead of the runner the way a player looks at the
// screen (physics queries for obstacles and pick-ups on each lane), decides, waits a human
// reaction time and then swipes - as touch-down, move and up events on the same input path as a
// finger. It never reads the level generator's plans or changes game state.
//
//   AutoplayBot bot(reactionMs);
//   engine.AddEventSource([&](int64_t f, auto& events) { bot.Feed(f, events); });
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "autoplay/lane_view.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "runner/runner_layers.h"

class AutoplayBot {
public:
    explicit AutoplayBot(int reactionMs = 250);
    AutoplayBot(const AutoplayBot&) = delete;  // findRunner's default looks through this bot
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// The event source: appends this frame's touch events.
    void Feed(int64_t frame, std::vector<engine::InputEvent>& events);

    /// Finds the runner on screen; by default the object tagged "Player" in the loaded scenes.
    std::function<engine::GameObject*()> findRunner;
    std::vector<float> lanesX{-2, 0, 2};
    RunnerLayers layers;
    LookAheadSettings look;
    /// Seconds before reaching an obstacle at which the move should happen.
    float jumpLead = 0.45f;
    float slideLead = 0.25f;
    float dodgeLead = 0.6f;
    /// Where on the screen the finger swipes (interface pixels) and how far.
    engine::Vec2 swipeOrigin{540, 1150};
    float swipeLength = 220;

    double reactionSeconds() const { return reaction_; }
    int swipesIssued() const { return swipes_; }

    enum class Move { None, Left, Right, Up, Down };

private:
    struct Planned {
        double at = 0;
        Move move = Move::None;
    };
    engine::GameObject* FindTaggedPlayer();
    Move Decide(const engine::Vec3& runner);
    /// Towards where a pet carrier ahead will be when the runner reaches it (None: stay).
    Move SteerToCarrier(int lane);
    void WatchCarrier(const engine::Vec3& runner, double now);
    void StartGesture(int64_t frame, Move move);
    int LaneIndex(float x) const;

    double reaction_;
    // In object memory, as the moves come and go every few frames.
    std::deque<Planned, engine::ObjectAllocator<Planned>> planned_;
    std::deque<std::pair<int64_t, engine::InputEvent>,
               engine::ObjectAllocator<std::pair<int64_t, engine::InputEvent>>>
        gesture_;
    engine::Ref<engine::GameObject> runner_;
    bool seen_ = false;
    engine::Vec3 lastPos_{0.0f};
    double lastTime_ = 0;
    float speed_ = 0;
    /// Obstacles whose near face lies before this z have been dealt with.
    float handledZ_ = -1e30f;
    int handledLane_ = -1;
    double idleUntil_ = 0;
    int swipes_ = 0;
    std::vector<LaneView> views_;  // what the last look saw, kept for its storage
    std::vector<engine::Scene*> scenes_;
    // The carrier ahead, if any, and how fast it floats across.
    bool carrierSeen_ = false;
    float carrierX_ = 0, carrierVx_ = 0, carrierDistance_ = 0;
    double carrierSeenAt_ = 0;
};
