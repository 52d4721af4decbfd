#pragma once
// The pet gallery: a bar for each world that has pets (in the order the pet screens' looks list
// the worlds), each holding an icon for every pet of that world in catalogue order, owned or not.
// Tapping an owned pet selects it and asks for its detail screen (showPetDetailPage); back (the
// back key or `pets-back`) asks for the title (showTitleScreenEvent). Opening the gallery clears
// the collection's "a new pet was found" flag.
//
// Bad input: a stored pet whose id the catalogue lacks has no icon (logged once per id).
#include <cstdint>
#include <string>
#include <vector>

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

    void Start() override;
    void OnBackButton() override;
    void PreClosingChecks() override;

    void SpawnAllIcons();
    void PetSelected(int32_t petID);
    /// Selects the first owned pet in the gallery's order (false when none is owned).
    bool SelectFirstPet();
    PetGalleryIcon* Icon(int32_t petID) const;

private:
    bool built_ = false;
};
