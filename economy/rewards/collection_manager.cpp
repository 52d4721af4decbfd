/*
 * Plays the shared reward queue one entry after another. PlayCollectionSequence sets an entry up
 * and starts phase 0; when that ends, an amount goes on to CountUp, while a pet or outfit goes
 * through Shake, Open and a follow-up task. These paths end in CloseCollectionScreen, which
 * removes the front entry and either plays the next one or calls Finish. The steps are overlapping
 * tasks, so phase controls and carrier timers compare sequence_, currentIndex and carrier_ with
 * the values they started with, and drop out once these have moved on.
 */
#include "economy/rewards/collection_manager.h"

#include <algorithm>
#include <cmath>

#include "economy/currency_count_up.h"
#include "foundation/game_event.h"
#include "foundation/logger.h"
#include "outfits/outfit_data.h"
#include "pets/pet_data.h"
#include "platform/time.h"

namespace {
void Show(engine::UiElement* element, bool on) {
    if (element) element->gameObject()->SetActive(on);
}
void SetText(engine::UiElement* element, const std::string& text) {
    if (element) element->text = text;
}
// The count is a function-local static, so the instances of the screen share it. Awake raises it,
// and Finish or OnDestroy lowers it.
int& OpenReveals() {
    static int playing = 0;
    return playing;
}

// One track clip on one element: poses it from the clip's keys at the playhead.
class UiTrackBehaviour : public engine::TimelineBehaviour {
public:
    UiTrackBehaviour(engine::UiElement* element, RevealProperty property, const engine::AnimationTrack& keys)
        : element_(element), property_(property), keys_(keys), base_(element->rect) {}
    // Poses the element afresh for the given time. An offset is added to base_, not to the current
    // place, so repeated calls do not add up: with base_.x at 100 and a key value of 20, x is 120
    // however often this runs.
    void OnClipTime(float seconds) override {
        engine::UiElement* e = element_.get();
        if (!e) return;
        const engine::Vec3 v = keys_.SampleValue(seconds);
        switch (property_) {
            case RevealProperty::Offset:
                e->rect.x = base_.x + v.x;
                e->rect.y = base_.y + v.y;
                break;
            case RevealProperty::Scale:
                e->scale = {v.x, v.y};
                break;
            case RevealProperty::Alpha:
                // Authored key values may lie far outside 0 to 1, so the alpha is clamped here.
                e->alpha = std::clamp(v.x, 0.0f, 1.0f);
                break;
        }
    }

private:
    engine::Ref<engine::UiElement> element_;
    RevealProperty property_;
    engine::AnimationTrack keys_;
    // The element's rect when the clip was built, from which its offsets are measured.
    engine::UiRect base_;
};
}  // namespace

int CollectionManager::PlayingCount() {
    return OpenReveals();
}

// Counts the screen before Start runs. playing_ marks that this instance's count is still to be
// taken back.
void CollectionManager::Awake() {
    playing_ = true;
    ++OpenReveals();
}

// A screen destroyed in mid-reveal has not gone through Finish, so its count is taken back here.
// After Finish playing_ is already false and the count is not lowered twice.
void CollectionManager::OnDestroy() {
    if (playing_) --OpenReveals();
    playing_ = false;
}

void CollectionManager::Start() {
    HideAll();
    if (timeline) {
        timeline->unscaledTime = true;
        // PlayingControl enables it again when a phase starts.
        timeline->setEnabled(false);
    }
    if (!info || info->allRewards.empty()) {
        Logger::LogError("The collection scene opened with nothing to show");
        // Even with nothing to show, the closing callbacks run and the scene unloads, so code
        // waiting for the screen to close is still told.
        Finish();
        return;
    }
    PlayCollectionSequence(info->allRewards.front());
}

void CollectionManager::HideAll() {
    for (engine::UiElement* e : {itemName, gemCounterText, gemPicture, tokenPicture, continueButton,
                                 equiptOutfitGroup, exampleClick, petBadge, outfitFigure})
        Show(e, false);
    if (auto it = elements.find("Carrier"); it != elements.end()) Show(it->second, false);
}

