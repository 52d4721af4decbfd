/*
 * Connects three parts that otherwise do not know each other: the views that the manager creates,
 * the pet stage, and the care component added to the stage's object. Shared events carry requests
 * between them: a view is handed the events when it is created, and the bindings at the end turn
 * each event into a screen change, a call on the care component or a session count. The stage is
 * built first because the care component and all bindings hang on its object. The stage's own
 * callbacks tell the care component when a pet appears or goes.
 */
#include "app/scenes/title_pets.h"

#include <cmath>

#include "app/scenes/scene_building.h"
#include "flow/game_play_session_tracker.h"
#include "foundation/resource_asset.h"
#include "foundation/shared_assets.h"
#include "pets/care/pet_care_stage.h"
#include "pets/companion/companion_content.h"
#include "pets/gallery/pet_detail_stage.h"
#include "pets/gallery/pet_screen_views.h"
#include "pets/gallery/pet_screens_content.h"
#include "pets/gallery/ui_pet_detail_view.h"
#include "pets/gallery/ui_pet_gallery_screen.h"
#include "pets/pet_content.h"
#include "pets/static_local_pet_manager.h"
#include "platform/time.h"
#include "ui/ui_manager.h"

namespace {
// Far behind the title's runway, where nothing else is drawn and the track's bend does not reach.
constexpr engine::Vec3 kStageOrigin{0, 40, -400};

/// The title's pets button: a pet face, and a badge that pulses while a new pet waits in the gallery.
class TitlePetsButton : public engine::Component {
public:
    engine::UiElement* badge = nullptr;
    void Update() override {
        if (!badge) return;
        const bool show = StaticLocalPetManager::allLoadedPets().newPetFound;
        // The active state is touched just when it changes, though the flag is read every frame.
        if (badge->gameObject()->activeSelf() != show) badge->gameObject()->SetActive(show);
        if (!show) return;
        // Unscaled time keeps the pulse going whatever the time scale. It advances while the badge
        // shows and is not reset when it hides.
        t_ += engine::Time::unscaledDeltaTime();
        // One pulse takes 0.6 s, with phase running from 0 to 2. At 0 s the scale is 1.2, at 0.15
        // s 1.1, at 0.3 s (phase 1) it bottoms out at 1.0, and at 0.45 s it is back at 1.1.
        const float phase = std::fmod(t_, 0.6f) / 0.3f;
        const float s = 1.2f - 0.2f * (phase < 1 ? phase : 2 - phase);
        badge->scale = {s, s};
    }

private:
    float t_ = 0;
};

// Closes whichever screen is active and destroys its object once the closing is done. With no
// screen, or one that is not open, nothing happens.
void CloseActiveScreen(Trevik::UI::UIManager* views) {
    Trevik::UI::UIView* screen = views->activeView.get();
    if (!screen || !screen->IsOpen()) return;
    // Added before the close starts, so that a close which finishes at once still reaches it.
    // Destroying the object earlier would cut the closing short.
    screen->ClosingViewDone.push_back(
        [](Trevik::UI::UIView& closed) { engine::Destroy(closed.gameObject()); });
    screen->StartCloseView();
}
}  // namespace

