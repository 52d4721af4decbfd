/*
 * Builds modal prompts from UI elements laid over a scene and wires their buttons. A builder makes
 * the root through Cover, fills the panel with Text and Choice, and registers a back-key callback.
 * Closing destroys the root object, and OnDestroy then takes the callback out again. RateUsManager
 * decides whether the rating question is due; it raises a shared event instead of calling
 * ShowRateUsPopup itself.
 */
#include "app/scenes/prompt_popups.h"

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/scene_building.h"
#include "audio/game_sounds.h"
#include "foundation/logger.h"
#include "foundation/save_data_manager.h"
#include "foundation/shared_assets.h"
#include "foundation/static_android_back_manager.h"
#include "localization/localized_text.h"
#include "localization/static_localization_manager.h"
#include "pets/static_local_pet_manager.h"
#include "platform/engine.h"
#include "platform/service_trace.h"
#include "services/link_opener.h"
#include "services/static_rate_us_manager.h"

namespace {

// The cover sits at 4000, the panel at 4001, and labels and buttons at 4002. Keep these steps
// apart, or the cover's dimming could land on top of the panel's content.
constexpr int kPromptOrder = 4000;
const engine::Color kPanel{1, 1, 1, 1};
const engine::Color kGo{0.3f, 0.75f, 0.35f, 1};
const engine::Color kLater{0.55f, 0.6f, 0.7f, 1};
// What the rating dialog puts where its texts hold the product token.
constexpr const char* kProductName = "Tumbleway";

// A dimmed cover swallowing taps, and a white panel on it; every element drawn above the scene.
engine::GameObject* Cover(engine::Scene& scene, const std::string& name, engine::UiRect panelRect,
                          engine::UiElement** panelOut) {
    auto* root = scene.CreateObject(name);
    auto* cover = root->AddComponent<engine::UiElement>();
    cover->rect = {0, 0, engine::kUiWidth, engine::kUiHeight};
    cover->color = {0.05f, 0.05f, 0.15f, 0.6f};
    cover->sortOrder = kPromptOrder;
    // The handler is empty, so a tap beside the panel neither closes the prompt nor does anything
    // else.
    cover->onClick = [] {};
    // The panel hangs under the root, and labels and buttons hang under the panel, so destroying
    // the root object takes the whole prompt down.
    auto* panel = scenes::Panel(scene, name + "Panel", panelRect, kPanel, root->transform());
    panel->cornerRadius = 60;
    panel->sortOrder = kPromptOrder + 1;
    *panelOut = panel;
    return root;
}

// Rects are relative to the panel: the update title's {0, 70, 840, 130} spans the full width of
// its 840 wide panel. The label starts empty and the caller fills it.
engine::UiElement* Text(engine::Scene& scene, const std::string& name, engine::UiRect rect, float size,
                        engine::UiElement* panel) {
    auto* label = scenes::Label(scene, name, rect, "", size, panel->gameObject()->transform());
    label->textColor = {0.15f, 0.2f, 0.35f, 1};
    label->sortOrder = kPromptOrder + 2;
    return label;
}

// Adds a new component on each call, so call it once per element.
LocalizedText* Localized(engine::UiElement* element) {
    return element->gameObject()->AddComponent<LocalizedText>();
}

// The click sound plays first and the handler runs after it, because the handler may destroy the
// popup this button belongs to. The caption comes from the language key, so the button itself is
// made with empty text.
engine::UiElement* Choice(engine::Scene& scene, const std::string& id, engine::UiRect rect,
                          const std::string& key, engine::Color color, std::function<void()> onClick,
                          engine::UiElement* panel) {
    auto* b = scenes::Button(
        scene, id, rect, "", color,
        [onClick = std::move(onClick)] {
            GameSounds::Play("ui_button");
            onClick();
        },
        panel->gameObject()->transform());
    b->sortOrder = kPromptOrder + 2;
    b->cornerRadius = 50;
    b->textSize = 64;
    Localized(b)->SetLocalizedText(key);
    return b;
}

// A prompt that closes on a button or the back key.
class Prompt : public engine::Component {
public:
    // Looked up when the key is pressed, not when Register runs, so it can be set before or after
    // registration. While it is empty, the press does nothing here.
    std::function<void()> onBack;
    void Register() {
        // The shared pointer is the callback's identity: the same pointer must be passed again to
        // remove it. The function holds a bare this, so it must be unregistered before the
        // component is gone, which OnDestroy does.
        back_ = std::make_shared<std::function<void()>>([this] {
            if (onBack) onBack();
        });
        StaticAndroidBackManager::AddBackButtonCallBack(back_);
    }
    void Close() {
        // A second call, such as a back press right after a button tap, returns here, so the close
        // sound plays once and the object is destroyed once.
        if (closing_) return;
        closing_ = true;
        GameSounds::Play("ui_close");
        engine::Destroy(gameObject());
    }
    void OnDestroy() override {
        // The pointer is null when Register was not called, and then there is nothing to remove.
        if (back_) StaticAndroidBackManager::RemoveBackButtonCallBack(back_);
    }

private:
    bool closing_ = false;
    std::shared_ptr<std::function<void()>> back_;
};

// The key's text in the current language ("" without it).
std::string Localization(const std::string& key) {
    // A missing key is logged and gives an empty string, so the review title would then show the
    // product name alone.
    const auto info = StaticLocalizationManager::GetLocalization(key);
    if (!info) Logger::LogError("Store review: no text for " + key);
    return info ? info->value : "";
}

}  // namespace