// An unset event is skipped. An empty argument selects the overload without one.
void CollectionManager::Raise(GameEvent* event, const std::string& argument) const {
    if (!event) return;
    if (argument.empty())
        event->Raise();
    else
        event->Raise(argument);
}

// Replaces the timeline's clips with those of one sequence. Clips left from the previous entry
// would go on posing their elements.
void CollectionManager::BuildTimeline(const TimelineTimings& timings) {
    if (!timeline) return;
    timeline->Stop();
    timeline->clips.clear();
    for (const RevealTrack& track : timings.timeLine) {
        const auto it = elements.find(track.element);
        // A track whose element this screen lacks is left out, and the rest of the sequence still
        // plays.
        if (it == elements.end() || !it->second) continue;
        for (const RevealTrackClip& clip : track.clips)
            timeline->clips.push_back(
                {track.name, clip.start, clip.duration,
                 std::make_shared<UiTrackBehaviour>(it->second, track.property, clip.keys), track.name});
    }
    timings.ActivateGroups(*timeline);
}

// Resets the per-entry state and starts phase 0. The raised counters make tasks of the previous
// entry end by themselves, and the cleared responses make taps do nothing until a later step sets
// them. The entry is copied to currentReward because later steps run after this call has returned.
void CollectionManager::PlayCollectionSequence(const RewardCollectionInfo& entry) {
    HideAll();
    ++sequence_;
    ++carrier_;
    currentReward = entry;
    currentID = 0;
    OnCarrierTapped = nullptr;
    OnContinueTapped = nullptr;
    currentTimer = sequences ? &sequences->For(entry.reward) : nullptr;
    if (currentTimer) BuildTimeline(*currentTimer);
    if (entry.reward == RewardTypes::gem || entry.reward == RewardTypes::token) {
        if (entry.rewardIDs.empty()) {
            Logger::LogWarning(std::string("A ") + RewardTypeName(entry.reward) +
                               " entry of the reveal has no amount: it is dropped");
            // This erases the queue's front, which is what entry refers to when called from Start
            // or CloseCollectionScreen, and may already play the next entry. Nothing may read
            // entry or touch the state after it.
            CloseCollectionScreen();
            return;
        }
        SetText(title, entry.reward == RewardTypes::gem ? "Gems!" : "Tokens!");
        const int32_t amount = entry.rewardIDs.front();
        // PlayingControl seeks only while currentIndex equals its own index, so this is set before
        // the phase starts.
        currentIndex = 0;
        PlayAnimation(0, [this, amount] { StartAmount(amount); });
        return;
    }
    if (entry.rewardIDs.empty()) {
        Logger::LogWarning(std::string("A ") + RewardTypeName(entry.reward) +
                           " entry of the reveal has no ID");
        CloseCollectionScreen();
        return;
    }
    SetText(title, entry.reward == RewardTypes::pet ? "A new pet!" : "A new outfit!");
    if (auto it = elements.find("Carrier"); it != elements.end()) Show(it->second, true);
    currentIndex = 0;
    PlayAnimation(0, [this] { Shake(); });
}

void CollectionManager::PlayAnimation(int index, std::function<void()> onEnd) {
    // A control of an earlier phase sees the index move on and ends by itself.
    tasks().Start(PlayingControl(index, std::move(onEnd)));
}

