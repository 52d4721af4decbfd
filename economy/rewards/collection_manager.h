#pragma once
// The collection screen's sequencer: it reveals the shared queue entry by entry. Gems and tokens
// pop in and count up; a pet or an outfit arrives in a carrier that shakes until tapped (or opens
// by itself after 3 s) and then opens on it. The animation is a timeline divided into phases
// (RevealSequences); each phase started is raised as "CollectionPhase" with its index.
//
// One screen instance plays the whole queue: an entry queued while the screen is up or loading
// only joins the queue, and the screen plays it after the others. When the queue is done it calls
// OnCollectionClosed once (and raises "OnCollectionClosed") and unloads its scene. Every wait,
// tap and continue response belongs to the instance and ends with it.
//
// Mended faults: a second screen instance for a queued entry replayed entry 0 and later dropped an
// entry unseen (one instance plays the queue instead); waits meant in game time run on real time,
// since a run below is paused (time scale 0) while its win is shown; a gem or token entry with no
// value is dropped with a log.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "economy/collection_share_information.h"
#include "economy/rewards/reveal_sequences.h"
#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/tasks.h"
#include "platform/ui.h"

class AllOutfitData;
class AllPetData;
class GameEvent;
struct OutfitLocalData;

class CollectionManager : public engine::Component {
public:
    static constexpr float kAmountSeconds = 2.5f;
    static constexpr float kAutoOpenSeconds = 3.0f;
    static constexpr float kHintSeconds = 0.25f;
    static constexpr const char* kContinueControl = "collection-continue";
    static constexpr const char* kCarrierControl = "collection-carrier";
    static constexpr const char* kEquipControl = "collection-equip";
    static constexpr const char* kCounterLabel = "collection-counter";

    CollectionShareInformation* info = nullptr;
    const RevealSequences* sequences = nullptr;
    const AllPetData* pets = nullptr;
    const AllOutfitData* outfits = nullptr;
    engine::Timeline* timeline = nullptr;
    GameEvent* hardCurrencyAdded = nullptr;
    GameEvent* tokensAdded = nullptr;
    GameEvent* endCollectionEvent = nullptr;
    GameEvent* updateRunnerOutfit = nullptr;
    GameEvent* outfitEquiped = nullptr;
    GameEvent* collectionPhase = nullptr;
    GameEvent* collectionClosed = nullptr;
    /// Wears an owned outfit (the outfit state's SwitchRunnerOutfit).
    std::function<void(int32_t outfitID)> switchRunnerOutfit;
    /// Unloads the collection scene.
    std::function<void()> unloadScene;

    /// The screen's elements by the names the sequences use (RevealSequences::ElementNames).
    std::map<std::string, engine::UiElement*> elements;
    engine::UiElement* title = nullptr;
    engine::UiElement* itemName = nullptr;
    engine::UiElement* gemCounterText = nullptr;
    /// The picture over the amount, so a child who cannot read knows gems from tokens.
    engine::UiElement* gemPicture = nullptr;
    engine::UiElement* tokenPicture = nullptr;
    engine::UiElement* continueButton = nullptr;
    engine::UiElement* equiptOutfitGroup = nullptr;
    engine::UiElement* exampleClick = nullptr;
    /// The pet's badge (its holder, its face at the pet's scale, its mark); the outfit's figure:
    /// head, body, two legs.
    engine::UiElement* petBadge = nullptr;
    engine::UiElement* petFace = nullptr;
    engine::UiElement* petMark = nullptr;
    engine::UiElement* outfitFigure = nullptr;
    engine::UiElement* outfitParts[4] = {nullptr, nullptr, nullptr, nullptr};

    // Run-time state.
    const TimelineTimings* currentTimer = nullptr;
    int currentIndex = 0;
    size_t currentID = 0;
    RewardCollectionInfo currentReward;
    std::function<void()> OnCarrierTapped;
    std::function<void()> OnContinueTapped;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Button responses.
    void CarrierTapped();
    void ContinueTapped();
    void EquipOutfitTapped();

    void PlayCollectionSequence(const RewardCollectionInfo& entry);
    /// Ends the current entry: the next one plays, or the screen closes.
    void CloseCollectionScreen();

    bool Playing() const { return playing_; }
    /// Screens open now, from their scene's creation until their queue is done.
    static int PlayingCount();

private:
    engine::Task PlayingControl(int index, std::function<void()> onEnd);
    void PlayAnimation(int index, std::function<void()> onEnd);
    void BuildTimeline(const TimelineTimings& timings);
    void StartAmount(int32_t amount);
    engine::Task CountUp(int32_t amount);
    void Shake();
    void Open();
    engine::Task AfterPetOpened();
    engine::Task AfterOutfitOpened();
    engine::Task HintAndAutoOpen(uint32_t carrier);
    engine::Task GrowName();
    engine::Task Hop(engine::UiElement* element, float height, int hops);
    void ShowPet(int32_t petID);
    void ShowOutfit(int32_t outfitID);
    void HideAll();
    void Raise(GameEvent* event, const std::string& argument = "") const;
    void Finish();

    bool playing_ = false;
    bool opened_ = false;
    uint32_t carrier_ = 0;   // counts carriers shown, so a carrier's timers know their own
    uint32_t sequence_ = 0;  // counts entries played, so a phase's control knows its own
};
