#pragma once
// The analytics report of a crash: where the run ended and what the runner ran into. The
// obstacle may be gone (a retired level destroyed it) or have no parent.
#include <functional>
#include <string>

#include "platform/scene.h"

class GamePlaySession;

struct CrashReport {
    std::string distance;
    std::string levelBlockName;
    std::string obstacleType;
    std::string playerLevel;
};

/// Names the level block an obstacle belongs to, or "" when it belongs to none (levels provide it).
using LevelBlockLookup = std::function<std::string(const engine::GameObject& obstacle)>;

CrashReport MakeCrashReport(const engine::Ref<engine::GameObject>& obstacle, const GamePlaySession* session,
                            const LevelBlockLookup& levelBlockOf);
/// "Player Crash" with its parameters, as one log line.
std::string DescribeCrash(const CrashReport& report);
