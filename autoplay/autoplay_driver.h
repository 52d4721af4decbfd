#pragma once
// --autoplay: starts each run from the title by pressing play, lets the revive offer run out after
// a crash, presses continue on the game over, and otherwise lets the bot play.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/input.h"

class AutoplayBot;

class AutoplayDriver {
public:
    explicit AutoplayDriver(int reactionMs);
    ~AutoplayDriver();
    void Feed(int64_t frame, std::vector<engine::InputEvent>& events);

private:
    std::unique_ptr<AutoplayBot> bot_;
    int64_t nextPressFrame_ = 0;
};
