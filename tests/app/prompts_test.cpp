// The grown-ups' prompts as the game wires them: the start-up scene's update popup under each
// remote answer (and none), the title's once-ever rate-us question and the rating dialog behind it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/initialize_manager.h"
#include "app/program_start.h"
#include "app/scenes/prompt_popups.h"
#include "app_fixture.h"
#include "foundation/static_android_back_manager.h"
#include "pets/static_local_pet_manager.h"
#include "platform/service_trace.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "programs/game/input_script.h"
#include "services/static_rate_us_manager.h"
#include "services/static_remote_config_manager.h"

namespace {

// Starts the game in its start-up scene under a given remote-config text and checks which prompt
// opens and whether start-up goes on. Launch sets the remote values before the game starts, and
// Press turns a control id into scripted input that the event source feeds on the next frame.
// Results come back through the trace observer, which fills calls, through the added start-up
// duty, which raises splashEnds, and through looking controls up by id. SetUp adds hooks to lists
// that outlive the fixture, so TearDown has to take them off again.
class PromptsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StaticRemoteConfigManager::ResetForTests();
        // The observer captures this fixture, so its id is kept for TearDown. An entry reads
        // service, name and JSON arguments with single spaces between, which is the form Called
        // matches against.
        traceId = engine::ServiceTrace::AddObserver(
            [this](const std::string& service, const std::string&, const std::string& name,
                   const engine::Json& a) { calls.push_back(service + " " + name + " " + a.dump()); });
        eng->AddEventSource([this](int64_t frame, std::vector<engine::InputEvent>& events) {
            for (auto& p : players) p->Feed(frame, events);
        });
        // Every end of the splash runs the start-up duties once.
        Initializemanager::startUpDuties().push_back([this] { ++splashEnds; });
    }
    void TearDown() override {
        auto& duties = Initializemanager::startUpDuties();
        // Drops the newest duty, which is the counter only while nothing else has been appended
        // after SetUp.
        duties.pop_back();
        engine::ServiceTrace::RemoveObserver(traceId);
        StaticRemoteConfigManager::ResetForTests();
        AppTest::TearDown();
    }
    // Starts the game at its start-up scene with these remote settings and values.
    void Launch(const std::string& remote) {
        StaticRemoteConfigManager::UseValuesText(remote, "test");
        GameProgram::Start("Initial");
    }
    void Press(const std::string& id) {
        std::vector<ScriptAction> actions;
        std::string error;
        // The press is due one frame ahead: at frame 120 the text is "121 press rate-yes". A
        // failed ASSERT here returns from Press only, not from the test that called it.
        ASSERT_TRUE(ParseInputScript(std::to_string(engine::Time::frameCount() + 1) + " press " + id, "test",
                                     actions, error))
            << error;
        players.push_back(std::make_unique<InputScriptPlayer>(std::move(actions)));
        RunFrames(2);
    }
    static bool Shown(const char* id) { return engine::UiSystem::FindControl(id) != nullptr; }
    static bool OnTitle() {
        return engine::SceneManager::GetActiveScene() &&
               engine::SceneManager::GetActiveScene()->name() == "Title";
    }
    bool Called(const std::string& start) const {
        // Searching at position 0 only makes this a prefix test, so a caller may leave out the
        // JSON arguments.
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.rfind(start, 0) == 0; });
    }

    std::vector<std::unique_ptr<InputScriptPlayer>> players;
    std::vector<std::string> calls;
    int traceId = 0;
    int splashEnds = 0;
};

struct UpdateCase {
    const char* name;
    const char* remote;
    const char* popup;  // the control only its popup has; null: none opens
};

// Test listings name the case rather than dump its bytes.
void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << c.name;
}

class UpdateDecisionTest : public PromptsTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateDecisionTest, ThePopupOpensOnlyWhenBothKeysSaySoAndStartUpGoesOnOnce) {
    const UpdateCase c = GetParam();
    Launch(c.remote);
    RunFrames(60);
    if (c.popup) {
        ASSERT_TRUE(Shown("update-store")) << c.name;
        // Both popups have the store button and only the optional one has the close button, so the
        // rows expecting "update-store" also prove that no close button is there.
        EXPECT_EQ(Shown("update-close"), std::string(c.popup) == "update-close") << c.name;
        EXPECT_EQ(splashEnds, 0) << "the popup holds start-up";
        if (Shown("update-close")) {
            StaticAndroidBackManager::BackButtonPressed();
            RunFrames(1);
            EXPECT_FALSE(Shown("update-store")) << "back closes the optional popup";
        }
    } else {
        EXPECT_FALSE(Shown("update-store")) << c.name;
    }
    // Reached with no popup or with the optional one just closed; a forced popup is still open
    // here, so its cases end without a title.
    if (!Shown("update-store")) {
        ASSERT_TRUE(RunUntil(OnTitle, 60 * 8)) << c.name;
        EXPECT_EQ(splashEnds, 1) << c.name;
    }
    EXPECT_TRUE(errors.empty()) << c.name << ": " << errors.front();
}