PetDetailManager* BuildTitlePets(engine::Scene& scene, engine::Transform* parent,
                                 Trevik::UI::UIManager* views) {
    using namespace scenes;
    RegisterPetScreenViews();
    // Both assets are static because the press and event callbacks below use them, without a
    // capture, after this function has returned.
    static ResourceAsset gallery{"ui/views/pet_gallery_screen.json"};
    static ResourceAsset detail{"ui/views/pet_detail_screen.json"};
    const PetContent& pets = StaticPetContent();
    const PetScreensContent& looks = StaticPetScreensContent();

    PetDetailManager* stage =
        BuildPetDetailStage(scene, kStageOrigin, looks, pets.pets, StaticCompanionContent());

    auto* holder = scene.CreateObject("PetsButton");
    holder->transform()->SetParent(parent);
    auto* button = holder->AddComponent<TitlePetsButton>();
    auto* control = Button(
        scene, "pets", {580, 540, 440, 180}, "", {1.0f, 0.55f, 0.7f, 1},
        [views] { views->ShowUIView(gallery); }, holder->transform());
    control->cornerRadius = 90;
    // A round pet face with two ears, so the button reads without words.
    const int face = control->sortOrder + 1;
    Panel(scene, "EarLeft", {150, 22, 50, 60}, {1, 0.92f, 0.95f, 1}, control->transform())->sortOrder = face;
    Panel(scene, "EarRight", {240, 22, 50, 60}, {1, 0.92f, 0.95f, 1}, control->transform())->sortOrder = face;
    auto* head = Panel(scene, "Face", {140, 45, 160, 120}, {1, 0.92f, 0.95f, 1}, control->transform());
    // Layers from the control's 10 upwards: ears 11, head 12, eyes and nose 13, badge 14, its mark
    // 15. The head has to cover the lower part of the ears, and the eyes and nose have to stay
    // above the head.
    head->cornerRadius = 60;
    head->sortOrder = face + 1;
    // Eye and nose positions are relative to the head, their parent, not to the button.
    for (float x : {48.0f, 96.0f})
        Panel(scene, "Eye", {x, 40, 18, 22}, {0.3f, 0.2f, 0.3f, 1}, head->transform())->sortOrder = face + 2;
    Panel(scene, "Nose", {68, 70, 24, 16}, {0.95f, 0.45f, 0.55f, 1}, head->transform())->sortOrder = face + 2;
    auto* badge = Panel(scene, "PetsBadge", {390, -25, 80, 80}, {1, 0.3f, 0.3f, 1}, control->transform());
    badge->cornerRadius = 40;
    badge->sortOrder = face + 3;
    Label(scene, "PetsBadgeMark", {0, 0, 80, 80}, "!", 60, badge->transform())->sortOrder = face + 4;
    button->badge = badge;

    // The shown pet's care: strokes and food on the stage, hearts flying to the detail screen's bar.
    auto* care = stage->gameObject()->AddComponent<PetCareStage>();
    // The stage may come without a camera or a food dispenser; the care component is then left
    // without them.
    care->petCamera = stage->petCamera ? stage->petCamera->GetComponent<engine::Camera>() : nullptr;
    if (stage->foodDispensor)
        care->foodDispensor = engine::Ref<engine::GameObject>(stage->foodDispensor->gameObject());
    // The care component holds the same two shared events that are bound at the end of this
    // function, so raising one there reaches the session tracker and the detail screen.
    care->petFedEvent = &SharedAssets::Event(SharedNames::petFedEvent);
    care->petPattedEvent = &SharedAssets::Event(SharedNames::petPattedEvent);
    care->foods = &pets.pets.allAvailablePetFood();
    // A pet without info is not passed on, so PetShown can take its data by reference.
    stage->onPetShown.push_back([care](PetDetailManager& shown) {
        if (const PetDataVariations* pet = shown.currentPetInfo())
            care->PetShown(shown.currentPetSpawned, *pet, shown.shownPetID);
    });
    stage->onPetDestroyed.push_back([care](PetDetailManager&) { care->PetGone(); });

    // The pet screens are told their events and the stage as they are built.
    auto created = std::move(views->onViewCreated);
    // Wraps the handler already set on the manager instead of replacing it, and runs that one
    // first. The wrapper outlives this function: `stage` and `care` are copied pointers, while
    // `pets` and `looks` are references to the shared content, not to locals.
    views->onViewCreated = [created, stage, care, &pets, &looks](Trevik::UI::UIView& view) {
        if (created) created(view);
        if (auto* galleryView = dynamic_cast<UIPetGalleryScreen*>(&view)) {
            galleryView->petData = &pets.pets;
            galleryView->looks = &looks;
            galleryView->showTitleScreen = &SharedAssets::Event(SharedNames::showTitleScreenEvent);
            galleryView->showPetDetailPage = &SharedAssets::Event(SharedNames::showPetDetailPage);
        } else if (auto* detailView = dynamic_cast<UIPetDetailView*>(&view)) {
            // Assigned for each new detail view, since a closed screen's object is destroyed and
            // the next one starts unwired.
            detailView->stage = engine::Ref<PetDetailManager>(stage);
            detailView->ShowGalleryScreenEvent = &SharedAssets::Event(SharedNames::ShowGalleryScreenEvent);
            detailView->feedPetEvent = &SharedAssets::Event(SharedNames::feedPetEvent);
            detailView->showTitleScreenEvent = &SharedAssets::Event(SharedNames::showTitleScreenEvent);
            detailView->runnerPetChanged = &SharedAssets::Event(SharedNames::runnerPetChanged);
            // Looked up again on each new detail view, because the bar belongs to that view. If
            // the element is absent, the earlier target is kept.
            if (engine::UiElement* bar = detailView->Element("runFillBar"))
                care->heartsTarget = engine::Ref<engine::GameObject>(bar->gameObject());
        }
    };
    // The stage's object listens: it stays active while the title's own objects step aside.
    engine::GameObject* wiring = stage->gameObject();
    Bind(wiring, SharedNames::showPetDetailPage, [views] { views->ShowUIView(detail); });
    Bind(wiring, SharedNames::ShowGalleryScreenEvent, [views] { views->ShowUIView(gallery); });
    Bind(wiring, SharedNames::showTitleScreenEvent, [views] { CloseActiveScreen(views); });
    // feedPetEvent asks for food to appear; petFedEvent, bound next, is a separate event for a pet
    // that has been fed. Swapping them would count a feeding at the request.
    Bind(wiring, SharedNames::feedPetEvent, [care] { care->SpawnPetFood(); });
    Bind(wiring, SharedNames::petFedEvent, [views] {
        GamePlaySessionTracker::PetFed();
        // The active view is looked up when the event arrives, as screens come and go. The feeding
        // is counted in any case, but the screen is told just when the detail view is the active
        // one.
        if (auto* detailView = dynamic_cast<UIPetDetailView*>(views->activeView.get())) detailView->PetFed();
    });
    Bind(wiring, SharedNames::petPattedEvent, [views] {
        GamePlaySessionTracker::PetPatted();
        // Same rule as for feeding: the count does not depend on which screen is active.
        if (auto* detailView = dynamic_cast<UIPetDetailView*>(views->activeView.get()))
            detailView->PetPatted();
    });
    return stage;
}