// Plays one phase by moving the shared timeline to timer.x and waiting until it reaches timer.y.
// With a looping range of 2 to 3.5, the playhead returns to 2 after reaching 3.5, until Open
// changes currentIndex or another entry starts. A phase that does not loop calls onEnd once.
engine::Task CollectionManager::PlayingControl(int index, std::function<void()> onEnd) {
    const TimelineTimings* timer = currentTimer;
    const uint32_t sequence = sequence_;
    // Raised before the check for authored timings, so listeners also hear of a phase that has
    // nothing to play.
    Raise(collectionPhase, engine::Json{{"phase", index}}.dump());
    if (!timer || !timeline || static_cast<size_t>(index) >= timer->timings.size()) {
        // Nothing authored to play: the phase ends at once.
        if (onEnd) onEnd();
        co_return;
    }
    const TimelineTimer phase = timer->timings[static_cast<size_t>(index)];
    timeline->setEnabled(true);
    timeline->Play();
    for (;;) {
        // The timeline is shared by the phases. A control whose phase is over must not pull the
        // playhead back from the newer one.
        if (sequence_ == sequence && currentIndex == index) timeline->Seek(phase.timer.x);
        while (sequence_ == sequence && timeline->time() < phase.timer.y && timeline->isPlaying())
            co_await engine::NextFrame();
        if (sequence_ != sequence) co_return;  // another entry plays now
        if (!phase.loop) break;
        co_await engine::NextFrame();
        if (sequence_ != sequence || currentIndex != index) co_return;  // moved on: end quietly
    }
    // Paused before onEnd, because onEnd may start the next phase on this same timeline and a
    // later pause could stop it.
    timeline->Pause();
    if (onEnd) onEnd();
}

void CollectionManager::StartAmount(int32_t amount) {
    tasks().Start(CountUp(amount));
}

// Takes kAmountSeconds in all: 1 s of counting, 0.3 s of pulse and the remaining 1.2 s at rest.
// Both tap responses are null meanwhile, so no tap cuts it short.
engine::Task CollectionManager::CountUp(int32_t amount) {
    Show(gemCounterText, true);
    const RewardTypes kind = currentReward.reward;
    Show(gemPicture, kind == RewardTypes::gem);
    Show(tokenPicture, kind == RewardTypes::token);
    // Up from 0 over one real second, then the exact amount with a pulse.
    for (float t = 0; t < 1.0f; t += engine::Time::unscaledDeltaTime()) {
        SetText(gemCounterText, "+" + FormatGemAmount(static_cast<int32_t>(std::lround(t * amount))));
        co_await engine::NextFrame();
    }
    // The loop ends before t is used as 1, so the full amount is written separately. An amount of
    // 50 shows 25 at half a second and 50 only here.
    SetText(gemCounterText, "+" + FormatGemAmount(amount));
    for (float t = 0; t < 0.3f; t += engine::Time::unscaledDeltaTime()) {
        // Rises from 1 to 1.5 at 0.15 s and falls back, for example 1.25 at 0.075 s.
        const float s = 1.0f + 0.5f * (t < 0.15f ? t / 0.15f : (0.3f - t) / 0.15f);
        if (gemCounterText) gemCounterText->scale = {s, s};
        co_await engine::NextFrame();
    }
    // The last frame of the pulse rarely lands on exactly 1.
    if (gemCounterText) gemCounterText->scale = {1, 1};
    co_await engine::WaitRealSeconds(kAmountSeconds - 1.3f);
    if (kind == RewardTypes::gem) {
        Raise(hardCurrencyAdded);
        if (info && info->petCollectionGems) Raise(endCollectionEvent);
    } else {
        Raise(tokensAdded);
    }
    CloseCollectionScreen();
}

// Starts one carrier round, after phase 0 and again for each further outfit of the entry. With the
// IDs 7 and 9, the first round shows 7 and leaves currentID at 1; the second shows 9 and leaves it
// at 2, which ends the entry.
void CollectionManager::Shake() {
    Show(itemName, false);
    currentIndex = 1;
    PlayAnimation(1, nullptr);
    opened_ = false;
    // PlayCollectionSequence has dropped entries without IDs; with an empty list the subtraction
    // would wrap around.
    const size_t at = std::min(currentID, currentReward.rewardIDs.size() - 1);
    if (currentReward.reward == RewardTypes::pet)
        ShowPet(currentReward.rewardIDs.front());
    else
        ShowOutfit(currentReward.rewardIDs[at]);
    ++currentID;
    OnCarrierTapped = [this] { Open(); };
    tasks().Start(HintAndAutoOpen(++carrier_));
}

