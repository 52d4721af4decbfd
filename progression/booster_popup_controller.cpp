/*
 * Raises the booster popup event after a delay, at most one attempt per controller, if the player
 * owns more than kPetsNeeded pets.
 */
#include "progression/booster_popup_controller.h"

#include "foundation/game_event.h"
#include "foundation/shared_assets.h"
#include "pets/static_local_pet_manager.h"

void BoosterPopupController::Awake() {
    if (!showBoosterPopup) showBoosterPopup = &SharedAssets::Event(SharedNames::ShowBoosterPopup);
}

void BoosterPopupController::ShowPopup() {
    if (asked_) return;
    // Set before the pet check, so too few pets also uses up the attempt.
    asked_ = true;
    const int pets = ownedPets ? ownedPets() : StaticLocalPetManager::OwnedCount();
    if (pets <= kPetsNeeded) return;
    tasks().Start(OpenSoon());
}

engine::Task BoosterPopupController::OpenSoon() {
    co_await engine::WaitSeconds(kDelay);
    if (canOpen && !canOpen()) co_return;
    if (showBoosterPopup) showBoosterPopup->Raise();
}
