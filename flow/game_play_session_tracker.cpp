/*
 * Turns the runner's movement and gameplay events into counts on the run record held by
 * sessionData, and for many of them on the daily record in GameSessionManager too. StartTracking
 * opens a new record and lets Update measure distance; StopTracking hands the record over and ends
 * the measuring. Event counters need a run record but do not look at the tracking flag, so an
 * event arriving during a pause still counts. Fed and patted pets bypass the run and are saved at
 * once.
 */
#include "flow/game_play_session_tracker.h"

#include <algorithm>
#include <cmath>

#include "flow/game_session_manager.h"
#include "foundation/shared_variables.h"

GameSessionData* GamePlaySessionTracker::Run() const {
    return sessionData ? sessionData->GameSession() : nullptr;
}

void GamePlaySessionTracker::Update() {
    if (!_isTrackingSession) return;
    if (engine::GameObject* runner = character.get()) TrackPosition(runner->transform()->position());
}

void GamePlaySessionTracker::TrackPosition(const engine::Vec3& runnerPosition) {
    if (!_isTrackingSession) return;
    // std::max hands back its first argument when that is NaN, so a NaN step gets through here and
    // is dropped by the finite check below.
    const float forward = std::max(runnerPosition.z - prevPos.z, 0.0f);
    // Moved on before the checks, so a single NaN position costs two steps, the one to it and the
    // one from it, and measuring then resumes.
    prevPos = runnerPosition;
    if (!std::isfinite(forward) || forward <= 0) return;
    if (GameSessionData* run = Run()) run->AddDistance(forward);
    // Distance missions read the daily record, so the run's distance counts there as it goes.
    GameSessionData& daily = GameSessionManager::GetDailyMissionData();
    if (std::isfinite(daily.DistanceTravelled + forward)) daily.DistanceTravelled += forward;
}

void GamePlaySessionTracker::StartTracking() {
    // Without a session the flag is still set, and distance then goes to the daily record alone.
    if (sessionData) sessionData->StartNewSession();
    _isTrackingSession = true;
}

void GamePlaySessionTracker::StopTracking() {
    if (sessionData) sessionData->EndSession();
    _isTrackingSession = false;
}

void GamePlaySessionTracker::OnPetTrailTokenCollected() {
    GameSessionData* run = Run();
    if (!run) return;
    // A missing booster variable counts as switched off.
    const bool doubled = DoublePetTokenBoosterActive && DoublePetTokenBoosterActive->RuntimeValue();
    run->PetTrailTokensCollected = SaturatingAdd(run->PetTrailTokensCollected, doubled ? 2 : 1);
}

void GamePlaySessionTracker::OnMoveToNewLevel() {
    if (GameSessionData* run = Run()) run->Levels = SaturatingAdd(run->Levels, 1);
}

// The member pointer picks the same field in both records. Without a run neither changes. The
// daily count stays in memory here and reaches the store with the next save of that record, at the
// latest when the run is recorded.
void GamePlaySessionTracker::CountRunAndDaily(int32_t GameSessionData::*counter) {
    GameSessionData* run = Run();
    if (!run) return;
    run->*counter = SaturatingAdd(run->*counter, 1);
    GameSessionData& daily = GameSessionManager::GetDailyMissionData();
    daily.*counter = SaturatingAdd(daily.*counter, 1);
}

void GamePlaySessionTracker::MagnetPickedUp() {
    CountRunAndDaily(&GameSessionData::magnetUsed);
}
void GamePlaySessionTracker::ShieldPickedUp() {
    CountRunAndDaily(&GameSessionData::shieldUsed);
}
void GamePlaySessionTracker::FlyingPickedUp() {
    CountRunAndDaily(&GameSessionData::flyingUsed);
}
void GamePlaySessionTracker::DoubleTokenPickedUp() {
    CountRunAndDaily(&GameSessionData::doubleTokenUsed);
}
void GamePlaySessionTracker::ObstaclesJumped() {
    CountRunAndDaily(&GameSessionData::obstaclesJumped);
}
void GamePlaySessionTracker::ObstaclesSlide() {
    CountRunAndDaily(&GameSessionData::obstaclesSlide);
}
void GamePlaySessionTracker::PortalUsed() {
    CountRunAndDaily(&GameSessionData::portalUsed);
}
void GamePlaySessionTracker::PortalSkipped() {
    CountRunAndDaily(&GameSessionData::portalSkipped);
}
void GamePlaySessionTracker::PetsCollected() {
    CountRunAndDaily(&GameSessionData::petsCollected);
}
void GamePlaySessionTracker::Revived() {
    CountRunAndDaily(&GameSessionData::revived);
}
void GamePlaySessionTracker::GemsCollected() {
    CountRunAndDaily(&GameSessionData::gemsCollected);
}

void GamePlaySessionTracker::PetFed() {
    GameSessionData& daily = GameSessionManager::GetDailyMissionData();
    daily.petFed = SaturatingAdd(daily.petFed, 1);
    GameSessionManager::SaveDailyMissionData();
    // Added to the totals directly and not to the run record, because SumUpSessionData would add a
    // run's petFed to them again when the run is recorded.
    GameSessionData& overall = GameSessionManager::OverallGameSession();
    overall.petFed = SaturatingAdd(overall.petFed, 1);
    GameSessionManager::SaveSessionData();
}

void GamePlaySessionTracker::PetPatted() {
    GameSessionData& daily = GameSessionManager::GetDailyMissionData();
    daily.petPatted = SaturatingAdd(daily.petPatted, 1);
    GameSessionManager::SaveDailyMissionData();
    GameSessionData& overall = GameSessionManager::OverallGameSession();
    overall.petPatted = SaturatingAdd(overall.petPatted, 1);
    GameSessionManager::SaveSessionData();
}

void GamePlaySessionTracker::SoftHit() {
    // The hit counts sit on the session itself, so the record is checked only to ignore hits
    // before the first run.
    if (sessionData && sessionData->GameSession())
        sessionData->softHits = SaturatingAdd(sessionData->softHits, 1);
}

void GamePlaySessionTracker::HardHit() {
    if (sessionData && sessionData->GameSession())
        sessionData->hardHits = SaturatingAdd(sessionData->hardHits, 1);
}
