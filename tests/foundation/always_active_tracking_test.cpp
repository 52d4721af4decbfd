// The five-second autosave ticker on game time, and the single event system object.
#include "foundation/always_active_tracking.h"

#include <gtest/gtest.h>

#include "foundation/singleton_event_system.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "support/save_store_fixture.h"

using Trevik::SaveLoad::AlwaysActiveTracking;

namespace {
// A backend whose frames last exactly what the test says.
class SteppedBackend : public engine::Backend {
public:
    // Owns the inner backend and hands it opening, input, sound and text measuring; the clock,
    // drawing and screenshots are stubbed, so no real time enters a test.
    explicit SteppedBackend(std::unique_ptr<engine::Backend> inner) : inner_(std::move(inner)) {}
    float step = 0.5f;
    bool Open(const engine::BackendOptions& o) override { return inner_->Open(o); }
    void Close() override {}
    void PollEvents(std::vector<engine::InputEvent>& out) override { inner_->PollEvents(out); }
    void Render(const engine::RenderFrame&) override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    double Now() override { return 0; }
    float NextFrameDelta(int) override { return step; }
    engine::SoundOutput& sound() override { return inner_->sound(); }
    float MeasureText(const std::string& t, float s) override { return inner_->MeasureText(t, s); }
    bool drawsFrames() const override { return false; }

private:
    std::unique_ptr<engine::Backend> inner_;
};

class TickerTest : public MemoryStoreTest {
protected:
    // The world is emptied before the new engine is built, so objects left by an earlier test take
    // no part in its frames.
    void SetUp() override {
        MemoryStoreTest::SetUp();
        engine::Engine::ResetWorld();
        backend = std::make_unique<SteppedBackend>(engine::CreateHeadlessBackend());
        eng = std::make_unique<engine::Engine>(*backend);
        // The result is dropped: the read makes the save data load here, before a test starts to
        // count saves.
        SDM::ReadString("load now");
    }
    void TearDown() override {
        engine::Engine::ResetWorld();
        eng.reset();
        MemoryStoreTest::TearDown();
    }
    // Declared before the engine, which is built on it, so that it is destroyed later.
    std::unique_ptr<SteppedBackend> backend;
    std::unique_ptr<engine::Engine> eng;
};
}  // namespace

