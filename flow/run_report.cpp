/*
 * Copies the run's figures from its record and the hit counts from the session into a report that
 * stays unchanged when the next run starts.
 */
#include "flow/run_report.h"

RunReport MakeRunReport(const GamePlaySession& session) {
    RunReport report;
    const GameSessionData* run = session.GameSession();
    if (!run) return report;
    report.distance = run->DistanceTravelled;
    report.score = run->Score;
    report.tokens = run->PetTrailTokensCollected;
    report.gems = run->gemsCollected;
    report.softHits = session.softHits;
    report.hardHits = session.hardHits;
    report.revives = run->revived;
    return report;
}
