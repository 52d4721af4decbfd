/*
 * Checks the on-screen timer for the running power-up. A Spawn call picks the kind to show, its
 * look comes from the lookup table, and the fill follows that kind's shared time-left variable,
 * which runs from 1 down to 0. Reaching exactly 0 hides the timer and raises the timed-out event.
 * Most tests set the variables directly, one lets a real magnet power-up drive them, and the last
 * checks copies of the sky token.
 */
#include <gtest/gtest.h>

#include "foundation/game_event.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "run_objects/pick_ups/sky_token.h"
#include "run_objects/power_ups/pet_token_magnet_power_up.h"
#include "run_objects/power_ups/power_up_table.h"
#include "run_objects/power_ups/power_up_timer.h"
#include "run_objects/power_ups/power_up_timer_display.h"
#include "run_objects/power_ups/power_up_ui_manager.h"
#include "run_objects/run_objects_fixture.h"

namespace {

// Takes the badge as a power-up row defines it, picture included. The overload below sets just a
// colour and a label, which gives a badge that shows a word.
PowerUpData Row(const PickUpType& type, const PowerUpIcon& sprite) {
    PowerUpData row;
    row.type = &type;
    row.sprite = sprite;
    row.typeName = type.name;
    return row;
}

PowerUpData Row(const PickUpType& type, engine::Color color, const std::string& label) {
    PowerUpData row;
    row.type = &type;
    row.sprite.color = color;
    row.sprite.label = label;
    row.typeName = type.name;
    return row;
}

// The display needs an active scene, so an empty one is registered and loaded first. Magnet and
// shield have a look and a time variable; flying has neither until a test adds its variable.
class PowerUpTimerUiTest : public RunObjectsTest {
protected:
    void SetUp() override {
        RunObjectsTest::SetUp();
        engine::SceneManager::Register("PowerUpTimerUi", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("PowerUpTimerUi");
        scene = engine::SceneManager::GetActiveScene();
        lookUp.allPowerUpData = {Row(magnetKind, {1, 0.4f, 0.5f, 1}, "Magnet"),
                                 Row(shieldKind, {0.5f, 0.8f, 1, 1}, "Shield")};
        hud = MakeObject("hud", {0, 0, 0});
        ui = BuildPowerUpTimerDisplay(*scene, hud->transform(), lookUp);
        ui->powerUpTimedOut = &timedOut;
        ui->magnet = &magnetKind;
        ui->shield = &shieldKind;
        ui->pickUpTypeToEventTable.Set(&magnetKind, PickUpInfo{&magnetLeft});
        ui->pickUpTypeToEventTable.Set(&shieldKind, PickUpInfo{&shieldLeft});
        // The listener sits on its own object, so hiding the hud does not silence it.
        listener = MakeObject("listener", {0, 0, 0})->AddComponent<GameEventListener>(&timedOut, [this] {
            ++timeOuts;
        });
    }
    // Asks about the whole hierarchy, so a timer under a hidden parent does not count as shown.
    bool Shown() const { return ui->powerUpUI->gameObject()->activeInHierarchy(); }

    PickUpType magnetKind{"magnet"};
    PickUpType shieldKind{"shield"};
    PickUpType flyingKind{"flying"};
    PowerUpLookUp lookUp;
    FloatVariable magnetLeft{0.0f};
    FloatVariable shieldLeft{0.0f};
    GameEvent timedOut{"OnPowerUpTimedOut"};
    GameEventListener* listener = nullptr;
    int timeOuts = 0;
    engine::Scene* scene = nullptr;
    engine::GameObject* hud = nullptr;
    PowerUpUIManager* ui = nullptr;
};

TEST_F(PowerUpTimerUiTest, EveryPowerUpLabelFitsItsBadge) {
    // Clear of the badge's rounded ends, so the letters never run over its edge.
    const float room = kPowerUpBadge.w - kPowerUpBadge.h * 0.4f;
    // Measures with the real text backend at the badge's text size, so a longer label in the table
    // fails here.
    for (const PowerUpRow& row : PowerUpRows())
        EXPECT_LE(eng->backend().MeasureText(row.badge.label, kPowerUpBadgeTextSize), room)
            << row.badge.label;
    EXPECT_EQ(ui->powerUpUI->iconImage->rect.w, kPowerUpBadge.w);
    EXPECT_LE(ui->powerUpUI->iconImage->rect.x + kPowerUpBadge.w, ui->powerUpUI->fillArea.x)
        << "the time bar starts after the badge";
}

// A child who cannot read knows the running power-up by its picture: every kind has one, it
// replaces the word on the badge, and a later power-up swaps it rather than piling one on another.
TEST_F(PowerUpTimerUiTest, TheBadgeShowsTheKindsPictureInsteadOfAWord) {
    // Collects the badge's children named Icon afresh at each call, so a picture left over from an
    // earlier kind would show up as a second entry.
    const auto pictures = [this] {
        std::vector<engine::GameObject*> found;
        for (engine::Transform* child : ui->powerUpUI->iconImage->transform()->children())
            if (child->gameObject()->name() == "Icon") found.push_back(child->gameObject());
        return found;
    };
    // The display was built before this change, yet shows the new rows: it reads the fixture's
    // table when a power-up is shown, so the table must outlive it.
    lookUp.allPowerUpData.clear();
    // All rows must have a picture, but just the magnet and shield rows go into the table, as the
    // test shows those two.
    for (const PowerUpRow& row : PowerUpRows()) {
        EXPECT_GE(row.badge.icon, 0) << row.kind;
        if (std::string_view(row.kind) == "magnet")
            lookUp.allPowerUpData.push_back(Row(magnetKind, row.badge));
        if (std::string_view(row.kind) == "shield")
            lookUp.allPowerUpData.push_back(Row(shieldKind, row.badge));
    }
    ASSERT_EQ(lookUp.allPowerUpData.size(), 2u);

    // Set before the frame runs, because a time of 0 would hide the display again.
    magnetLeft.RuntimeValue = 1;
    ui->SpawnMagnetPowerUp();
    RunFrames(1);
    EXPECT_EQ(ui->powerUpUI->iconImage->text, "");
    const auto magnet = pictures();
    ASSERT_EQ(magnet.size(), 1u);
    EXPECT_TRUE(magnet[0]->activeInHierarchy());
    const engine::UiRect badge = ui->powerUpUI->iconImage->rect;
    const engine::UiRect picture = magnet[0]->GetComponent<engine::UiElement>()->rect;
    EXPECT_LE(picture.w, badge.h) << "square, within the pill's height";
    // The picture's position is relative to the badge, so its centre is compared with half the
    // badge's width and the badge's own x is left out.
    EXPECT_NEAR(picture.x + picture.w * 0.5f, badge.w * 0.5f, 0.5f) << "centred on the badge";

    shieldLeft.RuntimeValue = 1;
    ui->SpawnShieldPowerUp();
    RunFrames(1);
    const auto shield = pictures();
    ASSERT_EQ(shield.size(), 1u);
    // Compares addresses without reading through the old pointer, since the replaced picture may
    // no longer exist.
    EXPECT_NE(shield[0], magnet[0]);
    EXPECT_EQ(ui->powerUpUI->iconImage->text, "");
}

TEST_F(PowerUpTimerUiTest, HiddenUntilAPowerUpIsPickedUp) {
    RunFrames(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(timeOuts, 0);
}

TEST_F(PowerUpTimerUiTest, BarCoversTheUsedTimeAndEndsExactlyAtZero) {
    magnetLeft.RuntimeValue = 1;
    ui->SpawnMagnetPowerUp();
    RunFrames(1);
    ASSERT_TRUE(Shown());
    PowerUpTimer* timer = ui->powerUpUI;
    EXPECT_EQ(timer->iconImage->text, "Magnet");
    EXPECT_EQ(timer->iconImage->color, (engine::Color{1, 0.4f, 0.5f, 1}));
    // The fill is 1 minus the time left, so 0.25 left gives 0.75. At -0.01 the fill stops at 1 and
    // the timer stays up, since nothing but exactly 0 ends it.
    const struct {
        float left, fill;
    } cases[] = {{1, 0}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.001f, 0.999f}, {-0.01f, 1}};
    for (const auto& c : cases) {
        magnetLeft.RuntimeValue = c.left;
        RunFrames(1);
        SCOPED_TRACE(c.left);
        EXPECT_TRUE(Shown());
        EXPECT_NEAR(timer->fill(), c.fill, 1e-5f);
        EXPECT_NEAR(timer->fillTimer->rect.w, timer->fillArea.w * c.fill, 1e-3f);
        // The used part sits at the bar's right end.
        EXPECT_NEAR(timer->fillTimer->rect.x + timer->fillTimer->rect.w,
                    timer->fillArea.x + timer->fillArea.w, 1e-3f);
    }
    EXPECT_EQ(timeOuts, 0);
    magnetLeft.RuntimeValue = 0;
    // Three frames at 0 must still raise the event just once.
    RunFrames(3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(timeOuts, 1);
}

TEST_F(PowerUpTimerUiTest, LaterPowerUpReplacesTheEarlierOnScreen) {
    magnetLeft.RuntimeValue = 0.5f;
    ui->SpawnMagnetPowerUp();
    shieldLeft.RuntimeValue = 1;
    ui->SpawnShieldPowerUp();
    RunFrames(1);
    EXPECT_EQ(ui->powerUpUI->iconImage->text, "Shield");
    // The display follows the shield's variable by now, so the magnet reaching 0 neither hides it
    // nor raises the event.
    magnetLeft.RuntimeValue = 0;  // the earlier one ends: not what is shown any more
    RunFrames(2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(timeOuts, 0);
    shieldLeft.RuntimeValue = 0;
    RunFrames(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(timeOuts, 1);
}

TEST_F(PowerUpTimerUiTest, ShowsAPowerUpAlreadyRunningWhenItComesToLife) {
    // With the parent hidden, the new display does not start yet, which leaves time to fill its
    // event table and set the shield's time.
    hud->SetActive(false);
    auto* late = BuildPowerUpTimerDisplay(*scene, hud->transform(), lookUp);
    late->pickUpTypeToEventTable.Set(&magnetKind, PickUpInfo{&magnetLeft});
    late->pickUpTypeToEventTable.Set(&shieldKind, PickUpInfo{&shieldLeft});
    shieldLeft.RuntimeValue = 0.6f;
    // No Spawn call is made: on coming to life the display finds the shield by its nonzero time.
    hud->SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(late->powerUpUI->gameObject()->activeInHierarchy());
    EXPECT_EQ(late->powerUpUI->iconImage->text, "Shield");
}

TEST_F(PowerUpTimerUiTest, KindWithoutALookIsReportedAndNotShown) {
    RunFrames(1);
    FloatVariable flyingLeft{1.0f};
    // Flying now has a time variable but still no row in the lookup table, so there is nothing to
    // draw it with.
    ui->pickUpTypeToEventTable.Set(&flyingKind, PickUpInfo{&flyingLeft});
    ui->flying = &flyingKind;
    ui->SpawnFlyingPowerUp();
    RunFrames(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Count("flying"), 1);
}

// The real power-up drives the display: it must read full in the frame it starts and exactly 0
// when its time is up, or the display would hide too early or never.
TEST_F(PowerUpTimerUiTest, FollowsAPowerUpFromPickUpToItsEnd) {
    auto* runner = MakeObject("runner", {0, 0, 0});
    auto* magnet = runner->AddComponent<PetTokenMagnetPowerUp>();
    FloatVariable range{0.5f};
    magnet->basePowerUpDuration = 2;
    magnet->_usagePercent = &magnetLeft;
    magnet->_pickUpRange = &range;
    magnet->Setup();
    RunFrames(1);
    ui->SpawnMagnetPowerUp();  // answers the pick-up before the power-up starts
    // No frame may run between the call above and this one. The time left is still 0 until
    // Activate sets it to 1, and a frame would take that as the end.
    magnet->Activate();
    RunFrames(1);
    EXPECT_TRUE(Shown());
    // Twenty steps of 0.05 s are 1 s of the 2 s run. The magnet is also enabled, so the frames add
    // a little, which the tolerance of 0.05 allows for.
    for (int i = 0; i < 20; ++i) magnet->Step(0.05f);
    RunFrames(1);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(ui->powerUpUI->fill(), 0.5f, 0.05f);
    // About 1 s is left, or some 20 steps. The limit of 25 keeps a timer that does not end from
    // looping on.
    for (int i = 0; i < 25 && magnet->IsActive; ++i) magnet->Step(0.05f);
    ASSERT_FALSE(magnet->IsActive);
    RunFrames(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(timeOuts, 1);
}

// Tokens in the sky are copies of a template, and a collector needs the layer, collider and kind
// to find them and raise the right event.
TEST_F(PowerUpTimerUiTest, SkyTokenCopiesKeepTheirKindAndTrigger) {
    PickUpType token{"token"};
    auto* templates = MakeObject("templates", {0, 0, 0});
    // The parent is inactive, which keeps the template out of play. The copy must not end up under
    // it, or SetActive could not make it active in the hierarchy.
    templates->SetActive(false);
    auto* original = templates->CreateChild("SkyToken");
    original->layer = kPickUpLayer;
    original->AddComponent<engine::PrimitiveRenderer>(engine::Shape::Cylinder, engine::Color{1, 0.85f, 0.2f});
    original->AddComponent<engine::SphereCollider>()->setIsTrigger(true);
    original->AddComponent<SkyToken>()->pickUpType = &token;
    engine::GameObject* copy = engine::Instantiate(original);
    copy->SetActive(true);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->layer, kPickUpLayer);
    ASSERT_NE(copy->GetComponent<PickableObject>(), nullptr);
    // The same address, not an equal name, because the event tables are keyed by pointers to the
    // kinds.
    EXPECT_EQ(copy->GetComponent<PickableObject>()->pickUpType, &token);
    ASSERT_NE(copy->GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_TRUE(copy->GetComponent<engine::SphereCollider>()->isTrigger());
    EXPECT_NE(copy->GetComponent<engine::PrimitiveRenderer>(), nullptr);
}

}  // namespace