// With forced set, the popup shows the forced message, has no close button and ignores the back
// key, leaving the store button as the one choice. With it unset, the close button and the back
// key both lead to CloseScreen. The returned popup belongs to the scene, so the caller must not
// delete it.
UpdateAppPopup* UpdateAppPopup::Show(engine::Scene& scene, bool forced,
                                     std::function<void()> endInitialScene) {
    engine::LifecycleBatch batch;
    engine::UiElement* panel = nullptr;
    auto* root = Cover(scene, "UpdateAppPopup", {120, 560, 840, 820}, &panel);
    auto* popup = root->AddComponent<UpdateAppPopup>();
    popup->forceUpdate = forced;
    popup->endInitialScene = std::move(endInitialScene);
    Localized(Text(scene, "Title", {0, 70, 840, 130}, 80, panel))->SetLocalizedText("UI_NewAppScreen/Title");
    Localized(Text(scene, "Message", {20, 220, 800, 200}, 42, panel))
        ->SetLocalizedText(forced ? "UI_NewAppScreen/ForcedMessage" : "UI_NewAppScreen/OptionalMessage");
    Choice(
        scene, "update-store", {170, 460, 500, 160}, "UI_NewAppScreen/Update", kGo,
        [popup] { popup->OpenStorePage(); }, panel);
    if (!forced)
        Choice(
            scene, "update-close", {220, 650, 400, 120}, "UI_NewAppScreen/Later", kLater,
            [popup] { popup->CloseScreen(); }, panel);
    // Captures the popup by bare pointer, so OnDestroy has to unregister it before the popup goes.
    popup->back_ = std::make_shared<std::function<void()>>([popup] { popup->OnBackButton(); });
    StaticAndroidBackManager::AddBackButtonCallBack(popup->back_);
    engine::ServiceTrace::Call("update", "ShowPopup", {{"forced", forced}});
    GameSounds::Play("ui_open");
    return popup;
}

// Serves the forced and the optional popup alike. It neither closes the popup nor calls
// endInitialScene, since start-up is not meant to go on after the quit request.
void UpdateAppPopup::OpenStorePage() {
    // What changed is stored before the game goes.
    Trevik::SaveLoad::SaveDataManager::DelayedSave();
    Trevik::Links::OpenLink(Trevik::Links::Settings().storePage);
    Logger::Log("Update: the store page is open; the game quits");
    engine::Engine::RequestQuit();
}

void UpdateAppPopup::CloseScreen() {
    if (closed_) return;
    // Set before the callback runs, so a second tap or a call back into this method from
    // endInitialScene cannot continue start-up twice. The method does not look at forceUpdate
    // itself; OnBackButton does that, and Show leaves out the button.
    closed_ = true;
    if (endInitialScene) endInitialScene();
    engine::Destroy(gameObject());
}

