#include "economy/rewards/collection_manager.h"

#include "economy/currency_count_up.h"
#include "foundation/game_event.h"
#include "foundation/logger.h"
#include "outfits/outfit_data.h"
#include "pets/pet_data.h"

namespace {
void Show(engine::UiElement* element, bool on) {
    if (element) element->gameObject()->SetActive(on);
}
void SetText(engine::UiElement* element, const std::string& text) {
    if (element) element->text = text;
}
int& OpenReveals() {
    static int playing = 0;
    return playing;
}
}  // namespace

int CollectionManager::PlayingCount() {
    return OpenReveals();
}

void CollectionManager::OnDestroy() {
    if (playing_) --OpenReveals();
    playing_ = false;
}

void CollectionManager::Awake() {
    playing_ = true;
    ++OpenReveals();
}

void CollectionManager::Start() {
    HideAll();
    tasks().Start(PlayQueue());
}

void CollectionManager::HideAll() {
    for (engine::UiElement* e : {icon, itemName, gemCounterText, continueButton}) Show(e, false);
}

void CollectionManager::Raise(GameEvent* event) const {
    if (event) event->Raise();
}

engine::Task CollectionManager::PlayQueue() {
    if (!info || info->allRewards.empty())
        Logger::LogError("The collection scene opened with nothing to show");
    while (info && !info->allRewards.empty()) {
        const RewardCollectionInfo entry = info->allRewards.front();
        if (entry.reward == RewardTypes::pet || entry.reward == RewardTypes::outfit) {
            for (int32_t id : entry.rewardIDs) co_await ShowItem(entry.reward, id);
        } else if (!entry.rewardIDs.empty()) {
            co_await ShowAmount(entry.reward, entry.rewardIDs.front(), info->petCollectionGems);
        }
        if (!info->allRewards.empty()) info->allRewards.erase(info->allRewards.begin());
    }
    playing_ = false;
    --OpenReveals();
    HideAll();
    if (info) {
        const auto closed = info->OnCollectionClosed;
        for (const auto& callback : closed)
            if (callback) callback();
    }
    if (unloadScene) unloadScene();
}

engine::Task CollectionManager::ShowItem(RewardTypes kind, int32_t id) {
    HideAll();
    continued_ = false;
    const bool pet = kind == RewardTypes::pet;
    SetText(title, pet ? "A new pet!" : "A new outfit!");
    if (pet) {
        const PetDataVariations* data = pets ? pets->GetPetData(id) : nullptr;
        if (icon && data) icon->color = data->IconAsset.background;
        if (iconMark) {
            iconMark->text = data ? data->IconAsset.label : "?";
            if (data) iconMark->textColor = data->IconAsset.mark;
        }
        SetText(itemName, data ? data->displayName : "Pet " + std::to_string(id));
    } else {
        const OutfitDataType* data = outfits ? outfits->GetOutfitData(id) : nullptr;
        if (icon) icon->color = {0.93f, 0.95f, 1.0f, 1};
        SetText(iconMark, "");
        if (data) {
            for (int i = 0; i < 3; ++i)
                if (shirt[i]) shirt[i]->color = data->outfitPrefab.body;
            if (shirt[3]) shirt[3]->color = data->outfitPrefab.accent;
        }
        SetText(itemName, data ? data->displayName : "Outfit " + std::to_string(id));
    }
    for (engine::UiElement* s : shirt) Show(s, !pet);
    Show(iconMark, pet);
    Show(icon, true);
    Show(itemName, true);
    co_await engine::WaitRealSeconds(kContinueAfterSeconds);
    Show(continueButton, true);
    auto tapped = engine::WaitUntil([this] { return continued_; });
    co_await tapped;
    Show(continueButton, false);
    Raise(endCollectionEvent);
}

engine::Task CollectionManager::ShowAmount(RewardTypes kind, int32_t amount, bool petCollectionGems) {
    HideAll();
    SetText(title, kind == RewardTypes::gem ? "Gems!" : "Tokens!");
    SetText(gemCounterText, "+" + FormatGemAmount(amount));
    Show(gemCounterText, true);
    co_await engine::WaitRealSeconds(kAmountSeconds);
    if (kind == RewardTypes::gem) {
        Raise(hardCurrencyAdded);
        if (petCollectionGems) Raise(endCollectionEvent);
    } else {
        Raise(tokensAdded);
    }
}