TEST_F(TickerTest, ExactlyOnePersistentTickerExists) {
    auto* t = AlwaysActiveTracking::EnsureExists();
    ASSERT_TRUE(t);
    EXPECT_EQ(AlwaysActiveTracking::EnsureExists(), t);
    EXPECT_EQ(t->gameObject()->name(), "[Trevik Active Tracking]");
    EXPECT_EQ(t->gameObject()->scene(), &engine::SceneManager::Persistent());

    // It survives a scene change.
    engine::SceneManager::Register("A", [](engine::Scene&) {});
    engine::SceneManager::Register("B", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("A");
    engine::SceneManager::LoadScene("B");
    eng->Frame();
    EXPECT_EQ(AlwaysActiveTracking::Instance(), t);

    // A second one is removed.
    auto* extra =
        engine::SceneManager::Persistent().CreateObject("extra")->AddComponent<AlwaysActiveTracking>();
    eng->Frame();
    EXPECT_TRUE(extra == nullptr || AlwaysActiveTracking::Instance() == t);
    EXPECT_EQ(AlwaysActiveTracking::Instance(), t);
}

TEST_F(TickerTest, FiresOnTheFrameTheGameTimeReachesFiveSeconds) {
    AlwaysActiveTracking::EnsureExists();
    backend->step = 0.5f;
    // Without a change there is nothing to save and the tick would write nothing, so the timing
    // tests make one first.
    SDM::WriteString("doc", "changed");
    const int saves = store->saveCount;
    // Nine frames make 4.5 s. Halves add up exactly in a float, so the tenth frame lands on 5.0
    // itself and shows that reaching the limit is enough.
    for (int frame = 1; frame <= 9; ++frame) {
        eng->Frame();
        EXPECT_EQ(store->saveCount, saves) << "frame " << frame << ": only " << frame * 0.5 << " s";
    }
    eng->Frame();  // 5.0 s
    EXPECT_EQ(store->saveCount, saves + 1);
    EXPECT_NE(Stored().find("changed"), std::string::npos);
    EXPECT_EQ(AlwaysActiveTracking::Instance()->saveCheckCounter, 0.0f);
}

TEST_F(TickerTest, NothingChangedMeansNothingWritten) {
    AlwaysActiveTracking::EnsureExists();
    backend->step = 1.0f;
    const int saves = store->saveCount;
    // Twenty seconds cover four full intervals, yet unchanged data is not written.
    for (int i = 0; i < 20; ++i) eng->Frame();
    EXPECT_EQ(store->saveCount, saves);
}

TEST_F(TickerTest, NeverFiresWhileTheTimeScaleIsZero) {
    AlwaysActiveTracking::EnsureExists();
    backend->step = 0.5f;
    SDM::WriteString("doc", "paused change");
    const int saves = store->saveCount;
    for (int i = 0; i < 4; ++i) eng->Frame();  // 2 s
    engine::Time::setTimeScale(0);
    for (int i = 0; i < 100; ++i) eng->Frame();  // 50 s of real time, no game time
    EXPECT_EQ(store->saveCount, saves);
    // The pause neither adds to the counter nor clears it: the 2 s gathered before are kept.
    EXPECT_FLOAT_EQ(AlwaysActiveTracking::Instance()->saveCheckCounter, 2.0f);
    engine::Time::setTimeScale(1);
    // Five frames bring the kept 2 s to 4.5 s, still short.
    for (int i = 0; i < 5; ++i) eng->Frame();
    EXPECT_EQ(store->saveCount, saves);
    eng->Frame();  // 2 + 3 s
    EXPECT_EQ(store->saveCount, saves + 1);
}

TEST_F(TickerTest, SlowMotionCountsScaledTime) {
    AlwaysActiveTracking::EnsureExists();
    backend->step = 1.0f;
    engine::Time::setTimeScale(0.5f);
    SDM::WriteString("doc", "x");
    const int saves = store->saveCount;
    // Each one-second frame counts 0.5 s, so nine give 4.5 s; counting real time would have saved
    // at the fifth.
    for (int i = 0; i < 9; ++i) eng->Frame();
    EXPECT_EQ(store->saveCount, saves);
    eng->Frame();
    EXPECT_EQ(store->saveCount, saves + 1);
}

TEST_F(TickerTest, TickAccumulatesLikeTheGame) {
    // 60 Hz frames: float accumulation decides the exact frame, as it does in the game.
    auto* t = AlwaysActiveTracking::EnsureExists();
    SDM::WriteString("doc", "x");
    const int saves = store->saveCount;
    // 1/60 has no exact float, so rounding can move the crossing away from frame 300. The same
    // float additions are repeated here to find the frame, and the bound of 400 leaves room for
    // it.
    float sum = 0;
    int expectedFrame = 0;
    for (int f = 1; f <= 400 && !expectedFrame; ++f) {
        sum += 1.0f / 60.0f;
        if (sum >= 5.0f) expectedFrame = f;
    }
    // Tick is called directly, without engine frames, so the backend's step plays no part. The
    // loop stops one tick short of the crossing.
    for (int f = 1; f < expectedFrame; ++f) t->Tick(1.0f / 60.0f);
    EXPECT_EQ(store->saveCount, saves);
    t->Tick(1.0f / 60.0f);
    EXPECT_EQ(store->saveCount, saves + 1);
}

TEST_F(TickerTest, SingletonEventSystemIsOnePersistentObject) {
    auto* s = SingletonEventSystem::EnsureExists();
    ASSERT_TRUE(s);
    EXPECT_EQ(SingletonEventSystem::EnsureExists(), s);
    EXPECT_EQ(s->gameObject()->name(), "[Singleton Event System]");
    EXPECT_EQ(s->gameObject()->scene(), &engine::SceneManager::Persistent());
    // The scene's own builder adds a second event system. After a frame the first is still the
    // instance, and the scene's whole object, not just its component, is gone.
    engine::SceneManager::Register("WithOwnDispatcher", [](engine::Scene& scene) {
        scene.CreateObject("EventSystem")->AddComponent<SingletonEventSystem>();
    });
    engine::SceneManager::LoadScene("WithOwnDispatcher");
    eng->Frame();
    EXPECT_EQ(SingletonEventSystem::Instance(), s);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("WithOwnDispatcher")->Find("EventSystem"), nullptr);
}
