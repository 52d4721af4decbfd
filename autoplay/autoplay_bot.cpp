/*
 * Turns what physics queries show ahead of the runner into timed swipes. Feed first releases the
 * touch events that are due, then tracks the runner's position to estimate its speed, and asks
 * Decide for a move only when none is planned or being swiped. A chosen move waits in planned_ for
 * the reaction time, becomes three touch events in gesture_, and leaves over the following frames.
 * Decide refreshes views_ through LookAhead, and SteerToCarrier reads those same views, so it must
 * run after that look.
 */
#include "autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "autoplay/carrier_view.h"
#include "platform/time.h"

// A negative reaction time counts as zero; 250 ms becomes 0.25 s.
AutoplayBot::AutoplayBot(int reactionMs)
    : findRunner([this] { return FindTaggedPlayer(); }), reaction_(std::max(0, reactionMs) / 1000.0) {}

engine::GameObject* AutoplayBot::FindTaggedPlayer() {
    // Asked every frame until a run shows its runner: the scene list keeps its storage.
    engine::SceneManager::LoadedScenes(scenes_);
    for (engine::Scene* s : scenes_)
        for (const auto& o : s->objects())
            if (o && !o->destroyed() && o->activeInHierarchy() && o->tag == "Player") return o.get();
    return nullptr;
}

// The strict comparison keeps the earlier lane on a tie: with lanes -2, 0, 2 an x of 1 gives index
// 1. Without lanes the result is still 0, so callers must rule that out before indexing.
int AutoplayBot::LaneIndex(float x) const {
    int best = 0;
    for (int i = 1; i < static_cast<int>(lanesX.size()); ++i)
        if (std::fabs(lanesX[static_cast<size_t>(i)] - x) < std::fabs(lanesX[static_cast<size_t>(best)] - x))
            best = i;
    return best;
}

void AutoplayBot::Feed(int64_t frame, std::vector<engine::InputEvent>& events) {
    const double now = engine::Time::realtimeSinceStartup();
    while (!gesture_.empty() && gesture_.front().first <= frame) {
        events.push_back(gesture_.front().second);
        gesture_.pop_front();
    }
    // A due move starts in this same frame: the loop below sends its touch-down at once.
    if (gesture_.empty() && !planned_.empty() && planned_.front().at <= now) {
        StartGesture(frame, planned_.front().move);
        planned_.pop_front();
        while (!gesture_.empty() && gesture_.front().first <= frame) {
            events.push_back(gesture_.front().second);
            gesture_.pop_front();
        }
    }

    if (!runner_) {
        runner_ = engine::Ref<engine::GameObject>(findRunner ? findRunner() : nullptr);
        seen_ = false;
        // The touch events have already gone out above, so a swipe under way still finishes when
        // the runner is gone.
        if (!runner_) return;
    }
    const engine::Vec3 p = runner_->transform()->position();
    // Takes up 30% of the difference each time: from 0, measuring 10 gives 3, then 5.1. The time
    // check avoids dividing by zero when the clock has not moved.
    if (seen_ && now > lastTime_) {
        const float measured = static_cast<float>((p.z - lastPos_.z) / (now - lastTime_));
        speed_ += (measured - speed_) * 0.3f;
    }
    if (!seen_ || p.z < lastPos_.z - 5) {  // a new run (or a reset runner)
        // Left at the old run's far z, this mark could hide obstacles of the new run.
        handledZ_ = -1e30f;
        planned_.clear();
    }
    seen_ = true;
    lastPos_ = p;
    lastTime_ = now;
    // Runs before the return below, so the carrier's drift is measured even while a move is
    // pending.
    WatchCarrier(p, now);

    if (!planned_.empty() || !gesture_.empty() || now < idleUntil_) return;
    const Move m = Decide(p);
    if (m != Move::None) {
        planned_.push_back({now + reaction_, m});
        // Let the move happen before looking again.
        idleUntil_ = now + reaction_ + 0.2;
    }
}