engine::Task CollectionManager::HintAndAutoOpen(uint32_t carrier) {
    // Tapped before the hint is due, the hint never shows; untapped, the carrier opens itself.
    co_await engine::WaitRealSeconds(kHintSeconds);
    // opened_ alone is not enough, since the next Shake resets it. The carrier number keeps an old
    // timer from opening a later carrier.
    if (carrier != carrier_ || opened_) co_return;
    Show(exampleClick, true);
    co_await engine::WaitRealSeconds(kAutoOpenSeconds - kHintSeconds);
    if (carrier == carrier_ && !opened_) Open();
}

// Reached by a tap or by the timer, whichever comes first; opened_ turns the second one away.
// Setting currentIndex to 2 is also what ends the looping shake.
void CollectionManager::Open() {
    if (opened_) return;
    opened_ = true;
    Show(exampleClick, false);
    OnCarrierTapped = nullptr;
    currentIndex = 2;
    PlayAnimation(2, nullptr);
    if (currentReward.reward == RewardTypes::pet)
        tasks().Start(AfterPetOpened());
    else
        tasks().Start(AfterOutfitOpened());
}

engine::Task CollectionManager::GrowName() {
    if (!itemName) co_return;
    itemName->scale = {0, 0};
    Show(itemName, true);
    co_await engine::WaitRealSeconds(1.0);
    for (float t = 0; t < 0.5f; t += engine::Time::unscaledDeltaTime()) {
        // Out-back: a little past full size, then settling.
        const float u = t / 0.5f - 1.0f;
        // At t = 0, u is -1 and the scale 0; at 0.25 s it is about 1.09, and at 0.5 s it returns
        // to 1.
        const float s = 1.0f + 2.70158f * u * u * u + 1.70158f * u * u;
        itemName->scale = {s, s};
        co_await engine::NextFrame();
    }
    itemName->scale = {1, 1};
}

engine::Task CollectionManager::Hop(engine::UiElement* element, float height, int hops) {
    if (!element) co_return;
    engine::Ref<engine::UiElement> ref(element);
    const float baseY = element->rect.y;
    for (int h = 0; h < hops; ++h)
        for (float t = 0; t < 0.4f; t += engine::Time::unscaledDeltaTime()) {
            if (engine::UiElement* e = ref.get())
                e->rect.y = baseY - height * std::sin(t / 0.4f * 3.14159265f);
            co_await engine::NextFrame();
        }
    if (engine::UiElement* e = ref.get()) e->rect.y = baseY;
}

engine::Task CollectionManager::AfterPetOpened() {
    tasks().Start(GrowName());
    // The pet celebrates: a few happy hops.
    tasks().Start(Hop(petBadge, 60, 3));
    co_await engine::WaitRealSeconds(1.0);
    Show(continueButton, true);
    OnContinueTapped = [this] {
        // Cleared first, so a second tap does not end another entry.
        OnContinueTapped = nullptr;
        Show(continueButton, false);
        Raise(endCollectionEvent);
        CloseCollectionScreen();
    };
}

// Has three endings: the choice to equip, which waits for a tap; another round while IDs remain;
// or closing after a pause. The choice comes first, so with selectOutfitOption set the entry ends
// on Continue even if more IDs follow.
engine::Task CollectionManager::AfterOutfitOpened() {
    OnContinueTapped = nullptr;
    tasks().Start(GrowName());
    co_await engine::WaitRealSeconds(1.0);
    // The outfit-selected state: a short hop of the figure.
    tasks().Start(Hop(outfitFigure, 50, 1));
    if (info && info->selectOutfitOption) {
        co_await engine::WaitRealSeconds(1.0);
        OnContinueTapped = [this] { CloseCollectionScreen(); };
        Show(equiptOutfitGroup, true);
        Show(continueButton, true);
    } else if (currentID < currentReward.rewardIDs.size()) {
        co_await engine::WaitRealSeconds(3.0);
        Shake();
    } else {
        co_await engine::WaitRealSeconds(4.0);
        CloseCollectionScreen();
    }
}

