// Transitions: each kind's forward and backward play, the move transition's own back-curve
// constant, and a view's closing waiting for its slowest closing transition.
#include "ui/ui_transition.h"

#include "ui/ui_transition_manager.h"
#include "ui/ui_view.h"
#include "ui_fixture.h"

using namespace Trevik::UI;

namespace {

class UiTransitionTest : public UiTest {
protected:
    // Makes an object with a plain element on it, under the given parent if there is one. Names
    // may repeat, as the tests find their elements through the returned pointer.
    engine::UiElement* Element(const std::string& name, engine::Transform* parent = nullptr) {
        auto* obj = scene->CreateObject(name);
        if (parent) obj->transform()->SetParent(parent, false);
        return obj->AddComponent<engine::UiElement>();
    }
};

}  // namespace

TEST_F(UiTransitionTest, TheMoveTransitionGivesItsOwnConstantToTheBackCurves) {
    // Out-back with constant 1 is exactly 1.0 at half time; the curve's usual 1.70158 overshoots.
    struct Case {
        float overShoot;
        float xAtHalfTime;
    };
    // At half time the out-back curve gives 1 - (s + 1) / 8 + s / 4, which is 0.875 + s / 8. With
    // s = 1 that is 1.0, or 100 on this path; with s = 1.70158 it is 1.0877, or 108.77.
    for (const Case& c : {Case{1.0f, 100.0f}, Case{1.70158f, 108.77f}}) {
        auto* e = Element("Moved");
        auto* move = e->gameObject()->AddComponent<UITransition_Move>();
        move->target = e;
        move->startPos = {0, 0};
        move->endPos = {100, 0};
        move->duration = 1;
        move->easeType = engine::Ease::OutBack;
        move->overShoot = c.overShoot;
        move->Transition(true);
        // Transition puts the element at its start position at once, before any frame has run.
        EXPECT_EQ(e->rect.x, 0);
        RunSeconds(0.5);
        EXPECT_NEAR(e->rect.x, c.xAtHalfTime, 0.05f) << c.overShoot;
        engine::Destroy(e->gameObject());
    }
}

TEST_F(UiTransitionTest, EachKindSetsItsStartThenTweensForwardOrBack) {
    auto* e = Element("E");
    auto* alpha = e->gameObject()->AddComponent<UITransition_Alpha>();
    alpha->canvasGroup = e;
    alpha->startAlpha = 0;
    alpha->endAlpha = 1;
    auto* scale = e->gameObject()->AddComponent<UITransition_Scale>();
    scale->target = e;
    scale->startScale = {0, 0};
    scale->endScale = {1, 1};
    auto* color = e->gameObject()->AddComponent<UITransition_Color>();
    color->image = e;
    color->startPos = {1, 0, 0, 1};
    color->endPos = {0, 0, 1, 1};
    // The three kinds share one element without getting in each other's way, as each writes a
    // different field: alpha, scale or color.
    for (UITransitionBase* t : std::initializer_list<UITransitionBase*>{alpha, scale, color}) {
        t->duration = 0.5f;
        t->Transition(true);
    }
    EXPECT_EQ(e->alpha, 0);
    EXPECT_EQ(e->scale.x, 0);
    EXPECT_EQ(e->color.r, 1);
    // Slightly longer than the 0.5 s duration, so each tween has reached its end value exactly.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(e->alpha, 1);
    EXPECT_FLOAT_EQ(e->scale.x, 1);
    EXPECT_FLOAT_EQ(e->color.b, 1);
    for (UITransitionBase* t : std::initializer_list<UITransitionBase*>{alpha, scale, color})
        t->Transition(false);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(e->alpha, 0);
    EXPECT_FLOAT_EQ(e->scale.x, 0);
    EXPECT_FLOAT_EQ(e->color.r, 1);

    // dontReset: a fade goes on from where the element is.
    alpha->dontReset = true;
    e->alpha = 0.5f;
    alpha->Transition(true);
    // Without dontReset the call would have put alpha back to its startAlpha of 0 straight away,
    // as the first forward play did.
    EXPECT_EQ(e->alpha, 0.5f);
}

TEST_F(UiTransitionTest, TransitionsRunOnRealTimeUnlessTold) {
    engine::Time::setTimeScale(0);
    // With the time scale at 0, game time stands still while frames go on. The fade on real time
    // is through its 0.2 s within the 0.3 s run and reaches 1; the one on game time stays at its
    // start of 0.
    for (const bool unscaled : {true, false}) {
        auto* e = Element("E");
        auto* alpha = e->gameObject()->AddComponent<UITransition_Alpha>();
        alpha->canvasGroup = e;
        alpha->duration = 0.2f;
        alpha->unscaledUpdate = unscaled;
        alpha->Transition(true);
        RunSeconds(0.3);
        EXPECT_EQ(e->alpha, unscaled ? 1.0f : 0.0f) << unscaled;
    }
    engine::Time::setTimeScale(1);
}

