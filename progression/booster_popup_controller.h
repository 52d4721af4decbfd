#pragma once
// Offers a free power-up at the start of a run to a player who owns more than two pets: one
// second of play after the run starts it raises ShowBoosterPopup, at most once per scene load.
#include <functional>

#include "platform/scene.h"
#include "platform/tasks.h"

class GameEvent;

class BoosterPopupController : public engine::Component {
public:
    /// Raised to open the booster popup.
    GameEvent* showBoosterPopup = nullptr;
    /// Pets the player owns (null: the pet store's count).
    std::function<int()> ownedPets;
    /// Whether the popup may open now (null: always); a run that has stopped or is paused by
    /// then is not interrupted.
    std::function<bool()> canOpen;
    /// Seconds of game time between the run's start and the offer.
    static constexpr double kDelay = 1;
    /// The offer needs more pets than this.
    static constexpr int kPetsNeeded = 2;

    void Awake() override;
    /// The run has started: the first call per scene load waits, then offers.
    void ShowPopup();
    bool asked() const { return asked_; }

private:
    engine::Task OpenSoon();
    bool asked_ = false;
};
