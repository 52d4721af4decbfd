// The pet screens from the title, through scripted presses as a finger gives them: the gallery's
// bars and icons (owned, locked, new, and stored pets the catalogue lacks), a pet's detail screen
// on its stage, feeding, choosing a happy pet to run, and the ways back.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "app/scenes/title_balance.h"
#include "app/scripted_rewards.h"
#include "app_fixture.h"
#include "economy/static_consumable_game_data.h"
#include "levels/level_kinds.h"
#include "pets/companion/animal_mimic_controller.h"
#include "pets/gallery/pet_detail_stage.h"
#include "pets/gallery/pet_gallery_icon.h"
#include "pets/gallery/ui_pet_detail_view.h"
#include "pets/gallery/ui_pet_gallery_screen.h"
#include "pets/pet_content.h"
#include "pets/static_local_pet_manager.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "programs/game/input_script.h"
#include "services/analytic_manager.h"
#include "ui/ui_label.h"
#include "ui/ui_manager.h"

namespace {

using SDM = Trevik::SaveLoad::SaveDataManager;

class PetScreensTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RecordRaises(raised);
        eng->AddEventSource([this](int64_t frame, std::vector<engine::InputEvent>& events) {
            for (auto& p : players) p->Feed(frame, events);
        });
        stateObserver_ =
            AnimalMimicController::AddStateObserver([this](const std::string& name, PetState state) {
                if (name == "stage") stageStates.push_back(state);
            });
        logId_ = engine::Log::AddObserver(
            [this](engine::LogLevel, const std::string& text) { logs.push_back(text); });
    }
    void TearDown() override {
        engine::Log::RemoveObserver(logId_);
        AnimalMimicController::RemoveStateObserver(stateObserver_);
        AppTest::TearDown();
    }

    /// The stored collection a process start finds.
    static void StoreCollection(const std::string& document) {
        SDM::WriteString(StaticLocalPetManager::PetSaveDataKey, document);
        StaticLocalPetManager::DeserialiseAllPets();
    }

    void Script(const std::string& verbAndArgs, int inFrames = 1) {
        std::vector<ScriptAction> actions;
        std::string error;
        const std::string line = std::to_string(engine::Time::frameCount() + inFrames) + " " + verbAndArgs;
        ASSERT_TRUE(ParseInputScript(line, "test", actions, error)) << error;
        players.push_back(std::make_unique<InputScriptPlayer>(std::move(actions)));
    }
    void Press(const std::string& id) { Script("press " + id); }

    /// The pet document in the blob the store holds (what a crash now would leave).
    std::string StoredPets() const {
        const auto pairs = engine::Json::parse(store->slots[SDM::SlotKey], nullptr, false);
        for (const auto& pair : pairs)
            if (pair.is_object() && pair.value("Key", "") == "String") {
                const auto strings = engine::Json::parse(pair.value("Value", "{}"), nullptr, false);
                if (strings.contains(StaticLocalPetManager::PetSaveDataKey))
                    return strings[StaticLocalPetManager::PetSaveDataKey].get<std::string>();
            }
        return "";
    }
    static bool Shown(const std::string& id) { return engine::UiSystem::FindControl(id) != nullptr; }
    static Trevik::UI::UIManager* TitleViews() {
        for (auto* m : Trevik::UI::UIManager::All())
            if (m->gameObject()->scene() == engine::SceneManager::GetSceneByName("Title")) return m;
        return nullptr;
    }
    template <class View>
    static View* Open() {
        auto* views = TitleViews();
        if (!views) return nullptr;
        for (auto* v : views->LiveViews())
            if (auto* view = dynamic_cast<View*>(v); view && view->IsOpen()) return view;
        return nullptr;
    }
    static PetDetailManager* Stage() {
        auto* scene = engine::SceneManager::GetSceneByName("Title");
        engine::GameObject* holder = scene ? scene->Find("PetDetailStage") : nullptr;
        return holder ? holder->GetComponent<PetDetailManager>() : nullptr;
    }

    void BootToTitle() {
        GameProgram::Start();
        ASSERT_TRUE(RunUntil([] { return Shown("pets"); }, 60 * 20));
    }
    void OpenGallery() {
        Press("pets");
        ASSERT_TRUE(RunUntil([] { return Open<UIPetGalleryScreen>() != nullptr; }, 120));
    }
    void OpenPet(int32_t petID) {
        Press(PetGalleryIcon::ControlId(petID));
        ASSERT_TRUE(RunUntil([] { return Open<UIPetDetailView>() != nullptr; }, 120));
    }
    int Raised(const std::string& name) const {
        return static_cast<int>(std::count(raised.begin(), raised.end(), name));
    }

    std::vector<std::string> raised;
    std::vector<std::string> logs;
    std::vector<PetState> stageStates;
    std::vector<std::unique_ptr<InputScriptPlayer>> players;

