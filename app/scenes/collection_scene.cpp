// The collection scene: the reveal of what was won, over whatever scene is below. It plays the
// shared queue and unloads itself; LoadCollectionScene (the queue's loader) opens it once.
#include "app/scenes/collection_scene.h"

#include "app/game_scenes.h"
#include "app/scenes/game_scene_builders.h"
#include "app/scenes/scene_building.h"
#include "economy/rewards/collection_manager.h"
#include "economy/rewards/reveal_sequences.h"
#include "foundation/shared_assets.h"
#include "outfits/outfit_content.h"
#include "outfits/static_local_outfit_data_manager.h"
#include "pets/pet_content.h"
#include "ui/ui_icons.h"

namespace {
constexpr int kLayer = 600;  // above every screen and popup, below the scene transition (1000)

// Returns the element it was given, so a builder call can be wrapped in place. An order of 4 gives
// sortOrder 604.
engine::UiElement* Layered(engine::UiElement* e, int order) {
    e->sortOrder = kLayer + order;
    return e;
}
}  // namespace

// Puts the CollectionManager on one object and the visuals under another, then hands the manager
// pointers to shared data, events and elements. Nothing is revealed here: texts start empty, and
// the buttons only call back into the manager. Sort orders run from 600 for the dim layer to 605
// for the carrier's mark and the tap hint.
void BuildCollectionScene(engine::Scene& scene) {
    using namespace scenes;
    auto* root = scene.CreateObject("CollectionRoot");
    auto* reveal = root->AddComponent<CollectionManager>();
    // The manager gets addresses of shared objects, not copies, so entries queued later are
    // visible to it too.
    reveal->info = &SharedCollectionInformation();
    reveal->sequences = &StaticRevealSequences();
    reveal->pets = &StaticPetContent().pets;
    reveal->outfits = &StaticOutfitContent().catalogue;
    reveal->timeline = root->AddComponent<engine::Timeline>();
    reveal->hardCurrencyAdded = &SharedAssets::Event(SharedNames::hardCurrencyAdded);
    reveal->tokensAdded = &SharedAssets::Event(SharedNames::tokensAdded);
    reveal->endCollectionEvent = &SharedAssets::Event(SharedNames::endCollectionEvent);
    reveal->updateRunnerOutfit = &SharedAssets::Event(SharedNames::updateRunnerOutfit);
    reveal->outfitEquiped = &SharedAssets::Event(SharedNames::outfitEquiped);
    reveal->collectionPhase = &SharedAssets::Event(SharedNames::CollectionPhase);
    reveal->collectionClosed = &SharedAssets::Event(SharedNames::OnCollectionClosed);
    reveal->switchRunnerOutfit = [](int32_t outfitID) {
        // An outfit that is not owned leaves the runner's current one in place.
        if (StaticLocalOutfitDataManager::CheckIfOwned(outfitID))
            StaticLocalOutfitDataManager::SwitchRunnerOutfit(outfitID);
    };
    // Going through StaticSceneManager rather than the engine directly keeps the OnSceneUnloaded
    // listeners informed.
    reveal->unloadScene = [] { StaticSceneManager::UnLoadScene(GameScenes::CollectionScene); };

    auto* ui = scene.CreateObject("CollectionUI");
    auto* dim = Layered(Panel(scene, "Dim", {0, 0, engine::kUiWidth, engine::kUiHeight},
                              {0.05f, 0.05f, 0.2f, 0.6f}, ui->transform()),
                        0);
    // Square corners let the dim layer cover the screen right into its corners.
    dim->cornerRadius = 0;
    auto* card =
        Layered(Panel(scene, "Card", {120, 420, 840, 1260}, {1, 0.98f, 0.93f, 1}, ui->transform()), 1);
    reveal->title = Layered(Label(scene, "Title", {120, 470, 840, 140}, "", 96, ui->transform()), 2);
    reveal->title->textColor = {0.25f, 0.3f, 0.55f, 1};

    // The pet: a big round badge with its mark (the holder pops in, the face has the pet's scale).
    reveal->petBadge =
        Layered(Panel(scene, "PetBadge", {340, 680, 400, 400}, {1, 1, 1, 0}, ui->transform()), 2);
    // The rectangle is relative to the badge, so 0, 0, 400, 400 fills it exactly. The badge itself
    // has alpha 0 and serves only as a holder.
    reveal->petFace =
        Layered(Panel(scene, "PetFace", {0, 0, 400, 400}, {1, 1, 1, 1}, reveal->petBadge->transform()), 3);
    // Half of the 400 side turns the square into a circle.
    reveal->petFace->cornerRadius = 200;
    reveal->petMark =
        Layered(Label(scene, "PetMark", {0, 60, 400, 280}, "", 220, reveal->petFace->transform()), 4);
    // The outfit: the runner figure in its colours (head, body, two legs).
    reveal->outfitFigure =
        Layered(Panel(scene, "OutfitFigure", {390, 660, 300, 460}, {1, 1, 1, 0}, ui->transform()), 2);
    // Head, body, left leg and right leg, relative to the 300 wide figure. All balance around x =
    // 150: the head spans 100 to 200, the body 60 to 240, and the legs 75 to 135 and 165 to 225.
    // The loop below relies on the head coming first.
    const engine::UiRect figure[] = {
        {100, 0, 100, 100}, {60, 110, 180, 190}, {75, 300, 60, 150}, {165, 300, 60, 150}};
    const engine::Color skin{0.98f, 0.82f, 0.68f, 1};
    // Only the head gets the skin colour and a radius of 50, half its width, which makes it round.
    // The other three parts start out white.
    for (int i = 0; i < 4; ++i) {
        reveal->outfitParts[i] =
            Layered(Panel(scene, "FigurePart", figure[i], i == 0 ? skin : engine::Color{1, 1, 1, 1},
                          reveal->outfitFigure->transform()),
                    3);
        reveal->outfitParts[i]->cornerRadius = i == 0 ? 50 : 24;
    }
    // The carrier over them until it opens; tapping it opens it.
    const PetCarrierTemplate& carrierLook = StaticPetContent().carrier;
    // front() must not be called on an empty list, so a carrier model without parts gets a fixed
    // violet instead.
    const engine::Color carrierColour = carrierLook.model.parts.empty()
                                            ? engine::Color{0.75f, 0.55f, 0.95f, 1}
                                            : carrierLook.model.parts.front().color;
    // Sits at 604, above the badge at 602 and the face and figure parts at 603. Its centre, 540 by
    // 880, is also the pet badge's, and being 420 wide against 400 it overlaps the badge by 10 on
    // each side.
    auto* carrier = Layered(Button(
                                scene, CollectionManager::kCarrierControl, {330, 670, 420, 420}, "",
                                carrierColour, [reveal] { reveal->CarrierTapped(); }, ui->transform()),
                            4);
    carrier->cornerRadius = 210;
    auto* bow = Layered(Label(scene, "CarrierMark", {0, 90, 420, 240}, "?", 200, carrier->transform()), 5);
    bow->textColor = {1, 1, 1, 1};
    reveal->exampleClick =
        Layered(Label(scene, "TapHint", {290, 1100, 500, 90}, "Tap!", 72, ui->transform()), 5);
    reveal->exampleClick->textColor = {0.95f, 0.45f, 0.3f, 1};

    reveal->itemName = Layered(Label(scene, "ItemName", {120, 1150, 840, 120}, "", 84, ui->transform()), 2);
    reveal->itemName->textColor = {0.2f, 0.25f, 0.4f, 1};
    reveal->gemCounterText =
        Layered(Label(scene, "Amount", {120, 900, 840, 240}, "", 200, ui->transform()), 2);
    reveal->gemCounterText->textColor = {0.95f, 0.6f, 0.1f, 1};
    reveal->gemCounterText->controlId = CollectionManager::kCounterLabel;
    reveal->gemCounterText->interactable = false;  // a label: named, never tapped
    // Builds a transparent holder at 602 with the icon at 603 inside it, so switching the holder
    // on or off takes the icon along. It is returned inactive and stays unseen until something
    // activates it.
    auto picture = [&](const char* name, Trevik::UI::UiIcon icon) {
        auto* holder = Layered(Panel(scene, name, {405, 620, 270, 270}, {1, 1, 1, 0}, ui->transform()), 2);
        Trevik::UI::BuildIcon(scene, holder->transform(), int(icon), {0, 0, 270, 270}, holder->sortOrder + 1);
        holder->gameObject()->SetActive(false);
        return holder;
    };
    reveal->gemPicture = picture("GemPicture", Trevik::UI::UiIcon::Gem);
    reveal->tokenPicture = picture("TokenPicture", Trevik::UI::UiIcon::Token);
    // The callback captures the manager by pointer, so the button must not outlive it; both are
    // created in this scene. The same holds for the carrier and the outfit button.
    reveal->continueButton =
        Layered(Button(
                    scene, CollectionManager::kContinueControl, {290, 1300, 500, 150}, "Continue",
                    {0.3f, 0.75f, 0.35f, 1}, [reveal] { reveal->ContinueTapped(); }, ui->transform()),
                3);
    reveal->equiptOutfitGroup =
        Layered(Button(
                    scene, CollectionManager::kEquipControl, {290, 1480, 500, 150}, "Wear it",
                    {0.35f, 0.55f, 0.95f, 1}, [reveal] { reveal->EquipOutfitTapped(); }, ui->transform()),
                3);
    // Gives elements to the manager by name. The card and the carrier are local variables here, so
    // this table is the only place where the manager receives them.
    reveal->elements = {{"Card", card},
                        {"Title", reveal->title},
                        {"Carrier", carrier},
                        {"PetBadge", reveal->petBadge},
                        {"OutfitFigure", reveal->outfitFigure},
                        {"Amount", reveal->gemCounterText},
                        {"ItemName", reveal->itemName}};
}

void LoadCollectionScene() {
    // A reveal that is playing takes new entries from the queue; a load on its way opens one.
    static engine::AsyncOperationPtr loading;
    // The two tests cover successive stages: the handle blocks a second request until the load is
    // done, and PlayingCount blocks it while a reveal runs. The handle is null before the first
    // call, hence the null check; a finished one no longer blocks, so the scene can be opened
    // again later.
    if (CollectionManager::PlayingCount() > 0 || (loading && !loading->isDone)) return;
    // The additive flag matters twice: the scene below stays loaded, and LoadScene returns the
    // pending operation. A single load would return null, leaving the guard above nothing to wait
    // on.
    loading = StaticSceneManager::LoadScene(GameScenes::CollectionScene, true);
}
