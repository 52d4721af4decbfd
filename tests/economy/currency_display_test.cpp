/*
 * Checks how a currency counter catches up with a balance that has already changed. The first
 * tests call the pure functions for ticker amount, flight plan and number format. The rest run a
 * screen on a headless engine: they raise the balance, start a count, then step frames and watch
 * the text or the bar values. The grant comes before the visual call, because the display starts
 * from the old amount and ends at the stored one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "currency_fixture.h"
#include "economy/currency_count_up.h"
#include "economy/flying_tokens_ui.h"
#include "economy/ui_gem_currency.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/time.h"

TEST(CurrencyCountUp, TickerMovesLinearlyOverOneSecond) {
    struct Case {
        int32_t start, balance;
        float t;
        int32_t shown;
    };
    // Halves round to the even number: 12.5 shows 12 and 3.5 shows 4, while 13.6 shows 14. Times
    // past one second hold at the balance. The largest int32_t has no exact float, so the end
    // value must be exact without going through one.
    for (const Case& c :
         {Case{10, 20, 0.0f, 10}, Case{10, 20, 0.25f, 12}, Case{10, 20, 0.36f, 14}, Case{0, 5, 0.5f, 2},
          Case{0, 7, 0.5f, 4}, Case{10, 20, 1.0f, 20}, Case{10, 20, 3.0f, 20}, Case{20, 10, 0.5f, 15},
          Case{0, std::numeric_limits<int32_t>::max(), 1.0f, std::numeric_limits<int32_t>::max()}})
        EXPECT_EQ(TickerAmount(c.start, c.balance, c.t), c.shown)
            << c.start << "->" << c.balance << " @" << c.t;
}

TEST(CurrencyCountUp, GrantsAreSplitOverAllButOneIcon) {
    struct Case {
        int32_t granted, icons, shown, target;
        FlightPlan plan;
    };
    // The plan lists flights, then step. Flights are the icons less one, but no more than the
    // amount granted; the step is the whole-number share. 7 over 6 icons gives 5 flights of 1 and
    // leaves 2 over, and a single icon gives no flights.
    for (const Case& c :
         {Case{7, 6, 10, 17, {5, 1}}, Case{1, 1, 3, 4, {0, 0}}, Case{3, 10, 0, 3, {3, 1}},
          Case{20, 5, 100, 120, {4, 5}}, Case{5, 0, 0, 5, {0, 0}}, Case{0, 8, 0, 0, {0, 0}}}) {
        const FlightPlan plan = PlanFlights(c.granted, c.icons, c.shown, c.target);
        EXPECT_EQ(plan.flights, c.plan.flights) << c.granted << " over " << c.icons;
        EXPECT_EQ(plan.step, c.plan.step) << c.granted << " over " << c.icons;
    }
}

TEST(CurrencyCountUp, AmountsShowThousandsSeparators) {
    EXPECT_EQ(FormatGemAmount(0), "0");
    EXPECT_EQ(FormatGemAmount(999), "999");
    EXPECT_EQ(FormatGemAmount(1000), "1,000");
    EXPECT_EQ(FormatGemAmount(1234567), "1,234,567");
    // The smallest int32_t has no positive counterpart in that type, so simply negating it before
    // formatting would overflow.
    EXPECT_EQ(FormatGemAmount(std::numeric_limits<int32_t>::min()), "-2,147,483,648");
}

namespace {

// The currency store on a headless engine, with a screen holding the gem counter.
class CurrencyDisplayTest : public CurrencyStoreTest {
protected:
    void SetUp() override {
        CurrencyStoreTest::SetUp();
        engine::Engine::ResetWorld();
        backend = engine::CreateHeadlessBackend();
        eng = std::make_unique<engine::Engine>(*backend);
        screen = std::make_unique<engine::Scene>("Menu");
        root = screen->CreateObject("GemCounter");
        counter = root->AddComponent<UI_Gem_Currency>();
        // The counter's fields are wired before the first frame, as that frame starts the
        // component and shows the balance.
        counter->amountText = root->CreateChild("Amount")->AddComponent<engine::UiElement>();
        counter->counterIcon = root->CreateChild("Icon")->AddComponent<engine::UiElement>();
        eng->Frame();  // the screen starts and shows the balance
    }
    void TearDown() override {
        engine::Engine::ResetWorld();
        // The scene goes while the engine still exists, and the save store of the base fixture
        // goes last.
        screen.reset();
        eng.reset();
        CurrencyStoreTest::TearDown();
    }
    void AddIcons(std::vector<engine::UiElement*>& pool, int n) {
        for (int i = 0; i < n; ++i)
            pool.push_back(root->CreateChild("Icon" + std::to_string(i))->AddComponent<engine::UiElement>());
    }
    /// Runs frames until `done` holds (at most `limit`), recording each new text shown.
    std::vector<std::string> RunUntil(const std::function<bool()>& done, int limit = 600) {
        // The text before any frame is the first entry. Only changes are added, so the list gives
        // the order of amounts and not how long each was shown.
        std::vector<std::string> shown{counter->amountText->text};
        for (int i = 0; i < limit && !done(); ++i) {
            eng->Frame();
            if (counter->amountText->text != shown.back()) shown.push_back(counter->amountText->text);
        }
        return shown;
    }

    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Scene> screen;
    engine::GameObject* root = nullptr;
    UI_Gem_Currency* counter = nullptr;
};

}  // namespace

TEST_F(CurrencyDisplayTest, TheTickerReachesTheBalanceAfterOneRealSecondEvenWhilePaused) {
    counter->UpdateGemAmount();
    EXPECT_EQ(counter->amountText->text, "15");
    gems.AddCurrency(1200);
    engine::Time::setTimeScale(0);
    counter->UpdateGemAmountTicker();
    int frames = 0;
    // The condition is tested before each frame and adds one only while counting, so frames ends
    // as the number of frames run. The cap of 120 stops a count that never finishes.
    RunUntil([&] { return !counter->IsCounting() || ++frames > 120; });
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::setTimeScale(1);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
    EXPECT_EQ(counter->amountText->text, "1,215");
    EXPECT_EQ(counter->lastUpdatedAmount, 1215);
}

TEST_F(CurrencyDisplayTest, FlyingGemsAddTheirStepAndTheRemainderAppearsAtTheEnd) {
    counter->spawnPoint = root->CreateChild("Spawn")->AddComponent<engine::UiElement>();
    AddIcons(counter->gemIcons, 6);  // five usable
    counter->UpdateGemAmount();
    gems.AddCurrency(7);
    counter->VisualizeGemCounting(7);
    const auto shown = RunUntil([&] { return !counter->IsCounting(); });
    // 15 + 7 = 22: five flights of 1 lead to 20, and the remaining 2 arrive together in the last
    // step.
    EXPECT_EQ(shown, (std::vector<std::string>{"15", "16", "17", "18", "19", "20", "22"}));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(counter->gemIcons[static_cast<size_t>(i)]->gameObject()->activeSelf());
}

TEST_F(CurrencyDisplayTest, OneGemWithOneIconSnapsToTheBalanceAtOnce) {
    counter->spawnPoint = root->CreateChild("Spawn")->AddComponent<engine::UiElement>();
    AddIcons(counter->gemIcons, 1);
    counter->UpdateGemAmount();
    gems.AddCurrency(1);
    counter->VisualizeGemCounting(1);
    // One icon plans no flights, so the amount is right with no frame run.
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(counter->amountText->text, "16");
}

TEST_F(CurrencyDisplayTest, WithoutASpawnPointGemsCountUpByTheTicker) {
    counter->UpdateGemAmount();
    gems.AddCurrency(10);
    counter->VisualizeGemCounting(10);
    EXPECT_EQ(RunUntil([&] { return !counter->IsCounting(); }).back(), "25");
}

TEST_F(CurrencyDisplayTest, TheTokenBarFillsFromTheBalanceBeforeTheGrant) {
    auto* tokens = root->AddComponent<FlyingTokensUI>();
    AddIcons(tokens->tokenIcons, 4);  // three usable
    std::vector<int32_t> bar;
    tokens->setTokenBar = [&](int32_t value) { bar.push_back(value); };
    StaticConsumableGameData::localData().currentTokenCurrency = 30;  // 10 of them just granted
    tokens->StartFlyingTokenSequence(10);
    // Three flights of 10 / 3 = 3 take the bar from 30 - 10 = 20 to 29, and the last 1 is added at
    // the end. The frame limit keeps a stuck sequence from hanging the test.
    for (int i = 0; i < 600 && tokens->IsFlying(); ++i) eng->Frame();
    EXPECT_EQ(bar, (std::vector<int32_t>{20, 23, 26, 29, 30}));
}
