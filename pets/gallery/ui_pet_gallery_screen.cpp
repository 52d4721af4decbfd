/*
 * Lays out the gallery once and then handles its scrolling and taps. GalleryCategories groups the
 * catalogue by world, and SpawnAllIcons turns each group into a bar of icons and totals the height
 * that Update uses to limit the scroll. Update also decides whether the current touch is a drag,
 * which the icons ask about through their dragged callback before they report a tap. An accepted
 * tap comes back to PetSelected, which selects the pet and raises the event for the detail page.
 */
#include "pets/gallery/ui_pet_gallery_screen.h"

#include <algorithm>
#include <set>

#include "foundation/game_event.h"
#include "levels/level_kinds.h"
#include "pets/gallery/pet_gallery_icon.h"
#include "pets/gallery/pet_screens_content.h"
#include "pets/pet_data.h"
#include "pets/static_local_pet_manager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "ui/ui_helpers.h"
#include "ui/ui_label.h"

namespace {

using Trevik::UI::NewElement;
constexpr float kBarX = 40;
constexpr float kBarWidth = 1000;
constexpr float kTitleHeight = 100;
constexpr int kIconsPerRow = 5;
constexpr float kRowHeight = 250;

// Stored pets the catalogue lacks, each logged once.
std::set<int32_t>& LoggedMissing() {
    static std::set<int32_t> logged;
    return logged;
}

void LogStoredPetsNotInCatalogue(const AllPetData& pets) {
    // insert().second is true only the first time an id goes in, and the set lives as long as the
    // program, so reopening the gallery does not repeat a warning.
    for (const PetLocalData& stored : StaticLocalPetManager::allLoadedPets().allSavedPets)
        if (!pets.GetPetData(stored.PetBaseID) && LoggedMissing().insert(stored.PetBaseID).second)
            engine::Log::Warning("Stored pet " + std::to_string(stored.PetBaseID) +
                                 " is not in the pet catalogue: it has no icon");
}

}  // namespace

// The bars hold pointers into both arguments, so neither the catalogue nor the list of worlds may
// be changed or destroyed while the result is in use.
std::vector<GalleryCategory> GalleryCategories(const AllPetData& pets, const PetScreensContent& looks) {
    std::vector<GalleryCategory> bars;
    for (const PetScreenWorld& world : looks.worlds) {
        GalleryCategory bar{&world, {}};
        for (const PetDataVariations& pet : pets.allPetDataVariations())
            if (pet.CameFrom == world.world) bar.pets.push_back(&pet);
        if (!bar.pets.empty()) bars.push_back(std::move(bar));
    }
    return bars;
}

std::vector<std::string> UIPetGalleryScreen::Controls() {
    return {kBackControl};
}

std::vector<std::string> UIPetGalleryScreen::Elements() {
    return {"Background", "scrollContent", "ownedCountText"};
}

void UIPetGalleryScreen::Start() {
    BindControl(kBackControl, [this] { OnBackButton(); });
    // The gallery covers the title: a tap anywhere on it stays in it.
    if (auto* background = Element("Background")) background->onClick = [] {};
    // The title's new-pet badge has been seen.
    AllPetLocalData& collection = StaticLocalPetManager::allLoadedPets();
    if (collection.newPetFound) {
        collection.newPetFound = false;
        StaticLocalPetManager::SerializeAllPets();
    }
    SpawnAllIcons();
}

void UIPetGalleryScreen::Update() {
    const auto& touches = engine::Input::touches();
    if (touches.empty()) {
        touching_ = false;
        return;
    }
    const engine::Touch& touch = touches.front();
    // The !touching_ case covers a touch first seen after its Began phase. Either way this frame
    // only records the start, so there is no jump from an older touch's position.
    if (touch.phase == engine::TouchPhase::Began || !touching_) {
        touching_ = true;
        dragging_ = false;
        touchStart_ = touch.position;
        lastY_ = touch.position.y;
        return;
    }
    // Distance is measured from where the touch began, so slow movement adds up. Once set, the
    // drag lasts for the rest of the touch, even if the finger returns to its start.
    if (!dragging_ && glm::length(touch.position - touchStart_) > kDragDistance) {
        // From here the touch scrolls: the icon under the finger must not open when it lifts.
        dragging_ = true;
    }
    if (dragging_) {
        engine::UiElement* content = Element("scrollContent");
        const float visible = content ? content->rect.h : 0;
        const float most = std::max(0.0f, scrollHeight - visible);
        // A falling y scrolls further: from 800 to 760 adds 40. With bars 1500 high and 1000
        // visible the limit is 500; bars shorter than the view give a limit of 0 and stay put.
        scrolled_ = std::clamp(scrolled_ - (touch.position.y - lastY_), 0.0f, most);
        if (content) content->rect.y = contentTop_ - scrolled_;
    }
    lastY_ = touch.position.y;
}

