#pragma once
// The analytics report of a crash: where the run ended and what the runner ran into. The
// obstacle may be gone (a retired level destroyed it) or belong to no level.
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
/// Names the obstacle's own kind (the model it was made from), or "" when it is no level object
/// (levels provide it).
using ObstacleKindLookup = std::function<std::string(const engine::GameObject& obstacle)>;

/// The obstacle type is the kind the lookup gives, else the obstacle's own name; "unknown collider"
/// and "unknown type" stand for an obstacle that is missing or gone.
CrashReport MakeCrashReport(const engine::Ref<engine::GameObject>& obstacle, const GamePlaySession* session,
                            const LevelBlockLookup& levelBlockOf, const ObstacleKindLookup& kindOf = {});
/// "Player Crash" with its parameters, as one log line.
std::string DescribeCrash(const CrashReport& report);
