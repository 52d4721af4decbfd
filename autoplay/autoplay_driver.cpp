#include "autoplay/autoplay_driver.h"

#include <string>

#include "autoplay/autoplay_bot.h"
#include "flow/run_state.h"
#include "platform/ui.h"

AutoplayDriver::AutoplayDriver(int reactionMs) : bot_(std::make_unique<AutoplayBot>(reactionMs)) {}
AutoplayDriver::~AutoplayDriver() = default;

namespace {
// Held once: a name this long would be built on the heap at each look-up.
const std::string kPlay = "play";
const std::string kGameOverContinue = "gameover-continue";
const std::string kCollectionContinue = "collection-continue";
}  // namespace

void AutoplayDriver::Feed(int64_t frame, std::vector<engine::InputEvent>& events) {
    // On the title: press play, like a child would, a little after it shows; on the reveal of a
    // win, continue the same way.
    auto* press = engine::UiSystem::FindControl(kPlay);
    if (!press) press = engine::UiSystem::FindControl(kCollectionContinue);
    if (press) {
        if (nextPressFrame_ == 0) nextPressFrame_ = frame + 45;
        if (frame >= nextPressFrame_) {
            const auto c = press->screenRect().center();
            events.push_back({engine::InputEvent::Kind::TouchDown, c});
            events.push_back({engine::InputEvent::Kind::TouchUp, c});
            nextPressFrame_ = 0;
        }
        return;
    }
    // The bot swipes only while the run is running. After a crash it lets the revive offer run
    // out, then presses continue on the game over.
    if (CurrentRunState() != RunState::Running) {
        auto* next = engine::UiSystem::FindControl(kGameOverContinue);
        if (!next) {
            nextPressFrame_ = 0;
            return;
        }
        if (nextPressFrame_ == 0) nextPressFrame_ = frame + 45;
        if (frame >= nextPressFrame_) {
            const auto c = next->screenRect().center();
            events.push_back({engine::InputEvent::Kind::TouchDown, c});
            events.push_back({engine::InputEvent::Kind::TouchUp, c});
            nextPressFrame_ = 0;
        }
        return;
    }
    nextPressFrame_ = 0;
    bot_->Feed(frame, events);
}
