/*
 * Builds a small world for each test and records what the screens do to it. Frames are run by
 * hand: queued taps enter the engine as touch events on the next frame, the screens react, and
 * raised events, analytics, errors, volume and exits to the title land in members the tests read.
 * Much of the state is global, such as the save handler, shared variables, time scale and service
 * pointers, so setup resets it and teardown releases it again. Tests change the run record,
 * balance and best directly, then open a screen through the manager.
 */
#pragma once
// The run's screens over the shipped templates, in a headless engine: a run-screen manager with a
// run record, a gem store over an in-memory save, a bonus table, a video service the test steers,
// and taps on controls through the real touch path.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "economy/consumable_game_data.h"
#include "economy/static_consumable_game_data.h"
#include "flow/game_session_manager.h"
#include "flow/screens/ui_manager_in_game_screen.h"
#include "foundation/analytics_events.h"
#include "foundation/game_event.h"
#include "foundation/save_data_manager.h"
#include "foundation/shared_assets.h"
#include "foundation/static_android_back_manager.h"
#include "localization/static_localization_manager.h"
#include "platform/ads.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "ui/english_texts.h"
#include "ui/ui_label.h"

/// A video service whose readiness and outcome the test decides.
class SteeredVideos : public engine::RewardedVideoService {
public:
    // May change between a tap and the delayed start of the video, which lets a test withdraw it
    // in time.
    bool ready = true;
    int shown = 0;
    // Holds the screen's callback while a video is showing, until the test chooses its outcome.
    engine::AdCallback pending;
    bool VideoIsReady() override { return ready; }
    void ShowVideo(engine::AdCallback callback) override {
        // When not ready, the request is dropped: nothing is counted and the callback is never
        // called.
        if (!ready) return;
        ++shown;
        pending = std::move(callback);
    }
    /// The video ends with these outcomes, in order.
    void End(std::initializer_list<engine::AdEvent> events) {
        // The callback is moved out before it runs, so one that asks for another video can store a
        // new callback without it being wiped here. A list with events needs a video showing; an
        // empty list calls nothing.
        auto cb = std::move(pending);
        pending = nullptr;
        for (auto e : events) cb(e, "");
    }
};

/// Remembers the listener volume the screens set.
class VolumeSound : public engine::SilentSoundOutput {
public:
    float volume = 1;
    void SetListenerVolume(float v) override { volume = v; }
};

class RunScreensTest : public ::testing::Test {
protected:
    using SDM = Trevik::SaveLoad::SaveDataManager;

