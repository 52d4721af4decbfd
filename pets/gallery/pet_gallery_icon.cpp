/*
 * Builds one icon's elements and runs its two animations. Setup picks the owned or the locked
 * look, nests the parts under this object's element, wires the tap and starts the coroutines. A
 * tap goes through IconSelected, which drops it if the touch was a drag, clears the pet's new mark
 * in the stored collection and only then tells the gallery through onSelected. Bounce and Pulse
 * change nothing but scale, and both advance on unscaled time.
 */
#include "pets/gallery/pet_gallery_icon.h"

#include <algorithm>
#include <cmath>

#include "pets/pet_data.h"
#include "pets/static_local_pet_manager.h"
#include "platform/time.h"
#include "ui/ui_helpers.h"
#include "ui/ui_label.h"

namespace {

using Trevik::UI::NewElement;

engine::Color Darker(engine::Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

}  // namespace

std::string PetGalleryIcon::ControlId(int32_t petID) {
    return "pet-icon-" + std::to_string(petID);
}

void PetGalleryIcon::Setup(const PetDataVariations& pet, bool isOwned, bool isNew, int32_t place) {
    // Only the address is kept, and IconSelected reads the pet through it later, so the catalogue
    // entry must outlive the icon.
    variation = &pet;
    owned = isOwned;
    newPet = isOwned && isNew;
    order = place;
    auto* self = gameObject()->GetComponent<engine::UiElement>();
    // Each part's sort order is counted up from the holder's own, so the whole icon keeps its
    // place relative to the elements around it.
    const int layer = self ? self->sortOrder : 0;
    const float s = kSize;

    const PetIcon& look = owned ? pet.IconAsset : pet.petIconLocked;
    badge_ = NewElement(gameObject(), "Badge", {0, 0, s, s}, look.background, s / 2, layer + 1);
    if (owned) {
        // The pet's face: its initial on its colours, with a rim so it stands out from the bar.
        auto* rim = NewElement(badge_->gameObject(), "Rim", {0, 0, s, s}, Darker(look.background, 0.8f),
                               s / 2, layer + 2);
        rim->shape = engine::UiShape::Ring;
        rim->thickness = 10;
        auto* mark = NewElement(badge_->gameObject(), "Mark", {0, 10, s, s - 20}, {0, 0, 0, 0}, 0, layer + 3);
        mark->text = look.label;
        mark->textSize = s * 0.55f;
        mark->textColor = look.mark;
    } else {
        // A padlock: shackle, body and keyhole, dark on the grey badge.
        const engine::Color lock = look.mark;
        // The shackle spans 27.2 to 88.4 of the 170 units in height and the body starts at 68, so
        // they overlap. The body's higher sort order covers the ring's lower part, which leaves an
        // arch.
        auto* shackle = NewElement(badge_->gameObject(), "Shackle",
                                   {s * 0.32f, s * 0.16f, s * 0.36f, s * 0.36f}, lock, s * 0.18f, layer + 2);
        shackle->shape = engine::UiShape::Ring;
        shackle->thickness = s * 0.07f;
        NewElement(badge_->gameObject(), "LockBody", {s * 0.25f, s * 0.4f, s * 0.5f, s * 0.4f}, lock,
                   s * 0.06f, layer + 3);
        // Filled with the badge's background colour and sorted above the body, so it reads as a
        // hole cut through the lock.
        NewElement(badge_->gameObject(), "Keyhole", {s * 0.455f, s * 0.5f, s * 0.09f, s * 0.14f},
                   look.background, s * 0.045f, layer + 4);
    }

    // Owned pets carry their name; a locked one is only its padlock, which reads without words.
    if (owned) {
        auto* nameObj = gameObject()->CreateChild("Name");
        auto* name = nameObj->AddComponent<engine::UiElement>();
        name->rect = {-20, s + 2, s + 40, 56};
        name->textSize = 40;
        name->textColor = {0.25f, 0.28f, 0.45f, 1};
        name->sortOrder = layer + 1;
        nameObj->AddComponent<Trevik::UI::UILabel>()->SetLocalizedText(pet.petName);
    }

    if (newPet) {
        notification_ = NewElement(gameObject(), "NewPetBadge", {s - 55, -10, 64, 64},
                                   {0.95f, 0.25f, 0.3f, 1}, 32, layer + 5);
        notification_->text = "!";
        notification_->textSize = 48;
        // Started after notification_ is set, because Pulse ends as soon as it finds that pointer
        // null.
        tasks().Start(Pulse());
    }

    if (self) {
        if (owned) {
            self->controlId = ControlId(pet.petID);
            self->onClick = [this] { IconSelected(); };
        } else {
            self->controlId.clear();
            self->onClick = nullptr;
        }
    }
    if (owned) tasks().Start(Bounce());
}

void PetGalleryIcon::IconSelected() {
    if (dragged && dragged()) return;
    if (!owned || !variation) return;
    // The collection is written only when the flag really changes, so opening an already seen pet
    // costs no save.
    if (PetLocalData* local = StaticLocalPetManager::GetUnlockedPetLocalData(variation->petID)) {
        if (local->newPet) {
            local->newPet = false;
            StaticLocalPetManager::SerializeAllPets();
        }
    }
    newPet = false;
    if (notification_) notification_->gameObject()->SetActive(false);
    if (onSelected) onSelected(variation->petID);
}

engine::Task PetGalleryIcon::Bounce() {
    // Up to 1.15 and back, 0.15 s each way, on real time (the gallery may open over a paused game).
    co_await engine::WaitRealSeconds(0.75 + 0.05 * order);
    auto* e = gameObject()->GetComponent<engine::UiElement>();
    if (!e) co_return;
    constexpr float kHalf = 0.15f;
    float t = 0;
    while (t < 2 * kHalf) {
        t += engine::Time::unscaledDeltaTime();
        // k climbs from 0 to 1 and falls back to 0, and the sine rounds off the peak. At t =
        // 0.075, k is 0.5 and the scale about 1.106; at 0.15 it is 1.15; from 0.3 on, k is held at
        // 0.
        const float k = t < kHalf ? t / kHalf : std::max(0.0f, 2 - t / kHalf);
        const float s = 1.0f + 0.15f * std::sin(k * 1.5707964f);
        e->scale = {s, s};
        co_await engine::NextFrame();
    }
    e->scale = {1, 1};
}

engine::Task PetGalleryIcon::Pulse() {
    // Between 1.2 and 1 every 0.3 s while shown.
    float t = 0;
    while (notification_) {
        t += engine::Time::unscaledDeltaTime();
        const float phase = std::fmod(t, 0.6f) / 0.3f;  // 0..2: up then down
        // Folds the 0..2 phase into a triangle. At t = 0.15 the scale is 1.1, at 0.3 it is 1.0,
        // and at 0.45 it is 1.1 again.
        const float k = phase < 1 ? phase : 2 - phase;
        const float s = 1.2f - 0.2f * k;
        notification_->scale = {s, s};
        co_await engine::NextFrame();
    }
}