void CollectionManager::ShowPet(int32_t petID) {
    const PetDataVariations* data = pets ? pets->GetPetData(petID) : nullptr;
    if (!data)
        Logger::LogWarning("The reveal's pet " + std::to_string(petID) + " is not in the pet catalogue");
    // A pet missing from the catalogue still gets a grey face at scale 1, a question mark and a
    // name such as "Pet 12", so the reveal can go on. A catalogue scale of 2.1 draws the face at
    // 1.5.
    if (petFace) {
        petFace->color = data ? data->IconAsset.background : engine::Color{0.8f, 0.8f, 0.85f, 1};
        const engine::Vec3 scale = data ? data->petCollectionScale : engine::Vec3(1.4f);
        // The badge is drawn for the usual collection scale of 1.4.
        petFace->scale = {scale.x / 1.4f, scale.y / 1.4f};
    }
    if (petMark) {
        petMark->text = data ? data->IconAsset.label : "?";
        if (data) petMark->textColor = data->IconAsset.mark;
    }
    SetText(itemName, data ? data->displayName : "Pet " + std::to_string(petID));
    Show(petBadge, true);
}

void CollectionManager::ShowOutfit(int32_t outfitID) {
    const OutfitDataType* data = outfits ? outfits->GetOutfitData(outfitID) : nullptr;
    if (!data)
        Logger::LogWarning("The reveal's outfit " + std::to_string(outfitID) + " is not in the catalogue");
    // An unknown outfit leaves the figure's colours as they were and only gets a name made from
    // its ID.
    if (data) {
        // The runner figure in the outfit's colours: a skin-toned head, the body, accent legs.
        if (outfitParts[1]) outfitParts[1]->color = data->outfitPrefab.body;
        for (int i = 2; i < 4; ++i)
            if (outfitParts[i]) outfitParts[i]->color = data->outfitPrefab.accent;
    }
    SetText(itemName, data ? data->displayName : "Outfit " + std::to_string(outfitID));
    Show(outfitFigure, true);
}

void CollectionManager::CarrierTapped() {
    // Calls a copy, because the response clears OnCarrierTapped and would otherwise destroy the
    // function while it runs.
    if (auto tapped = OnCarrierTapped) tapped();
}

void CollectionManager::ContinueTapped() {
    // A copy again, for the same reason: the responses clear OnContinueTapped.
    if (auto tapped = OnContinueTapped) tapped();
}

// Equips the entry's first ID, the one on show when the choice is offered. The outfit is switched
// before the events go out, and ContinueTapped comes last because it may replace currentReward
// with the next entry.
void CollectionManager::EquipOutfitTapped() {
    if (currentReward.reward != RewardTypes::outfit || currentReward.rewardIDs.empty()) return;
    if (switchRunnerOutfit) switchRunnerOutfit(currentReward.rewardIDs.front());
    Raise(updateRunnerOutfit);
    Raise(outfitEquiped);
    ContinueTapped();
}

// The entry being played stays at the queue's front until this point. Entries added meanwhile sit
// behind it, so from gem, pet the gem is erased and the pet plays next.
void CollectionManager::CloseCollectionScreen() {
    OnCarrierTapped = nullptr;
    OnContinueTapped = nullptr;
    ++sequence_;
    ++carrier_;
    if (timeline) timeline->Pause();
    if (info && !info->allRewards.empty()) info->allRewards.erase(info->allRewards.begin());
    if (info && !info->allRewards.empty()) {
        PlayCollectionSequence(info->allRewards.front());
        return;
    }
    Finish();
}

// Runs its body once per instance, guarded by playing_. The count is lowered before the callbacks,
// so they already see this screen as closed.
void CollectionManager::Finish() {
    if (!playing_) return;
    playing_ = false;
    --OpenReveals();
    HideAll();
    if (info) {
        // Copied, so a callback may change the shared list without disturbing this loop.
        const auto closed = info->OnCollectionClosed;
        for (const auto& callback : closed)
            if (callback) callback();
    }
    Raise(collectionClosed);
    // Comes last, after everything that still uses this instance.
    if (unloadScene) unloadScene();
}