TEST_F(UiTransitionTest, AClosingViewWaitsForItsSlowestClosingTransition) {
    // Three closing fades of 0.2, 0.5 and 0.3 s and one opening one that is left alone.
    auto* root = Element("View");
    std::vector<engine::UiElement*> parts;
    for (float seconds : {0.2f, 0.5f, 0.3f, 2.0f}) {
        auto* part = Element("Part", root->transform());
        auto* fade = part->gameObject()->AddComponent<UITransition_Alpha>();
        fade->canvasGroup = part;
        fade->startAlpha = 1;
        fade->endAlpha = 0;
        fade->duration = seconds;
        // Marks the fades of 0.2, 0.5 and 0.3 s as closing ones. The 2 s fade belongs to opening;
        // if closing waited for it, the view would still be there at the last checks.
        fade->outTransition = seconds < 1;
        parts.push_back(part);
    }
    auto* view = root->gameObject()->AddComponent<UIScreen>();
    view->transitionManager = root->gameObject()->AddComponent<UITransitionManager>();
    // The manager already lists the four fades when it has just been added, so the parts have to
    // be built before it.
    ASSERT_EQ(view->transitionManager->transitions.size(), 4u);
    int closedAtFrame = -1;
    view->ClosingViewDone.push_back(
        [&closedAtFrame](UIView&) { closedAtFrame = static_cast<int>(engine::Time::frameCount()); });
    view->StartOpenView();
    RunFrames(1);
    // One frame is enough although the opening fade lasts 2 s: opening does not wait for its
    // transitions as closing does.
    ASSERT_TRUE(view->IsOpen());
    const int start = static_cast<int>(engine::Time::frameCount());
    view->StartCloseView();
    RunSeconds(0.45);
    EXPECT_EQ(closedAtFrame, -1);
    // After 27 frames the 0.2 s fade has ended, yet the view stays for the 0.5 s one.
    EXPECT_EQ(parts[0]->alpha, 0);
    // Brings the total to 39 frames, past the 32 or so that closing should take.
    RunSeconds(0.2);
    ASSERT_GT(closedAtFrame, 0);
    // One frame before the transitions start, 0.5 s of them, and the frame that sees them done.
    EXPECT_NEAR(closedAtFrame - start, 1 + 30 + 1, 1);
    EXPECT_FALSE(view->IsOpen());
}

// Even with nothing to wait for, the manager's close transition uses up one frame, and the view
// finishes closing in the next.
TEST_F(UiTransitionTest, AViewWithNoClosingTransitionsClosesInTwoFrames) {
    auto* root = Element("View");
    auto* view = root->gameObject()->AddComponent<UIScreen>();
    view->transitionManager = root->gameObject()->AddComponent<UITransitionManager>();
    view->StartOpenView();
    RunFrames(1);
    view->StartCloseView();
    RunFrames(1);
    EXPECT_TRUE(view->IsTransitioning()) << "the close transition takes its frame";
    RunFrames(1);
    EXPECT_FALSE(view->IsOpen());
    EXPECT_FALSE(view->IsTransitioning());
}

TEST_F(UiTransitionTest, TheCloseTransitionShowsTheArrowOfTheSharedDirection) {
    BoolVariable leftward(true);
    auto* root = Element("View");
    auto* direction = root->gameObject()->AddComponent<ScreenTranitionDirection>();
    direction->option = &leftward;
    direction->leftToRight = scene->CreateObject("LeftToRight");
    direction->rightToLeft = scene->CreateObject("RightToLeft");
    auto* manager = root->gameObject()->AddComponent<UITransitionManager>();
    // The close transition is a task and needs a component's task list to run on. This empty
    // component lends its own, so no view is needed.
    struct Host : engine::Component {};
    auto* host = root->gameObject()->AddComponent<Host>();
    host->tasks().Start(manager->StartCloseTransition());
    // A true option shows leftToRight and hides rightToLeft. No frame has run, so the arrows are
    // switched in the task's first stretch, as soon as it starts.
    EXPECT_TRUE(direction->leftToRight->activeSelf());
    EXPECT_FALSE(direction->rightToLeft->activeSelf());
}
