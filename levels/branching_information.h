#pragma once
// The shared record of the portal branch ahead: which world waits behind the coming portal, for
// the portal's decorations and the passage into it. Level streaming fills it in as it builds the
// portal world's level.
#include "levels/level_kinds.h"

struct BranchingInformation {
    /// The world behind the coming portal; null before the first portal world is built.
    const SO_WorldDataTypes* currentWorld = nullptr;

    /// The one record of the game.
    static BranchingInformation& Shared() {
        static BranchingInformation info;
        return info;
    }
};