private:
    int stateObserver_ = 0;
    int logId_ = 0;
};

class AnalyticsList : public Trevik::Analytics::AnalyticsSink {
public:
    void Send(const Trevik::Analytics::AnalyticsCall& call) override { calls.push_back(call); }
    std::vector<Trevik::Analytics::AnalyticsCall> calls;
};

// Pets 1 (new) and 2 owned, pet 9999 stored but gone from the catalogue.
constexpr const char* kCollection =
    R"({"allSavedPets":[{"PetBaseID":1,"IsRunner":false,"newPet":true,"happyMeter":40},)"
    R"({"PetBaseID":2,"IsRunner":true,"newPet":false,"happyMeter":100},)"
    R"({"PetBaseID":9999,"IsRunner":false,"newPet":false,"happyMeter":0}],"newPetFound":true})";

}  // namespace

// The title's badges belong to their buttons: under a popup they are dimmed with them, never
// drawn over its dim.
TEST_F(PetScreensTest, EveryTitleBadgeDrawsUnderAnOpenPopupsDim) {
    StoreCollection(kCollection);  // a new pet waits: the pets badge shows
    BootToTitle();
    Press("language");
    ASSERT_TRUE(RunUntil([] { return Open<Trevik::UI::UIPopup>() != nullptr; }, 120));
    const engine::UiElement* dim = Open<Trevik::UI::UIPopup>()->modalBlocker;
    ASSERT_NE(dim, nullptr);

    engine::GameObject* title = engine::SceneManager::GetSceneByName("Title")->Find("TitleUI");
    ASSERT_NE(title, nullptr);
    // Every shown element of the title's own buttons, badges and labels, below the popup's layers.
    std::vector<std::string> shown;
    std::vector<engine::Transform*> open = {title->transform()};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        if (t->gameObject()->name() == "TitleInterface") continue;  // the popups' own layers
        const auto* e = t->gameObject()->GetComponent<engine::UiElement>();
        if (e && e->isActiveAndEnabled()) {
            EXPECT_LT(e->sortOrder, dim->sortOrder) << t->gameObject()->name();
            shown.push_back(t->gameObject()->name());
        }
        for (engine::Transform* child : t->children()) open.push_back(child);
    }
    for (const char* badge : {"MissionBadge", "MissionBadgeMark", "PetsBadge", "PetsBadgeMark",
                              "DailyGiftBadge", "DailyGiftBadgeMark"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), badge), shown.end()) << badge << " shows";
}

