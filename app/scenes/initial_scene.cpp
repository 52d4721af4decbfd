// The start-up scene: a splash with a loading bar while the device's drawing speed is measured,
// then the change to the title.
#include "app/initialize_manager.h"
#include "app/scenes/game_scene_builders.h"
#include "app/scenes/prompt_popups.h"
#include "app/scenes/scene_building.h"
#include "platform/time.h"
#include "services/update_app_manager.h"

namespace {
// Fills the loading bar over the splash's wait, and ends the splash after a short moment.
class SplashScreen : public engine::Component {
public:
    UpdateAppManager* updates = nullptr;
    engine::UiElement* bar = nullptr;
    float expectedSeconds = 5.5f;
    void Start() override { tasks().Start(Splash()); }
    void Update() override {
        elapsed_ += engine::Time::unscaledDeltaTime();
        if (bar) bar->rect.w = kBarWidth * std::min(1.0f, elapsed_ / expectedSeconds);
    }
    static constexpr float kBarWidth = 700;

private:
    engine::Task Splash() {
        co_await engine::WaitSeconds(0.25);
        // A new version may be announced first; otherwise start-up goes on at once.
        if (updates) updates->Decide();
    }
    float elapsed_ = 0;
};
}  // namespace

void BuildInitialScene(engine::Scene& scene) {
    using namespace scenes;
    auto* root = scene.CreateObject("InitialRoot");
    auto* manager = root->AddComponent<Initializemanager>();
    manager->transition = Transition::Create(scene);

    auto* bg = Panel(scene, "Splash", {0, 0, engine::kUiWidth, engine::kUiHeight}, {0.35f, 0.62f, 0.95f, 1});
    bg->cornerRadius = 0;
    auto* title = Label(scene, "Logo", {0, 620, engine::kUiWidth, 200}, "Tumbleway", 140);
    title->textColor = {1, 1, 1, 1};
    Label(scene, "Loading", {0, 1300, engine::kUiWidth, 80}, "Loading...", 56);
    Panel(scene, "BarBack", {190, 1400, SplashScreen::kBarWidth, 40}, {1, 1, 1, 0.35f})->cornerRadius = 20;
    auto* bar = Panel(scene, "Bar", {190, 1400, 0, 40}, {1, 0.85f, 0.3f, 1});
    bar->cornerRadius = 20;

    // The update decision and its popup, wired here: each way on ends the splash once.
    auto* updates = root->AddComponent<UpdateAppManager>();
    updates->endInitialScene = [manager] { manager->EndInitialScene(); };
    updates->showOptionalUpdate = [&scene, manager] {
        UpdateAppPopup::Show(scene, false, [manager] { manager->EndInitialScene(); });
    };
    updates->showForceNewUpdate = [&scene, manager] {
        UpdateAppPopup::Show(scene, true, [manager] { manager->EndInitialScene(); });
    };

    auto* splash = root->AddComponent<SplashScreen>();
    splash->updates = updates;
    splash->bar = bar;
}
