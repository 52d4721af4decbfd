#pragma once
// Fills the running run's statistics record: forward distance and score every frame, and one
// operation per counted happening, bound to the run's events by the scene.
#include "flow/game_play_session.h"
#include "platform/math.h"
#include "platform/scene.h"

class BoolVariable;

class GamePlaySessionTracker : public engine::Component {
public:
    /// The runner whose forward progress is measured.
    engine::Ref<engine::GameObject> character;
    GamePlaySession* sessionData = nullptr;
    /// True while the double-token booster runs.
    BoolVariable* DoublePetTokenBoosterActive = nullptr;

    void Update() override;
    /// One frame of distance tracking at the runner's current position (Update calls it).
    void TrackPosition(const engine::Vec3& runnerPosition);

    void StartTracking();
    /// Records and saves the run, once.
    void StopTracking();
    void PauseTracking() { _isTrackingSession = false; }
    void ResumeTracking() { _isTrackingSession = true; }
    bool IsTracking() const { return _isTrackingSession; }

    void OnPetTrailTokenCollected();
    void OnMoveToNewLevel();

    // Counted in the run record and at once in the daily-mission record.
    void MagnetPickedUp();
    void ShieldPickedUp();
    void FlyingPickedUp();
    void DoubleTokenPickedUp();
    void ObstaclesJumped();
    void ObstaclesSlide();
    void PortalUsed();
    void PortalSkipped();
    void PetsCollected();
    void Revived();
    void GemsCollected();

    // Counted straight into the daily and all-time records, which are written at once; no run
    // is needed (the pet screen counts them between runs).
    static void PetFed();
    static void PetPatted();

    // Counted for the run report only.
    void SoftHit();
    void HardHit();

private:
    GameSessionData* Run() const;
    void CountRunAndDaily(int32_t GameSessionData::*counter);

    bool _isTrackingSession = false;
    engine::Vec3 prevPos{0.0f};
};
