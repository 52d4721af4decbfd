/*
 * Gathers the text fields of a crash from the obstacle, the two lookups and the session. Fallback
 * texts go in first and are replaced only when a source has an answer, so a missing obstacle,
 * lookup or session still gives a full report.
 */
#include "runner/crash_report.h"

#include <cmath>

#include "flow/game_play_session.h"

CrashReport MakeCrashReport(const engine::Ref<engine::GameObject>& obstacleRef,
                            const GamePlaySession* session, const LevelBlockLookup& levelBlockOf,
                            const ObstacleKindLookup& kindOf) {
    CrashReport r;
    r.levelBlockName = "unknown collider";
    r.obstacleType = "unknown type";
    if (engine::GameObject* obstacle = obstacleRef.get()) {
        if (levelBlockOf) {
            std::string block = levelBlockOf(*obstacle);
            if (!block.empty()) r.levelBlockName = std::move(block);
        }
        // The obstacle's own kind: its parent is only the node it hangs under (a segment, a set
        // piece's moving holder) and says nothing about what was hit.
        std::string kind = kindOf ? kindOf(*obstacle) : std::string();
        r.obstacleType = kind.empty() ? obstacle->name() : std::move(kind);
    }
    const GameSessionData* data = session ? session->GameSession() : nullptr;
    const float distance = data ? data->DistanceTravelled : 0.0f;
    // Rounded to the nearest whole unit, so 412.6 reads "413". The finite check comes first
    // because converting NaN or infinity to an integer is undefined.
    r.distance =
        std::isfinite(distance) ? std::to_string(static_cast<long long>(std::nearbyint(distance))) : "0";
    r.playerLevel = std::to_string(data ? data->Levels : 0);
    return r;
}

std::string DescribeCrash(const CrashReport& r) {
    return "Player Crash distance=" + r.distance + " levelBlockName=" + r.levelBlockName +
           " obstacleType=" + r.obstacleType + " playerLevel=" + r.playerLevel;
}
