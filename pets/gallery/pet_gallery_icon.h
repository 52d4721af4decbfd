#pragma once
// One pet's icon in the gallery. An owned pet shows its badge and name, can be tapped
// (`pet-icon-<petID>`) and bounces in a moment after the gallery opens, each icon a little after
// the one before; a pet not owned yet shows a grey padlock badge without a name and cannot be
// tapped. A pet that is new shows a badge pulsing on its corner until it is opened.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene.h"
#include "platform/tasks.h"
#include "platform/ui.h"

struct PetDataVariations;

class PetGalleryIcon : public engine::Component {
public:
    static constexpr float kSize = 170;
    /// The icon's control id: "pet-icon-<petID>".
    static std::string ControlId(int32_t petID);

    const PetDataVariations* variation = nullptr;
    bool owned = false;
    bool newPet = false;
    /// Place among all the gallery's icons: later icons bounce later.
    int32_t order = 0;
    /// Told when an owned pet's icon is tapped.
    std::function<void(int32_t petID)> onSelected;
    /// True while the touch now ending was dragged (it scrolls the gallery): its tap opens no pet.
    std::function<bool()> dragged;

    /// Builds the badge, name and new-pet mark under this object's element.
    void Setup(const PetDataVariations& pet, bool isOwned, bool isNew, int32_t place);
    void IconSelected();
    /// The new-pet mark (null when the pet is not new).
    engine::UiElement* notification() const { return notification_; }
    engine::UiElement* badge() const { return badge_; }

private:
    engine::Task Bounce();
    engine::Task Pulse();
    engine::UiElement* badge_ = nullptr;
    engine::UiElement* notification_ = nullptr;
};
