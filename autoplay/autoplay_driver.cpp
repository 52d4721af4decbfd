#include "autoplay/autoplay_driver.h"

#include "autoplay/autoplay_bot.h"
#include "platform/ui.h"

AutoplayDriver::AutoplayDriver(int reactionMs) : bot_(std::make_unique<AutoplayBot>(reactionMs)) {}
AutoplayDriver::~AutoplayDriver() = default;

void AutoplayDriver::Feed(int64_t frame, std::vector<engine::InputEvent>& events) {
    // On the title: press play, like a child would, a little after it shows.
    if (auto* play = engine::UiSystem::FindControl("play")) {
        if (nextPressFrame_ == 0) nextPressFrame_ = frame + 45;
        if (frame >= nextPressFrame_) {
            const auto c = play->screenRect().center();
            events.push_back({engine::InputEvent::Kind::TouchDown, c});
            events.push_back({engine::InputEvent::Kind::TouchUp, c});
            nextPressFrame_ = 0;
        }
        return;
    }
    nextPressFrame_ = 0;
    bot_->Feed(frame, events);
}