AutoplayBot::Move AutoplayBot::Decide(const engine::Vec3& runner) {
    if (speed_ < 1.0f || lanesX.empty()) return Move::None;
    const int lane = LaneIndex(runner.x);
    if (std::fabs(lanesX[static_cast<size_t>(lane)] - runner.x) > 0.05f)
        return Move::None;  // still changing lane
    LookAhead(runner, lanesX, layers, look, views_);
    const std::vector<LaneView>& views = views_;
    const LaneView& here = views[static_cast<size_t>(lane)];
    // The near face is compared with the far face of the last obstacle acted on. One seen 6 ahead
    // at z 100 with depth 1 sets the mark to 107; from z 103 its near face is at 106, so it does
    // not cause a second jump. The mark counts only in its own lane.
    const auto pending = [&](const LaneView& v) {
        return v.obstacle && !(handledLane_ == lane && runner.z + v.obstacle->distance <= handledZ_);
    };

    // An obstacle still pending here returns None while it is too far off, so pick-ups and
    // carriers are left alone until it is dealt with.
    if (pending(here)) {
        const SeenObstacle& o = *here.obstacle;
        const float t = o.distance / speed_;
        const auto handled = [&] {
            handledZ_ = runner.z + o.distance + o.depth;
            handledLane_ = lane;
        };
        switch (o.kind) {
            case ObstacleKind::Low:
                // With a 0.25 s reaction and a 0.45 s lead, a runner at speed 10 jumps once the
                // obstacle is 7 units away.
                if (t > reaction_ + jumpLead) return Move::None;
                handled();
                return Move::Up;
            case ObstacleKind::High:
                if (t > reaction_ + slideLead) return Move::None;
                handled();
                return Move::Down;
            case ObstacleKind::Block: {
                if (t > reaction_ + dodgeLead) return Move::None;
                // The neighbour whose way is clear the longest, then the one with more pick-ups.
                int best = -1;
                float bestScore = -1e30f;
                for (int side : {lane - 1, lane + 1}) {
                    if (side < 0 || side >= static_cast<int>(views.size())) continue;
                    const LaneView& v = views[static_cast<size_t>(side)];
                    // With a look-ahead of 18, an empty lane scores 36, one with a jumpable
                    // obstacle at 10 scores 28, and one with a block at 10 scores 10. Each pick-up
                    // adds 0.5, and a tie goes to the left.
                    float clear = v.obstacle ? v.obstacle->distance : look.lookAhead * 2;
                    if (v.obstacle && v.obstacle->kind != ObstacleKind::Block) clear += look.lookAhead;
                    const float score = clear + 0.5f * static_cast<float>(v.pickUps);
                    if (score > bestScore) {
                        bestScore = score;
                        best = side;
                    }
                }
                if (best < 0) return Move::None;
                return best < lane ? Move::Left : Move::Right;
            }
        }
    }
    // Nothing in the way: a pet carrier ahead comes first, then pick-ups on a clear neighbouring lane.
    if (carrierSeen_) return SteerToCarrier(lane);
    for (int side : {lane - 1, lane + 1}) {
        if (side < 0 || side >= static_cast<int>(views.size())) continue;
        const LaneView& v = views[static_cast<size_t>(side)];
        // The left lane is tried first and wins even when the right one holds more.
        if (!v.obstacle && v.pickUps > here.pickUps && v.pickUps > 0)
            return side < lane ? Move::Left : Move::Right;
    }
    return Move::None;
}

// Speed across the track comes from two successive sightings: x going from 1.0 to 1.1 in 0.05 s is
// 2 units a second. A first sighting counts as standing still.
void AutoplayBot::WatchCarrier(const engine::Vec3& runner, double now) {
    const std::optional<SeenCarrier> carrier = LookForCarrier(runner, layers, look.lookAhead * 2);
    if (!carrier) {
        carrierSeen_ = false;
        return;
    }
    if (carrierSeen_ && now > carrierSeenAt_)
        carrierVx_ = static_cast<float>((carrier->x - carrierX_) / (now - carrierSeenAt_));
    else
        carrierVx_ = 0;
    carrierSeen_ = true;
    carrierX_ = carrier->x;
    carrierDistance_ = carrier->distance;
    carrierSeenAt_ = now;
}

AutoplayBot::Move AutoplayBot::SteerToCarrier(int lane) {
    const float arrival = carrierDistance_ / std::max(speed_, 1.0f);
    const float halfWidth = std::fabs(lanesX.back());
    // The outermost lane serves as the turning point, so lanesX must be in ascending order and
    // centred on 0.
    const int target = LaneIndex(CarrierXAfter(carrierX_, carrierVx_, arrival, halfWidth));
    if (target == lane) return Move::None;
    // Moves one lane at a time; the step lies between here and the target, so it is a valid index.
    const int step = target < lane ? lane - 1 : lane + 1;
    if (views_[static_cast<size_t>(step)].obstacle) return Move::None;
    return target < lane ? Move::Left : Move::Right;
}

void AutoplayBot::StartGesture(int64_t frame, Move move) {
    engine::Vec2 d{0, 0};
    switch (move) {
        case Move::Left:
            d = {-swipeLength, 0};
            break;
        case Move::Right:
            d = {swipeLength, 0};
            break;
        case Move::Up:
            d = {0, -swipeLength};
            break;  // interface y grows downwards
        case Move::Down:
            d = {0, swipeLength};
            break;
        case Move::None:
            return;
    }
    // Feed tests only the front entry, so these must be queued in frame order.
    gesture_.push_back({frame, {engine::InputEvent::Kind::TouchDown, swipeOrigin}});
    gesture_.push_back({frame + 1, {engine::InputEvent::Kind::TouchMove, swipeOrigin + d}});
    gesture_.push_back({frame + 2, {engine::InputEvent::Kind::TouchUp, swipeOrigin + d}});
    ++swipes_;
}
