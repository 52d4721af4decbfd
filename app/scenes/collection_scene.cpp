// The collection scene: the reveal of what was won, over whatever scene is below. It plays the
// shared queue and unloads itself; LoadCollectionScene (the queue's loader) opens it once.
#include "app/scenes/collection_scene.h"

#include "app/game_scenes.h"
#include "app/scenes/game_scene_builders.h"
#include "app/scenes/scene_building.h"
#include "economy/rewards/collection_manager.h"
#include "foundation/shared_assets.h"
#include "outfits/outfit_content.h"
#include "pets/pet_content.h"

namespace {
constexpr int kLayer = 40;  // above every screen of the run

engine::UiElement* Layered(engine::UiElement* e, int order) {
    e->sortOrder = kLayer + order;
    return e;
}
}  // namespace

void BuildCollectionScene(engine::Scene& scene) {
    using namespace scenes;
    auto* root = scene.CreateObject("CollectionRoot");
    auto* reveal = root->AddComponent<CollectionManager>();
    reveal->info = &SharedCollectionInformation();
    reveal->pets = &StaticPetContent().pets;
    reveal->outfits = &StaticOutfitContent().catalogue;
    reveal->hardCurrencyAdded = &SharedAssets::Event(SharedNames::hardCurrencyAdded);
    reveal->tokensAdded = &SharedAssets::Event(SharedNames::tokensAdded);
    reveal->endCollectionEvent = &SharedAssets::Event(SharedNames::endCollectionEvent);
    reveal->unloadScene = [] { StaticSceneManager::UnLoadScene(GameScenes::CollectionScene); };

    auto* ui = scene.CreateObject("CollectionUI");
    auto* dim = Layered(Panel(scene, "Dim", {0, 0, engine::kUiWidth, engine::kUiHeight},
                              {0.05f, 0.05f, 0.2f, 0.6f}, ui->transform()),
                        0);
    dim->cornerRadius = 0;
    Layered(Panel(scene, "Card", {120, 480, 840, 980}, {1, 0.98f, 0.93f, 0.97f}, ui->transform()), 1);
    reveal->title = Layered(Label(scene, "Title", {120, 540, 840, 140}, "", 96, ui->transform()), 2);
    reveal->title->textColor = {0.25f, 0.3f, 0.55f, 1};

    // The badge: a big round icon with the pet's mark, or a little shirt in the outfit's colours.
    reveal->icon = Layered(Panel(scene, "Icon", {340, 720, 400, 400}, {1, 1, 1, 1}, ui->transform()), 2);
    reveal->icon->cornerRadius = 200;
    reveal->iconMark =
        Layered(Label(scene, "IconMark", {0, 60, 400, 280}, "", 220, reveal->icon->transform()), 3);
    const engine::UiRect shirtParts[] = {
        {130, 140, 140, 170}, {70, 140, 70, 80}, {260, 140, 70, 80}, {170, 130, 60, 30}};
    for (int i = 0; i < 4; ++i) {
        reveal->shirt[i] =
            Layered(Panel(scene, "Shirt", shirtParts[i], {1, 1, 1, 1}, reveal->icon->transform()), 3);
        reveal->shirt[i]->cornerRadius = i == 3 ? 15 : 18;
    }
    reveal->itemName = Layered(Label(scene, "ItemName", {120, 1150, 840, 120}, "", 84, ui->transform()), 2);
    reveal->itemName->textColor = {0.2f, 0.25f, 0.4f, 1};
    reveal->gemCounterText =
        Layered(Label(scene, "Amount", {120, 800, 840, 260}, "", 200, ui->transform()), 2);
    reveal->gemCounterText->textColor = {0.95f, 0.6f, 0.1f, 1};
    reveal->continueButton =
        Layered(Button(
                    scene, CollectionManager::kContinueControl, {290, 1290, 500, 150}, "Continue",
                    {0.3f, 0.75f, 0.35f, 1}, [reveal] { reveal->ContinueTapped(); }, ui->transform()),
                3);
}

void LoadCollectionScene() {
    // A reveal that is playing takes new entries from the queue; a load on its way opens one.
    static engine::AsyncOperationPtr loading;
    if (CollectionManager::PlayingCount() > 0 || (loading && !loading->isDone)) return;
    loading = StaticSceneManager::LoadScene(GameScenes::CollectionScene, true);
}
