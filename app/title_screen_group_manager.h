#pragma once
// The title-to-run hand-over: loads the run scene underneath the title, and on play slides the
// title character along the runway onto the track, makes the run scene active and unloads the
// title.
#include <functional>
#include <vector>

#include "foundation/game_event.h"
#include "platform/bezier.h"
#include "platform/scene.h"

struct TitleSlideTransitionSpeeds {
    float bonusSpeed = 1;
    float speedMoments[2] = {0, 0};  // start, end on the 0..1 progress scale
};

/// The title character's two looks during the slide.
enum class TitleSlideState { Running, SlideJump };

class TitleScreenGroupManager : public engine::Component {
public:
    engine::Transform* titlePlayer = nullptr;
    std::vector<engine::GameObject*> toDisable;
    engine::BezierPath runwayPath;
    float duration = 1.6f;
    engine::GameObject* cameraAnimator = nullptr;  // enabled when the slide starts
    std::vector<TitleSlideTransitionSpeeds> allBonusSpeeds;
    GameEvent* startGame = nullptr;
    /// Shows the title character running or in the slide jump (the animation controller's part).
    std::function<void(TitleSlideState)> changeState;
    /// Carries the runner from the slide onto the track (the scripted passage, when it exists).
    std::function<void()> startPhase3Sequence;

    static constexpr float percentageToJump = 0.43f;
    static constexpr float cutoff = 0.75f;

    void Awake() override;
    /// Answers the play control. Waits for the run scene underneath to finish loading.
    void StartGame();
    bool sliding() const { return sliding_; }

    /// The bonus-speed walk: the last matching entry wins; no match gives 1; an empty list
    /// keeps `current`.
    static float BonusSpeedAt(const std::vector<TitleSlideTransitionSpeeds>& speeds, float t, float current);

private:
    engine::Task GameSequence();
    engine::AsyncOperationPtr runLoad_;
    bool sliding_ = false;
};