    void SetUp() override {
        engine::Log::SetConsole(false);
        auto handler = std::make_unique<Trevik::SaveLoad::MemorySaveDataHandler>();
        // The save manager owns the handler; this pointer only looks into it and must not be used
        // after the manager is reset in teardown.
        store = handler.get();
        SDM::SetHandlerForTests(std::move(handler));
        GameSessionManager::ResetForTests();
        StaticConsumableGameData::ResetForTests();
        SharedAssets::ResetVariables();
        StaticAndroidBackManager::Reset();
        Trevik::UI::ReloadEnglishTexts();
        RegisterRunScreenViews();
        engine::SetRewardedVideos(&videos);
        ConsumableGameData::SetAnalyticsSink(
            [](const std::string& name, const engine::Json& p) { AnalyticsEvents::Log(name, p); });
        // The old world is cleared before a new backend and engine are made, so no object from an
        // earlier test is updated by them.
        engine::Engine::ResetWorld();
        backend = engine::CreateHeadlessBackend();
        backend->Open({});
        eng = std::make_unique<engine::Engine>(*backend);
        engine::SetSoundOutput(&sound);
        // Taps take the same way in as real input: the engine collects them from here during a
        // frame.
        eng->AddEventSource([this](int64_t, std::vector<engine::InputEvent>& events) { FeedTaps(events); });
        logId_ = engine::Log::AddObserver([this](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
        raiseId_ = GameEvent::AddRaiseObserver([this](const std::string& name) { raised.push_back(name); });
        StaticLocalizationManager::GetCurrentLanguage();  // started, as at boot: its first-launch event is
                                                          // not the screens'
        analyticsId_ = AnalyticsEvents::AddObserver([this](const std::string& name, const engine::Json& p) {
            analytics.push_back(name);
            analyticsParameters.push_back(p);
        });
        engine::SceneManager::Register("RunScreensTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("RunScreensTest");
        scene = engine::SceneManager::GetActiveScene();

        // The currency is pointed at the shared events, so what it raises also appears in the
        // recorded names.
        currency.notEnoughCurrencyEvent = &SharedAssets::Event(SharedNames::NotEnoughCurrencyEvent);
        currency.currencyRemovedEvent = &SharedAssets::Event(SharedNames::CurrencyRemovedEvent);
        session.StartNewSession();
        auto* root = scene->CreateObject("Interface");
        manager = root->AddComponent<UIManagerInGameScreen>();
        manager->screenLayer = root->CreateChild("ScreenLayer")->transform();
        manager->overlayLayer = root->CreateChild("OverlayLayer")->transform();
        manager->context.session = &session;
        manager->context.currency = &currency;
        manager->context.bonusTable = {{100, 1}, {500, 5}, {1000, 10}};
        // Leaving is only counted, so a test can go on checking the screen afterwards.
        manager->context.leaveToTitle = [this] { ++leftToTitle; };
    }

    void TearDown() override {
        // The observers capture this fixture, so they are removed before anything they write to
        // goes away.
        GameEvent::RemoveRaiseObserver(raiseId_);
        AnalyticsEvents::RemoveObserver(analyticsId_);
        engine::Log::RemoveObserver(logId_);
        // Objects are destroyed while their engine still exists; the reverse order would leave
        // them without it.
        engine::Engine::ResetWorld();
        eng.reset();
        // The video service and the sound output are members of the fixture, so the global
        // pointers to them must be cleared before it is destroyed.
        engine::SetRewardedVideos(nullptr);
        ConsumableGameData::SetAnalyticsSink(nullptr);
        engine::SetSoundOutput(nullptr);
        // The time scale is global and some tests leave it at 0, which would freeze the next one.
        engine::Time::setTimeScale(1);
        StaticAndroidBackManager::Reset();
        GameSessionManager::ResetForTests();
        StaticConsumableGameData::ResetForTests();
        SDM::ResetForTests();
    }

    // Needs a started session, which setup provides; the record is not checked for null.
    GameSessionData& Run() { return *session.GameSession(); }
    // Writes the stored amount itself, without going through the currency object, so preparing a
    // balance adds no events or analytics.
    static void SetBalance(int32_t gems) { StaticConsumableGameData::localData().currentHardCurrency = gems; }
    static int32_t Balance() { return StaticConsumableGameData::localData().currentHardCurrency; }
    static void SetBest(int32_t best) { GameSessionManager::OverallGameSession().Score = best; }

    // Returns the first live view of the type, which may still be opening or closing. Two of the
    // same type cannot be told apart, so tests remove one before showing the next.
    template <class T>
    T* Open() {
        for (auto* view : manager->LiveViews())
            if (auto* t = dynamic_cast<T*>(view)) return t;
        return nullptr;
    }
    /// Runs frames until the view of that kind has opened; nullptr when it does not within a second.
    template <class T>
    T* OpenedView() {
        for (int i = 0; i < 60; ++i) {
            // Checked before the frame runs, so a view that is already open costs no time.
            if (T* v = Open<T>(); v && v->IsOpen()) return v;
            eng->Frame();
        }
        return nullptr;
    }

    /// Taps the control with this id at its centre on the next frame.
    void Tap(const std::string& id) { taps_.push_back(id); }
    // Takes a screen position, for taps that are meant to miss every control.
    void TapAt(engine::Vec2 at) { points_.push_back(at); }
    bool Shown(const std::string& id) const { return engine::UiSystem::FindControl(id) != nullptr; }

    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame();
    }
    // Assumes 60 frames a second and rounds to the nearest frame: 0.3 seconds give 18.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Counts since the list was last cleared, by exact name.
    int Raised(const std::string& name) const {
        return static_cast<int>(std::count(raised.begin(), raised.end(), name));
    }
    static std::string TextOf(Trevik::UI::UIView* view, const std::string& label) {
        auto* l = view ? view->Label(label) : nullptr;
        // A missing view or label gives a text that names the label, so the failed comparison says
        // what was not found.
        return l ? l->text() : "(no label " + label + ")";
    }

    // Declared before the engine, which keeps using it; members are destroyed in reverse order, so
    // the backend outlives the engine.
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    engine::Scene* scene = nullptr;
    Trevik::SaveLoad::MemorySaveDataHandler* store = nullptr;
    GamePlaySession session;
    ConsumableGameData currency;
    UIManagerInGameScreen* manager = nullptr;
    SteeredVideos videos;
    VolumeSound sound;
    int leftToTitle = 0;
    // Names in the order they were raised; a test that loops over cases clears the list itself
    // when it needs counts for each case.
    std::vector<std::string> raised;
    std::vector<std::string> analytics;
    std::vector<engine::Json> analyticsParameters;
    std::vector<std::string> errors;

private:
    void FeedTaps(std::vector<engine::InputEvent>& events) {
        for (const std::string& id : taps_) {
            // Controls are looked up on the frame that sends the tap, not when it was queued, so
            // the position is current and the control must exist by then.
            auto* control = engine::UiSystem::FindControl(id);
            ASSERT_NE(control, nullptr) << "no control " << id;
            points_.push_back(control->screenRect().center());
        }
        taps_.clear();
        for (engine::Vec2 p : points_) {
            // Press and release arrive in the same frame at the same point, which makes a tap and
            // not a swipe.
            events.push_back({engine::InputEvent::Kind::TouchDown, p});
            events.push_back({engine::InputEvent::Kind::TouchUp, p});
        }
        // Emptied so that each queued tap is sent on one frame only.
        points_.clear();
    }
    std::vector<std::string> taps_;
    std::vector<engine::Vec2> points_;
    int logId_ = 0, raiseId_ = 0, analyticsId_ = 0;
};