TEST_F(PetScreensTest, TheGalleryShowsEveryPetOfTheCatalogueByWorldAndOnlyOwnedOnesOpen) {
    StoreCollection(kCollection);
    BootToTitle();
    OpenGallery();
    auto* gallery = Open<UIPetGalleryScreen>();
    const AllPetData& catalogue = StaticPetContent().pets;

    // One icon per catalogue pet, none for the stored pet the catalogue lacks, and bars in the
    // looks' world order with their pets in catalogue order.
    ASSERT_EQ(gallery->allActiveIcons.size(), catalogue.allPetDataVariations().size());
    EXPECT_EQ(gallery->Icon(9999), nullptr);
    EXPECT_EQ(
        std::count_if(logs.begin(), logs.end(),
                      [](const std::string& l) { return l.find("Stored pet 9999") != std::string::npos; }),
        1);
    const SO_WorldDataTypes* world = nullptr;
    int32_t order = 0;
    for (PetGalleryIcon* icon : gallery->allActiveIcons) {
        EXPECT_EQ(icon->order, order++);
        if (icon->variation->CameFrom != world) world = icon->variation->CameFrom;
    }
    EXPECT_TRUE(Shown(PetGalleryIcon::ControlId(1)));
    EXPECT_TRUE(Shown(PetGalleryIcon::ControlId(2)));
    EXPECT_FALSE(Shown(PetGalleryIcon::ControlId(3))) << "a locked pet cannot be tapped";
    EXPECT_FALSE(gallery->Icon(3)->owned);
    EXPECT_NE(gallery->Icon(3)->badge()->gameObject()->transform()->Find("LockBody"), nullptr);

    // Opening the gallery clears the title's badge; the new pet keeps its own until opened.
    EXPECT_FALSE(StaticLocalPetManager::allLoadedPets().newPetFound);
    ASSERT_NE(gallery->Icon(1)->notification(), nullptr);
    EXPECT_EQ(gallery->Icon(2)->notification(), nullptr);

    // Icons bounce in one after another on real time.
    RunFrames(60);
    EXPECT_GT(gallery->Icon(1)->gameObject()->GetComponent<engine::UiElement>()->scale.x, 1.0f);

    // A tap on a locked icon's place does nothing; the gallery stays.
    const engine::UiRect locked =
        gallery->Icon(3)->gameObject()->GetComponent<engine::UiElement>()->screenRect();
    Script("touch-down " + std::to_string(locked.center().x) + " " + std::to_string(locked.center().y));
    Script("touch-up " + std::to_string(locked.center().x) + " " + std::to_string(locked.center().y), 2);
    RunFrames(10);
    EXPECT_NE(Open<UIPetGalleryScreen>(), nullptr);
    EXPECT_EQ(Raised("showPetDetailPage"), 0);

    // A second gallery logs the missing pet no more.
    Script("key back");
    ASSERT_TRUE(RunUntil([] { return Open<UIPetGalleryScreen>() == nullptr && Shown("play"); }, 120));
    OpenGallery();
    EXPECT_EQ(
        std::count_if(logs.begin(), logs.end(),
                      [](const std::string& l) { return l.find("Stored pet 9999") != std::string::npos; }),
        1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PetScreensTest, APetOpensOnItsWorldsStageAndTheRunControlWantsAFullBar) {
    StoreCollection(kCollection);
    BootToTitle();
    OpenGallery();
    OpenPet(1);
    EXPECT_EQ(Raised("showPetDetailPage"), 1);
    EXPECT_FALSE(StaticLocalPetManager::GetUnlockedPetLocalData(1)->newPet) << "opened: no longer new";

    PetDetailManager* stage = Stage();
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->currentPetSpawned, nullptr);
    const PetDataVariations* pip = StaticPetContent().pets.GetPetData(1);
    EXPECT_EQ(stage->shownPetID, 1);
    EXPECT_EQ(stage->petParent->localScale(), pip->petUIScale);
    const float yaw = stage->petParent->localEulerAngles().y;
    const float signedYaw = yaw > 180 ? yaw - 360 : yaw;
    EXPECT_GE(signedYaw, pip->randomYAngle.x - 0.01f);
    EXPECT_LE(signedYaw, pip->randomYAngle.y + 0.01f);
    for (const auto& [world, backdrop] : stage->enviornmentTypes)
        EXPECT_EQ(backdrop->activeInHierarchy(), world == pip->CameFrom) << world->name;
    EXPECT_TRUE(stage->petCamera->activeInHierarchy());

    // Touch zones are sized in their node's units (0.075 boxes, a feed sphere of radius 0.01): the
    // rig's scale makes them about a fingertip on the screen, 8 mm or so of a phone's 1920 pixels.
    {
        engine::Transform* body = stage->currentPetSpawned->transform()->Find("body");
        ASSERT_NE(body, nullptr);
        engine::Transform* head = body->Find("head");
        ASSERT_NE(head, nullptr);
        const auto* camera = stage->petCamera->GetComponent<engine::Camera>();
        auto pixels = [&](engine::Transform* node, float size) {
            const float distance = glm::length(node->position() - stage->petCamera->transform()->position());
            const float visible = 2 * distance * std::tan(glm::radians(camera->fieldOfView) / 2);
            return size * node->lossyScale().x / visible * engine::kUiHeight;
        };
        EXPECT_GT(pixels(head, 0.075f), 80.0f);
        EXPECT_LT(pixels(head, 0.075f), 220.0f);
        EXPECT_GT(pixels(body, 0.02f), 80.0f);
        EXPECT_LT(pixels(body, 0.02f), 220.0f);
    }
    // The title's own buttons step aside while the pet is shown.
    EXPECT_FALSE(Shown("play"));
    EXPECT_FALSE(Shown("pets"));

    // The pet greets, then glances about: its own targets and three straight-ahead entries.
    RunFrames(5);
    ASSERT_FALSE(stageStates.empty());
    EXPECT_EQ(stageStates.back(), PetState::Celebrate);
    EXPECT_EQ(stage->petTargets().size(), stage->allRandomTargets.size() + 3);
    ASSERT_NE(stage->lookAt(), nullptr);

    // The happiness bar shows 40; run does nothing below 100; feed asks the care for food.
    auto* detail = Open<UIPetDetailView>();
    EXPECT_EQ(detail->shownHappiness(), 40);
    Press(UIPetDetailView::kRunControl);
    RunFrames(3);
    EXPECT_EQ(Raised("runnerPetChanged"), 0);
    EXPECT_NE(Open<UIPetDetailView>(), nullptr);
    EXPECT_FALSE(StaticLocalPetManager::GetUnlockedPetLocalData(1)->IsRunner);
    Press(UIPetDetailView::kFeedControl);
    RunFrames(3);
    EXPECT_EQ(Raised("feedPetEvent"), 1);
    EXPECT_EQ(detail->feedButtonPressed, 1);

    // Back goes to the gallery and takes the pet off the stage, telling analytics which pet it was.
    AnalyticsList analytics;
    Trevik::Analytics::AnalyticManager::SetSinkForTests(&analytics);
    Press(UIPetDetailView::kBackControl);
    ASSERT_TRUE(RunUntil([] { return Open<UIPetGalleryScreen>() != nullptr; }, 120));
    EXPECT_EQ(stage->currentPetSpawned, nullptr);
    EXPECT_FALSE(stage->petCamera->activeInHierarchy());
    Trevik::Analytics::AnalyticManager::SetSinkForTests(nullptr);
    int interactions = 0;
    for (const auto& call : analytics.calls)
        if (call.service == "engine" && call.name == "Pet Interaction") {
            ++interactions;
            EXPECT_EQ(call.params.value("petName", ""), "1");
        }
    EXPECT_EQ(interactions, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PetScreensTest, AHappyPetRunsAndTheTitleComesBack) {
    StoreCollection(kCollection);
    BootToTitle();
    // The stage shows each pet anew: showing pets one after the other keeps one target list each.
    OpenGallery();
    OpenPet(2);
    auto* detail = Open<UIPetDetailView>();
    EXPECT_EQ(detail->shownHappiness(), 100);

    // Pet 1 runs first, so that choosing pet 2 moves the runner flag.
    StaticLocalPetManager::SwitchRunnerPet(*StaticLocalPetManager::GetUnlockedPetLocalData(1));
    Press(UIPetDetailView::kRunControl);
    ASSERT_TRUE(RunUntil([] { return Shown("play"); }, 180));
    EXPECT_EQ(Raised("runnerPetChanged"), 1);
    EXPECT_EQ(Raised("showTitleScreenEvent"), 1);
    const PetLocalData* two = StaticLocalPetManager::GetUnlockedPetLocalData(2);
    EXPECT_TRUE(two->IsRunner);
    EXPECT_EQ(two->happyMeter, 0);
    EXPECT_FALSE(StaticLocalPetManager::GetUnlockedPetLocalData(1)->IsRunner);
    // Stored at once, not left to the autosave.
    EXPECT_NE(StoredPets().find(R"("PetBaseID":2,"IsRunner":true,"newPet":false,"happyMeter":0)"),
              std::string::npos)
        << StoredPets();
    EXPECT_EQ(Open<UIPetDetailView>(), nullptr);
    EXPECT_EQ(Stage()->currentPetSpawned, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PetScreensTest, TheBackKeyStepsBackFromThePetToTheGalleryToTheTitle) {
    StoreCollection(kCollection);
    BootToTitle();
    OpenGallery();
    OpenPet(2);
    Script("key back");
    ASSERT_TRUE(RunUntil([] { return Open<UIPetGalleryScreen>() != nullptr; }, 120));
    EXPECT_EQ(Raised("ShowGalleryScreenEvent"), 1);
    Script("key back");
    ASSERT_TRUE(RunUntil([] { return Open<UIPetGalleryScreen>() == nullptr && Shown("play"); }, 120));
    EXPECT_EQ(Raised("showTitleScreenEvent"), 1);
    // The title plays on: play still starts a run.
    Press("play");
    ASSERT_TRUE(RunUntil([this] { return Raised("GameReadyEvent") > 0; }, 60 * 5));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PetScreensTest, TheTitlesBalancesCatchUpWhenAClaimedRewardIsCounted) {
    BootToTitle();
    auto* scene = engine::SceneManager::GetSceneByName("Title");
    auto* balances = scene->Find("TitleBalances")->GetComponent<TitleBalances>();
    const int32_t before = StaticConsumableGameData::localData().currentHardCurrency;
    EXPECT_EQ(balances->gems->text(), std::to_string(before));

    // Granted at once, shown once the reveal over the title has counted it.
    ScriptedRewardReset(false, false);
    ASSERT_TRUE(ScriptedReward("gem", {40}));
    EXPECT_EQ(StaticConsumableGameData::localData().currentHardCurrency, before + 40);
    ASSERT_TRUE(RunUntil([this] { return Raised("hardCurrencyAdded") > 0; }, 60 * 10));
    EXPECT_EQ(balances->gems->text(), std::to_string(before + 40));
    ASSERT_TRUE(ScriptedReward("token", {25}));
    ASSERT_TRUE(RunUntil([this] { return Raised("tokensAdded") > 0; }, 60 * 10));
    EXPECT_EQ(balances->tokens->text(),
              std::to_string(StaticConsumableGameData::localData().currentTokenCurrency));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PetScreensTest, ATapThatEndsADragOpensNoPetAndTheNextTapDoes) {
    StoreCollection(kCollection);
    BootToTitle();
    OpenGallery();
    auto* gallery = Open<UIPetGalleryScreen>();
    const engine::Vec2 at =
        gallery->Icon(2)->gameObject()->GetComponent<engine::UiElement>()->screenRect().center();
    auto point = [](engine::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    // Down on the icon, away and back, up on the icon: a drag, not a tap.
    Script("touch-down " + point(at));
    Script("touch-move " + point(at + engine::Vec2(0, 120)), 2);
    Script("touch-move " + point(at), 3);
    Script("touch-up " + point(at), 4);
    RunFrames(10);
    EXPECT_EQ(Raised("showPetDetailPage"), 0);
    // A drag that ends off the icon leaves nothing behind for the next tap.
    Script("touch-down " + point(at));
    Script("touch-move " + point(at + engine::Vec2(0, 200)), 2);
    Script("touch-up " + point(at + engine::Vec2(0, 200)), 3);
    RunFrames(10);
    EXPECT_EQ(Raised("showPetDetailPage"), 0);
    // The bars fit on the screen: the drags did not move them.
    EXPECT_EQ(gallery->scrolled(), 0.0f);
    OpenPet(2);
    EXPECT_EQ(Raised("showPetDetailPage"), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
