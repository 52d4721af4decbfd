#pragma once
// The collection scene's reveal of what was won, kept simple until the animated sequence comes:
// it plays the shared queue one entry at a time. A pet or an outfit shows its icon and name, and
// after a second a continue control (id "collection-continue") that ends the reveal; gems and
// tokens show "+N" for 2.5 s of real time, then tell the counters below to catch up. When the
// queue is empty it calls OnCollectionClosed once and unloads its scene.
//
// Everything waits on real time: a run below is paused while its win is shown.
#include <functional>
#include <string>

#include "economy/collection_share_information.h"
#include "platform/scene.h"
#include "platform/ui.h"

class AllOutfitData;
class AllPetData;
class GameEvent;

class CollectionManager : public engine::Component {
public:
    static constexpr float kContinueAfterSeconds = 1.0f;
    static constexpr float kAmountSeconds = 2.5f;
    static constexpr const char* kContinueControl = "collection-continue";

    CollectionShareInformation* info = nullptr;
    const AllPetData* pets = nullptr;
    const AllOutfitData* outfits = nullptr;
    GameEvent* hardCurrencyAdded = nullptr;
    GameEvent* tokensAdded = nullptr;
    GameEvent* endCollectionEvent = nullptr;
    /// Unloads the collection scene.
    std::function<void()> unloadScene;

    // The reveal's elements.
    engine::UiElement* title = nullptr;
    /// The badge: its colour and text are the pet's or the outfit's.
    engine::UiElement* icon = nullptr;
    engine::UiElement* iconMark = nullptr;
    /// The outfit's little shirt on the badge: body, two sleeves, collar.
    engine::UiElement* shirt[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::UiElement* itemName = nullptr;
    engine::UiElement* gemCounterText = nullptr;
    engine::UiElement* continueButton = nullptr;

    void Awake() override;
    void Start() override;
    /// The continue control's response.
    void ContinueTapped() { continued_ = true; }
    bool Playing() const { return playing_; }
    /// Reveals open now, from their scene's creation until their queue is done (a new entry joins
    /// the queue of an open reveal).
    static int PlayingCount();
    void OnDestroy() override;

private:
    engine::Task PlayQueue();
    engine::Task ShowItem(RewardTypes kind, int32_t id);
    engine::Task ShowAmount(RewardTypes kind, int32_t amount, bool petCollectionGems);
    void HideAll();
    void Raise(GameEvent* event) const;

    bool continued_ = false;
    bool playing_ = false;
};
