#pragma once
// The pet detail screen over the pet stage: the chosen pet's name and happiness bar, the feed
// control (`pet-feed`) and the run control (`pet-run`, which only a full happiness bar lets
// through), and a way back to the gallery (`pets-back` or the back key).
//
// The screen shows the collection's selected pet on its stage while it is open and takes it away
// when it closes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "ui/ui_view.h"

class GameEvent;
class PetDetailManager;

class UIPetDetailView : public Trevik::UI::UIScreen {
public:
    static constexpr const char* kFeedControl = "pet-feed";
    static constexpr const char* kRunControl = "pet-run";
    static constexpr const char* kBackControl = "pets-back";
    static std::vector<std::string> Controls();
    static std::vector<std::string> Elements();

    GameEvent* ShowGalleryScreenEvent = nullptr;
    GameEvent* feedPetEvent = nullptr;
    GameEvent* showTitleScreenEvent = nullptr;
    GameEvent* runnerPetChanged = nullptr;
    /// The stage the screen shows its pet on (set when the view is built).
    engine::Ref<PetDetailManager> stage;
    int32_t petFed = 0;
    int32_t petPatted = 0;
    int32_t feedButtonPressed = 0;

    void Start() override;
    void Update() override;
    void OnBackButton() override;
    /// The analytics event "Pet Interaction" with "petName", the pet's id.
    void PreClosingChecks() override;
    void ClosingCompleted() override;
    void OnDestroy() override;

    /// Counts the press and asks the care for food (feedPetEvent).
    void FeedPetButton();
    /// Sends a fully happy pet to run and goes back to the title; nothing otherwise.
    void RunWithPet();
    void PetPatted() { ++petPatted; }
    void PetFed() { ++petFed; }

    /// The happiness the bar shows (0 to 100), -1 before it shows any.
    int32_t shownHappiness() const { return shownHappiness_; }

private:
    void ShowHappiness(int32_t happiness);
    engine::Task PulseRun();
    float barWidth_ = 0;
    int32_t shownHappiness_ = -1;
    bool petShown_ = false;
};
