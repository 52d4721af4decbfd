#pragma once
// The pet gallery: a bar for each world that has pets (in the order the pet screens' looks list
// the worlds), each holding an icon for every pet of that world in catalogue order, owned or not.
// Tapping an owned pet selects it and asks for its detail screen (showPetDetailPage); back (the
// back key or `pets-back`) asks for the title (showTitleScreenEvent). Opening the gallery clears
// the collection's "a new pet was found" flag.
//
// A finger dragged up or down scrolls the bars (when they are taller than the screen), and a tap
// that ends such a drag opens no pet.
//
// Bad input: a stored pet whose id the catalogue lacks has no icon (logged once per id).
//
// Mended fault: whether a tap ends a drag is read from the touch that ends, not from a mark left on
// the icon, so a drag that ended off the icon does not swallow the next real tap on it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "ui/ui_view.h"

class AllPetData;
class GameEvent;
class PetGalleryIcon;
class PetScreensContent;
struct PetDataVariations;
struct PetScreenWorld;

/// One world's bar of the gallery.
struct GalleryCategory {
    const PetScreenWorld* looks = nullptr;
    std::vector<const PetDataVariations*> pets;
};

/// The gallery's bars: the worlds of `looks` in their order, each with its pets in catalogue
/// order; a world without pets has no bar.
std::vector<GalleryCategory> GalleryCategories(const AllPetData& pets, const PetScreensContent& looks);

class UIPetGalleryScreen : public Trevik::UI::UIScreen {
public:
    static constexpr const char* kBackControl = "pets-back";
    static std::vector<std::string> Controls();
    static std::vector<std::string> Elements();

    GameEvent* showTitleScreen = nullptr;
    GameEvent* showPetDetailPage = nullptr;
    const AllPetData* petData = nullptr;
    const PetScreensContent* looks = nullptr;
    std::vector<PetGalleryIcon*> allActiveIcons;
    /// The height the bars take, in interface pixels.
    float scrollHeight = 0;

    /// Moves of more than this many pixels make a touch a drag.
    static constexpr float kDragDistance = 30;

    void Start() override;
    void Update() override;
    void OnBackButton() override;
    void PreClosingChecks() override;

    void SpawnAllIcons();
    void PetSelected(int32_t petID);
    /// Selects the first owned pet in the gallery's order (false when none is owned).
    bool SelectFirstPet();
    PetGalleryIcon* Icon(int32_t petID) const;

    /// The touch now on the screen (or just lifted) has moved far enough to be a drag.
    bool Dragging() const { return touching_ && dragging_; }
    /// How far the bars are scrolled up, in pixels (0 at the top).
    float scrolled() const { return scrolled_; }

private:
    bool built_ = false;
    bool touching_ = false;
    bool dragging_ = false;
    engine::Vec2 touchStart_{0, 0};
    float lastY_ = 0;
    float scrolled_ = 0;
    float contentTop_ = 0;
};