void UIPetGalleryScreen::SpawnAllIcons() {
    // built_ is set only once both the catalogue and the looks are there, so a call made too early
    // does nothing and a later one can still build. After that, further calls add no second set of
    // icons.
    if (built_ || !petData || !looks) return;
    built_ = true;
    LogStoredPetsNotInCatalogue(*petData);
    engine::UiElement* content = Element("scrollContent");
    if (!content) return;
    const int layer = content->sortOrder;
    // The template's own position is the zero point of the scroll; Update places the content
    // relative to it.
    contentTop_ = content->rect.y;
    float offset = 0;
    int32_t order = 0;
    int32_t owned = 0;
    for (const GalleryCategory& category : GalleryCategories(*petData, *looks)) {
        // Rounds up to whole rows: 5 pets take one row and 6 take two, which makes the bar 100 +
        // 30 + 2 * 250 = 630 high.
        const int rows = (static_cast<int>(category.pets.size()) + kIconsPerRow - 1) / kIconsPerRow;
        const float height = kTitleHeight + 30 + rows * kRowHeight;
        auto* bar = NewElement(content->gameObject(), "CategoryBar", {kBarX, offset, kBarWidth, height},
                               category.looks->backgroundColor, 50, layer + 1);
        auto* title = NewElement(bar->gameObject(), "titleImage", {0, 0, kBarWidth, kTitleHeight},
                                 category.looks->titleColor, 50, layer + 2);
        title->textSize = 64;
        title->textColor = {1, 1, 1, 1};
        if (category.looks->world)
            title->gameObject()->AddComponent<Trevik::UI::UILabel>()->SetLocalizedText(
                category.looks->world->worldDisplayName());
        // Equal gaps between the icons and at both edges: (1000 - 5 * 170) / 6 = 25. Column 0
        // starts at 25 and column 4 at 805, ending at 975.
        const float gap = (kBarWidth - kIconsPerRow * PetGalleryIcon::kSize) / (kIconsPerRow + 1);
        for (size_t i = 0; i < category.pets.size(); ++i) {
            const PetDataVariations& pet = *category.pets[i];
            const int row = static_cast<int>(i) / kIconsPerRow;
            const int column = static_cast<int>(i) % kIconsPerRow;
            auto* holder = NewElement(
                bar->gameObject(), "PetIcon" + std::to_string(pet.petID),
                {gap + column * (PetGalleryIcon::kSize + gap), kTitleHeight + 20 + row * kRowHeight,
                 PetGalleryIcon::kSize, PetGalleryIcon::kSize},
                {0, 0, 0, 0}, 0, layer + 2);
            const PetLocalData* local = StaticLocalPetManager::GetUnlockedPetLocalData(pet.petID);
            auto* icon = holder->gameObject()->AddComponent<PetGalleryIcon>();
            // A pet without unlocked local data counts as not owned. The order runs on across the
            // bars, so the bounce passes from one bar to the next instead of starting again in
            // each.
            icon->Setup(pet, local != nullptr, local && local->newPet, order++);
            icon->onSelected = [this](int32_t petID) { PetSelected(petID); };
            icon->dragged = [this] { return Dragging(); };
            allActiveIcons.push_back(icon);
            if (local) ++owned;
        }
        // The spacing is added after the last bar too, so scrollHeight includes it and the list
        // can scroll that little bit past the end.
        offset += height + static_cast<float>(looks->spacingBetweenCategories);
    }
    scrollHeight = offset;
    if (auto* count = Label("ownedCountText"))
        count->SetOnlyFontText(std::to_string(owned) + " / " + std::to_string(allActiveIcons.size()));
}

void UIPetGalleryScreen::PetSelected(int32_t petID) {
    // Checked here as well as in the icon, because this method is public and may be called with
    // any id.
    if (!StaticLocalPetManager::GetUnlockedPetLocalData(petID)) return;
    StaticLocalPetManager::SelectPet(petID);
    if (showPetDetailPage) showPetDetailPage->Raise();
}

bool UIPetGalleryScreen::SelectFirstPet() {
    // Icons were added bar by bar, so the first owned one found is the first in display order.
    for (PetGalleryIcon* icon : allActiveIcons)
        if (icon->owned && icon->variation) {
            PetSelected(icon->variation->petID);
            return true;
        }
    return false;
}

PetGalleryIcon* UIPetGalleryScreen::Icon(int32_t petID) const {
    for (PetGalleryIcon* icon : allActiveIcons)
        if (icon->variation && icon->variation->petID == petID) return icon;
    return nullptr;
}

void UIPetGalleryScreen::OnBackButton() {
    if (showTitleScreen) showTitleScreen->Raise();
}

void UIPetGalleryScreen::PreClosingChecks() {
    // A screen that was never given a catalogue has nothing to unload.
    if (petData) const_cast<AllPetData*>(petData)->UnloadAllPetsExceptRunner();
}