// "OnlyForced" opens nothing although its key is true, while a forced key with the optional key
// present and false does open the popup. With both true the forced popup wins. The unreachable and
// failed rows carry a forcing value to show that it is not used. The lambda's result becomes part
// of the test name, so the names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateDecisionTest,
    ::testing::Values(
        UpdateCase{"NoKeys", R"({"values": {}})", nullptr},
        UpdateCase{"OnlyForced", R"({"values": {"ShowForcedAppUpdate": true}})", nullptr},
        UpdateCase{"BothFalse",
                   R"({"values": {"ShowForcedAppUpdate": false, "ShowOptionalAppUpdate": false}})", nullptr},
        UpdateCase{"Optional", R"({"values": {"ShowForcedAppUpdate": false, "ShowOptionalAppUpdate": true}})",
                   "update-close"},
        UpdateCase{"Forced", R"({"values": {"ShowForcedAppUpdate": true, "ShowOptionalAppUpdate": true}})",
                   "update-store"},
        UpdateCase{
            "ForcedButUnreachable",
            R"({"reachable": false, "values": {"ShowForcedAppUpdate": true, "ShowOptionalAppUpdate": false}})",
            nullptr},
        UpdateCase{
            "ForcedAfterHalfASecond",
            R"({"latencySeconds": 0.5, "values": {"ShowForcedAppUpdate": true, "ShowOptionalAppUpdate": false}})",
            "update-store"},
        UpdateCase{
            "FailedFetch",
            R"({"fails": true, "values": {"ShowForcedAppUpdate": true, "ShowOptionalAppUpdate": false}})",
            nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PromptsTest, AHungFetchIsWaitedForFiveSecondsAndNoLonger) {
    Launch(R"({"hangs": true, "values": {"ShowForcedAppUpdate": true, "ShowOptionalAppUpdate": false}})");
    RunFrames(60 * 4);
    EXPECT_EQ(splashEnds, 0) << "still waiting for the fetch in flight";
    // Four seconds have gone by and at most two more are allowed, so the wait has to end between 4
    // and 6 s.
    ASSERT_TRUE(RunUntil([this] { return splashEnds == 1; }, 60 * 2)) << "gave up after 5 s";
    EXPECT_FALSE(Shown("update-store"));
    ASSERT_TRUE(RunUntil(OnTitle, 60 * 8));
}

TEST_F(PromptsTest, TheForcedPopupIgnoresBackAndItsStoreButtonSavesOpensTheStoreAndQuits) {
    Launch(R"({"values": {"ShowForcedAppUpdate": true, "ShowOptionalAppUpdate": false}})");
    RunFrames(60);
    ASSERT_TRUE(Shown("update-store"));
    StaticAndroidBackManager::BackButtonPressed();
    RunFrames(1);
    EXPECT_TRUE(Shown("update-store")) << "back does nothing here";
    Trevik::SaveLoad::SaveDataManager::WriteInt("unsaved", 7);
    const int saves = store->saveCount;
    Press("update-store");
    EXPECT_GT(store->saveCount, saves) << "stored before the game goes";
    EXPECT_TRUE(Called(R"(link Open {"url":"https://store.tumbleway.example/app/tumbleway","opened":true})"));
    EXPECT_FALSE(eng->Frame()) << "the game quits";
    EXPECT_EQ(splashEnds, 0);
}

TEST_F(PromptsTest, ClosingTheUpdatePopupTwiceGoesOnWithStartUpOnce) {
    GameProgram::Start("Initial");
    int ends = 0;
    UpdateAppPopup* popup =
        UpdateAppPopup::Show(*engine::SceneManager::GetActiveScene(), false, [&ends] { ++ends; });
    // No frame runs between the two calls, so the second reaches a popup closed a moment ago and
    // must not run the callback again.
    popup->CloseScreen();
    popup->CloseScreen();
    EXPECT_EQ(ends, 1);
}

TEST_F(PromptsTest, RateUsAsksAPlayerWithFivePetsOnceEverAndYesOpensTheRatingDialog) {
    Launch(R"({"values": {}})");
    // Added while start-up is still going on, so the pets are already owned when the title comes
    // up.
    StaticLocalPetManager::AddPet(
        {PetLocalData(2), PetLocalData(3), PetLocalData(4), PetLocalData(5), PetLocalData(6)});
    ASSERT_GT(StaticLocalPetManager::OwnedCount(), RateUsManager::kPetsBeforeAsking);
    ASSERT_TRUE(RunUntil(OnTitle, 60 * 8));
    EXPECT_FALSE(Shown("rate-yes")) << "a second first";
    ASSERT_TRUE(RunUntil([] { return Shown("rate-yes"); }, 90));
    // The flag is set by asking, before any answer, so leaving the question unanswered still uses
    // it up.
    EXPECT_TRUE(StaticRateUsManager::GetRated()) << "stored as asked at once";
    Press("rate-yes");
    EXPECT_FALSE(Shown("rate-yes"));
    ASSERT_TRUE(Shown("review-rate"));
    EXPECT_TRUE(Called(R"(store-review RequestReview)"));
    Press("review-cancel");
    EXPECT_FALSE(Shown("review-rate"));
    EXPECT_TRUE(Called(R"(store-review Answered {"answer":"cancel"})"));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PromptsTest, RateUsNeverAsksAPlayerAskedBefore) {
    // The pets are the same as in the test above, so only this flag can keep the question away.
    StaticRateUsManager::ChangeRate(true);
    Launch(R"({"values": {}})");
    StaticLocalPetManager::AddPet(
        {PetLocalData(2), PetLocalData(3), PetLocalData(4), PetLocalData(5), PetLocalData(6)});
    ASSERT_TRUE(RunUntil(OnTitle, 60 * 8));
    // Two seconds, longer than the 1.5 s within which the question has to show up in the test
    // above.
    RunFrames(120);
    EXPECT_FALSE(Shown("rate-yes")) << "asked before";
}

}  // namespace
