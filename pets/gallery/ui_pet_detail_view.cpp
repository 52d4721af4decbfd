/*
 * Drives the detail screen from the pet currently on the stage. Start binds the controls, spawns
 * the pet and fills in its name; Update then compares the pet's happiness with the last value
 * shown and redraws only on a change. PulseRun reads that same shown value to decide whether the
 * run control throbs. Feeding, running and going back leave the screen as raised events, and
 * closing removes the pet.
 */
#include "pets/gallery/ui_pet_detail_view.h"

#include <algorithm>
#include <cmath>

#include "foundation/game_event.h"
#include "pets/care/pet_care.h"
#include "pets/gallery/pet_detail_stage.h"
#include "pets/pet_data.h"
#include "pets/static_local_pet_manager.h"
#include "platform/json.h"
#include "platform/time.h"
#include "services/analytic_manager.h"
#include "ui/ui_label.h"

std::vector<std::string> UIPetDetailView::Controls() {
    return {kFeedControl, kRunControl, kBackControl};
}

std::vector<std::string> UIPetDetailView::Elements() {
    return {"petNameText", "runFillBar", "RunButton"};
}

void UIPetDetailView::Start() {
    BindControl(kFeedControl, [this] { FeedPetButton(); });
    BindControl(kRunControl, [this] { RunWithPet(); });
    BindControl(kBackControl, [this] { OnBackButton(); });
    // The template's width stands for a full bar. It must be taken before the first Update, since
    // ShowHappiness overwrites rect.w.
    if (auto* bar = Element("runFillBar")) barWidth_ = bar->rect.w;
    if (PetDetailManager* shown = stage.get()) {
        shown->SpawnCurrentDetailPet();
        petShown_ = true;
    }
    if (const PetDataVariations* pet = stage ? stage->currentPetInfo() : nullptr)
        if (auto* name = Label("petNameText")) name->SetLocalizedText(pet->petName);
    Update();
    tasks().Start(PulseRun());
}

void UIPetDetailView::Update() {
    const PetLocalData* pet = stage ? stage->currentPetLocalData() : nullptr;
    // Without a stage or a current pet the bar shows 0. As shownHappiness_ starts at -1, the first
    // call always draws.
    const int32_t happiness = pet ? std::clamp(pet->happyMeter, 0, 100) : 0;
    if (happiness != shownHappiness_) ShowHappiness(happiness);
}

void UIPetDetailView::ShowHappiness(int32_t happiness) {
    shownHappiness_ = happiness;
    if (auto* bar = Element("runFillBar")) {
        // A sliver stays so that an empty bar still reads as a bar to fill.
        bar->rect.w = std::max(bar->rect.h, barWidth_ * static_cast<float>(happiness) / 100.0f);
        bar->alpha = happiness > 0 ? 1.0f : 0.35f;
    }
    // The run control looks ready only when the pet is happy enough to run.
    if (auto* run = Element("RunButton")) run->alpha = happiness >= 100 ? 1.0f : 0.45f;
}

engine::Task UIPetDetailView::PulseRun() {
    // A full bar makes the run control throb gently, so a child sees what to press next.
    float t = 0;
    while (true) {
        co_await engine::NextFrame();
        auto* run = Element("RunButton");
        if (!run) co_return;
        if (shownHappiness_ >= 100) {
            t += engine::Time::unscaledDeltaTime();
            // The scale swings between 0.94 and 1.06, about once a second.
            const float s = 1.0f + 0.06f * std::sin(t * 6.0f);
            run->scale = {s, s};
        } else if (t != 0) {
            // Returns the control to its normal size once when happiness drops below full, and the
            // next throb starts again from scale 1.
            t = 0;
            run->scale = {1, 1};
        }
    }
}

void UIPetDetailView::FeedPetButton() {
    ++feedButtonPressed;
    if (feedPetEvent) feedPetEvent->Raise();
}

void UIPetDetailView::RunWithPet() {
    PetLocalData* pet = stage ? stage->currentPetLocalData() : nullptr;
    // The title is asked for only if the care accepts the run; otherwise the screen stays open.
    if (!pet || !PetCare::RunWithPet(*pet, runnerPetChanged)) return;
    if (showTitleScreenEvent) showTitleScreenEvent->Raise();
}

void UIPetDetailView::OnBackButton() {
    if (ShowGalleryScreenEvent) ShowGalleryScreenEvent->Raise();
}

void UIPetDetailView::PreClosingChecks() {
    if (const PetDataVariations* pet = stage ? stage->currentPetInfo() : nullptr)
        Trevik::Analytics::AnalyticManager::LogEventWithParameters(
            "Pet Interaction", engine::Json{{"petName", std::to_string(pet->petID)}});
}

void UIPetDetailView::ClosingCompleted() {
    // OnDestroy calls this too, so petShown_ makes sure that a pet already taken away by a normal
    // close is not destroyed a second time.
    if (PetDetailManager* shown = stage.get(); shown && petShown_) shown->DestroyPet();
    petShown_ = false;
}

void UIPetDetailView::OnDestroy() {
    ClosingCompleted();
    UIScreen::OnDestroy();
}
