/*
 * Runs a view's life from opening to closing and tells its listeners and the global state
 * observers about it. StartOpenView and StartCloseView do the immediate work, then start a task
 * that finishes on a later frame, sets the state flags and calls the listeners. UIPopup adds
 * sounds, close buttons and a blocker behind the popup. Click and back handlers hold a Ref to the
 * view and do nothing once it is gone.
 */
#include "ui/ui_view.h"

#include <deque>
#include <utility>

#include "audio/game_sounds.h"
#include "platform/tween.h"
#include "ui/ui_label.h"
#include "ui/ui_transition_manager.h"
#include "ui/view_builder.h"
#include "ui/view_template.h"

namespace Trevik::UI {
namespace {

// Ids count up from 1 and are not given out again after a removal, so an old id cannot remove a
// later observer.
struct Observers {
    int next = 1;
    std::vector<std::pair<int, UIView::StateObserver>> list;
};
Observers& StateObservers() {
    static Observers o;
    return o;
}

// Searches depth first, the object itself before its children. Where a name occurs twice, the
// first in that order wins.
engine::GameObject* FindByName(engine::GameObject* obj, const std::string& name) {
    if (obj->name() == name) return obj;
    for (engine::Transform* child : obj->transform()->children())
        if (auto* found = FindByName(child->gameObject(), name)) return found;
    return nullptr;
}

engine::UiElement* FindControl(engine::GameObject* obj, const std::string& id) {
    if (auto* e = obj->GetComponent<engine::UiElement>(); e && e->controlId == id) return e;
    for (engine::Transform* child : obj->transform()->children())
        if (auto* found = FindControl(child->gameObject(), id)) return found;
    return nullptr;
}

void InvokeAll(const std::vector<UIView::ViewCallback>& live, UIView& view) {
    // Called on a copy: a callback may subscribe others or destroy the listener. The copies live
    // in lists kept from call to call (one per nesting depth, in a deque so that a deeper call
    // adding one never moves an outer call's list), so that opening or closing a view reuses
    // their storage instead of allocating.
    static std::deque<std::vector<UIView::ViewCallback>> copies;
    static size_t depth = 0;
    // The outermost call finds depth 0 and uses copies[0]; a call made from inside one of its
    // callbacks finds depth 1 and uses copies[1], leaving the list being walked untouched.
    if (copies.size() <= depth) copies.resize(depth + 1);
    std::vector<UIView::ViewCallback>& callbacks = copies[depth];
    callbacks.assign(live.begin(), live.end());
    ++depth;
    for (auto& cb : callbacks)
        if (cb) cb(view);
    --depth;
    // Dropped at once: the callbacks' captures must not outlive the call.
    copies[depth].clear();
}

void PlayClip(const std::string& clip) {
    GameSounds::Play(clip);
}

}  // namespace

const std::string& UIView::viewName() const {
    static const std::string unnamed = "UIView";
    return viewTemplate ? viewTemplate->view : unnamed;
}

// Only the first object of that name is looked at: if it has no UiElement the result is null, even
// if a later namesake has one.
engine::UiElement* UIView::Element(const std::string& name) const {
    auto* obj = FindByName(gameObject(), name);
    return obj ? obj->GetComponent<engine::UiElement>() : nullptr;
}

UILabel* UIView::Label(const std::string& name) const {
    auto* obj = FindByName(gameObject(), name);
    return obj ? obj->GetComponent<UILabel>() : nullptr;
}

engine::UiElement* UIView::Control(const std::string& id) const {
    return FindControl(gameObject(), id);
}

// Replaces the control's earlier press action; an unknown id is ignored without a message.
void UIView::BindControl(const std::string& id, std::function<void()> onPress) {
    if (auto* control = Control(id)) control->onClick = std::move(onPress);
}

void UIView::StartOpenView() {
    if (!CanOpenView()) return;
    RegisterBackHandler();
    opening_ = true;
    // Observers hear "open" as the opening starts, at least a frame before OpeningViewDone is
    // called.
    Notify(*this, "open");
    tasks().Start(OpeningView());
}

engine::Task UIView::OpeningView() {
    // This waits a single frame and not for the opening transitions, which the transition manager
    // starts by itself when it wakes.
    co_await engine::NextFrame();
    opening_ = false;
    isOpen_ = true;
    InvokeAll(OpeningViewDone, *this);
    // A close asked for during opening starts only after the listeners have run, so a UIManager
    // has already made the screen active or moved its popup queue on. The flag is cleared first so
    // that the request counts once.
    if (closeWhenOpen_) {
        closeWhenOpen_ = false;
        StartCloseView();
    }
}

void UIView::CloseSoon() {
    if (opening_) {
        closeWhenOpen_ = true;
    } else {
        StartCloseView();
    }
}

void UIView::StartCloseView() {
    if (!CanCloseView()) return;
    UnregisterBackHandler();
    PreClosingChecks();
    ClosePopupSoundEffect();
    closing_ = true;
    Notify(*this, "close");
    tasks().Start(ClosingView());
}

engine::Task UIView::ClosingView() {
    co_await engine::NextFrame();
    // With a transition manager, closing takes at least two frames, as StartCloseTransition waits
    // for one of its own even when it has nothing to play.
    if (transitionManager) co_await transitionManager->StartCloseTransition();
    closing_ = false;
    isOpen_ = false;
    ClosingCompleted();
    // Comes last, with the flags already settled, because a UIManager's listener destroys the
    // view's object.
    InvokeAll(ClosingViewDone, *this);
}

void UIView::OnDestroy() {
    // A view destroyed without having been closed still has its back handler registered.
    UnregisterBackHandler();
    // Tweens started on this view's elements stop with it (its tasks stop with the component).
    std::vector<engine::UiElement*> elements;
    gameObject()->GetComponentsInChildren(elements);
    // Transitions that animate an element name it as their tween's target, which is how this finds
    // them.
    for (engine::UiElement* e : elements) engine::Tweens::Kill(e);
    engine::Tweens::Kill(this);
}

void UIView::RegisterBackHandler() {
    if (!OnBackButtonHit) {
        // Made once and kept, so that UnregisterBackHandler passes the same pointer that was
        // registered.
        OnBackButtonHit = std::make_shared<std::function<void()>>([self = engine::Ref<UIView>(this)] {
            if (self) self->OnBackButton();
        });
    }
    StaticAndroidBackManager::AddBackButtonCallBack(OnBackButtonHit);
}

void UIView::UnregisterBackHandler() {
    if (OnBackButtonHit) StaticAndroidBackManager::RemoveBackButtonCallBack(OnBackButtonHit);
}

int UIView::AddStateObserver(StateObserver observer) {
    auto& o = StateObservers();
    o.list.emplace_back(o.next, std::move(observer));
    return o.next++;
}

void UIView::RemoveStateObserver(int id) {
    auto& list = StateObservers().list;
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void UIView::Notify(const UIView& view, const char* state) {
    // Works on a copy, so an observer may add or remove observers. One removed during the round is
    // still called in it.
    const auto observers = StateObservers().list;
    for (const auto& [id, observer] : observers)
        if (observer) observer(view, state);
}

// The opening sound belongs to waking, not to StartOpenView. closeButton has to be set by then;
// later buttons go through AddAsCloseButton.
void UIPopup::Awake() {
    PlayClip(openSoundEffect);
    if (closeButton) AddAsCloseButton(closeButton);
}

void UIPopup::ClosePopupSoundEffect() {
    PlayClip(closeSoundEffect);
}

void UIPopup::AddAsCloseButton(engine::UiElement* button) {
    if (!button) return;
    // This takes the place of any action bound before, such as one from BindControl; the last one
    // set wins.
    button->onClick = [self = engine::Ref<UIPopup>(this)] {
        if (self) self->StartCloseView();
    };
}

void UIPopup::SetupModelBlocker(const ViewTemplate& blockerTemplate) {
    auto* own = GetComponent<engine::UiElement>();
    // One below the popup's own order: a popup at 220 gets its blocker at 219, in the gap that
    // kPopupStep leaves above the popup before.
    const int order = own ? own->sortOrder - 1 : 0;
    engine::GameObject* blocker =
        BuildElements(*gameObject()->scene(), blockerTemplate.root, transform(), order);
    modalBlocker = blocker->GetComponent<engine::UiElement>();
    // The blocker covers the screen whatever the popup's own rect: it sits at the screen's corner.
    if (own && modalBlocker) {
        const engine::UiRect r = own->screenRect();
        // The blocker is the popup's child, so its rect counts from the popup's corner. For a
        // popup at (100, 50) on screen, a blocker at (0, 0) moves to (-100, -50) and so lands on
        // the screen's corner.
        modalBlocker->rect.x -= r.x;
        modalBlocker->rect.y -= r.y;
    }
    if (modalBlocker)
        modalBlocker->onClick = [self = engine::Ref<UIPopup>(this)] {
            if (self) self->OnBlockerTapped();
        };
}

}  // namespace Trevik::UI