void UpdateAppPopup::OnBackButton() {
    if (!forceUpdate) CloseScreen();
}

void UpdateAppPopup::OnDestroy() {
    if (back_) StaticAndroidBackManager::RemoveBackButtonCallBack(back_);
}

void RateUsManager::Start() {
    // The limit is exclusive: a player with 4 pets is not asked, one with 5 is. The count is
    // checked here at start, so a pet gained later counts the next time this component starts.
    if (StaticRateUsManager::GetRated() || StaticLocalPetManager::OwnedCount() <= kPetsBeforeAsking) return;
    tasks().Start(AskLater());
}

engine::Task RateUsManager::AskLater() {
    co_await engine::WaitRealSeconds(1);
    // Asked at most once: the answer no longer matters.
    StaticRateUsManager::ChangeRate(true);
    SharedAssets::Event(SharedNames::ShowRateUsPopup).Raise();
}

void ShowRateUsPopup(engine::Scene& scene) {
    engine::LifecycleBatch batch;
    engine::UiElement* panel = nullptr;
    auto* root = Cover(scene, "RateUsPopup", {120, 620, 840, 660}, &panel);
    auto* prompt = root->AddComponent<Prompt>();
    Localized(Text(scene, "Question", {40, 80, 760, 200}, 70, panel))
        ->SetLocalizedText("UIRateUsPopup/Question");
    Choice(
        scene, "rate-yes", {80, 380, 320, 180}, "UIRateUsPopup/Yes", kGo,
        [prompt] {
            // Asks for the rating dialog while the question is still open, then closes the
            // question. The other button and the back key skip this call.
            StaticRateUsManager::ShowRateMe();
            prompt->Close();
        },
        panel);
    Choice(
        scene, "rate-no", {440, 380, 320, 180}, "UIRateUsPopup/No", kLater, [prompt] { prompt->Close(); },
        panel);
    prompt->onBack = [prompt] { prompt->Close(); };
    prompt->Register();
    GameSounds::Play("ui_open");
}

void ShowStoreReview(engine::Scene& scene) {
    // The texts here are language keys except for what Localization looks up, so the message and
    // button captions are resolved by their LocalizedText components.
    const StoreReviewTexts t = StaticRateUsManager::ReviewTexts();
    engine::LifecycleBatch batch;
    engine::UiElement* panel = nullptr;
    auto* root = Cover(scene, "StoreReview", {100, 560, 880, 820}, &panel);
    auto* prompt = root->AddComponent<Prompt>();
    // The title is its key's text followed by the product token, which the dialog replaces with
    // the game's name; the message's {0} is the token too.
    Localized(Text(scene, "Title", {0, 60, 880, 130}, 70, panel))
        ->SetOnlyFontText(Localization(t.title) + kProductName);
    Localized(Text(scene, "Message", {40, 210, 800, 180}, 48, panel))
        ->SetLocalizedText(t.message, {kProductName});
    // The stars are a fixed string with no language key and no click handler; the answer comes
    // from the two buttons below.
    auto* stars = Text(scene, "Stars", {0, 400, 880, 130}, 110, panel);
    stars->text = "* * * * *";
    stars->textColor = {1, 0.75f, 0.1f, 1};
    Choice(
        scene, "review-rate", {90, 590, 330, 160}, t.rateButton, kGo,
        [prompt] {
            engine::ServiceTrace::Callback("store-review", "Answered", {{"answer", "rate"}});
            prompt->Close();
        },
        panel);
    Choice(
        scene, "review-cancel", {460, 590, 330, 160}, t.cancelButton, kLater,
        [prompt] {
            engine::ServiceTrace::Callback("store-review", "Answered", {{"answer", "cancel"}});
            prompt->Close();
        },
        panel);
    // Back closes the dialog without reporting an answer, unlike the two buttons.
    prompt->onBack = [prompt] { prompt->Close(); };
    prompt->Register();
}
