/*
 * Opens screens and popups from templates and follows each one through callbacks added to the
 * view's OpeningViewDone and ClosingViewDone lists. A screen request waits in pendingView while
 * the active screen closes; ScreenClosed then has it built, and it becomes activeView once it has
 * opened. A popup request joins uiQueue, whose front is the popup now opening, and PopupOpened
 * moves on to the next. The callbacks capture the manager itself, so it must still be alive when
 * they run.
 */
#include "ui/ui_manager.h"

#include <algorithm>

#include "foundation/logger.h"
#include "ui/view_builder.h"
#include "ui/view_types.h"

namespace Trevik::UI {
namespace {
// A local static is built on first use, so a manager can register however early it wakes.
std::vector<UIManager*>& Managers() {
    static std::vector<UIManager*> all;
    return all;
}
}  // namespace

const std::vector<UIManager*>& UIManager::All() {
    return Managers();
}

void UIManager::Awake() {
    Managers().push_back(this);
}

void UIManager::OnDestroy() {
    std::erase(Managers(), this);
}

bool UIManager::ShowUIView(ResourceAsset& reference) {
    std::shared_ptr<const ViewTemplate> tmpl = reference.Load<ViewTemplate>();
    if (!tmpl) {
        Logger::LogError("Cannot find matched UIView", gameObject());
        return false;
    }
    if (activeView && activeView->viewTemplate && activeView->viewTemplate->path == tmpl->path) return false;
    const ViewType* type = ViewTypes::Find(tmpl->view);
    // A template whose view has no registered type counts as Other and is refused below, like a
    // known type that is neither popup nor screen.
    const ViewKind kind = type ? type->kind : ViewKind::Other;
    if (kind == ViewKind::Popup) {
        EnQueueView(tmpl);
        return true;
    }
    if (kind != ViewKind::Screen) {
        Logger::LogError("Not supported UIView format", gameObject());
        return false;
    }
    // pendingView stays set from the request until the new screen has finished opening, so a
    // second screen is refused for that whole time. Popups have already returned above and are not
    // held back by it.
    if (pendingView) {
        Logger::LogWarning("Attemped opening screen too quick, pendingView " + pendingView->view +
                               " and requested one " + tmpl->view,
                           gameObject());
        return false;
    }
    pendingView = tmpl;
    if (!activeView) {
        OpenPendingScreen();
    } else if (activeView->IsOpen()) {
        activeView->ClosingViewDone.push_back([this](UIView& closed) { ScreenClosed(closed); });
        activeView->StartCloseView();
    } else {
        Logger::LogError(
            "This is a logically impossible case because pending view only can move to active when it "
            "finishes "
            "transition.",
            gameObject());
        OpenPendingScreen();
    }
    return true;
}

void UIManager::ScreenClosed(UIView& screen) {
    if (activeView.get() != &screen) {
        Logger::LogError("Cannot close the screen that is not active view", gameObject());
        return;
    }
    // The old screen leaves activeView and screens_ before the next one is built, so LiveViews
    // does not list it when onViewCreated runs for the new one. Its object is destroyed last.
    activeView.reset();
    std::erase_if(screens_, [&screen](const engine::Ref<UIView>& v) { return !v || v.get() == &screen; });
    OpenPendingScreen();
    engine::Destroy(screen.gameObject());
}

void UIManager::OpenPendingScreen() {
    const std::shared_ptr<const ViewTemplate> tmpl = pendingView;
    if (!tmpl) return;
    UIView* view = BuildView(*gameObject()->scene(), tmpl, screenLayer, screenOrder);
    if (!view) {
        // A failed build gives up the request; left set, it would make ShowUIView refuse every
        // later screen.
        pendingView.reset();
        return;
    }
    std::erase_if(screens_, [](const engine::Ref<UIView>& v) { return !v; });
    screens_.push_back(engine::Ref<UIView>(view));
    // Only here do the two fields change over: the screen counts as active once it has opened, not
    // when it is built.
    view->OpeningViewDone.push_back([this](UIView& opened) {
        activeView = engine::Ref<UIView>(&opened);
        pendingView.reset();
    });
    if (onViewCreated) onViewCreated(*view);
    view->StartOpenView();
}

void UIManager::EnQueueView(std::shared_ptr<const ViewTemplate> tmpl) {
    uiQueue.push_back(std::move(tmpl));
    // One popup opens at a time: the next waits until the one before has finished opening.
    if (uiQueue.size() == 1) OpenPopup(uiQueue.front());
}

void UIManager::OpenPopup(const std::shared_ptr<const ViewTemplate>& tmpl) {
    std::erase_if(popups_, [](const engine::Ref<UIView>& p) { return !p; });
    // Empty references are dropped first so that they do not raise the order. With the default
    // values and two popups left, the next one gets 200 + 10 * 2 = 220.
    const int order = overlayOrder + kPopupStep * static_cast<int>(popups_.size());
    UIView* view = BuildView(*gameObject()->scene(), tmpl, overlayLayer, order);
    // The cast gives null both for a failed build and for a view that is no popup. Either way the
    // entry leaves the queue and the next is tried, since no PopupOpened will come to move the
    // queue on.
    auto* popup = dynamic_cast<UIPopup*>(view);
    if (!popup) {
        if (view) engine::Destroy(view->gameObject());
        // tmpl may refer to this very element of the queue, so it must not be read after the
        // erase.
        uiQueue.erase(uiQueue.begin());
        if (!uiQueue.empty()) OpenPopup(uiQueue.front());
        return;
    }
    if (auto blocker = modelBlockerPath.Load<ViewTemplate>()) {
        popup->SetupModelBlocker(*blocker);
    } else {
        Logger::LogError("Cannot find modal blocker", gameObject());
    }
    popups_.push_back(engine::Ref<UIView>(popup));
    popup->OpeningViewDone.push_back([this](UIView& opened) { PopupOpened(opened); });
    popup->ClosingViewDone.push_back([this](UIView& closed) {
        std::erase_if(popups_, [&closed](const engine::Ref<UIView>& p) { return !p || p.get() == &closed; });
        engine::Destroy(closed.gameObject());
    });
    if (onViewCreated) onViewCreated(*popup);
    popup->StartOpenView();
}

void UIManager::PopupOpened(UIView&) {
    // The front entry stayed in the queue while its popup was opening, which is what kept
    // EnQueueView from opening another beside it.
    if (!uiQueue.empty()) uiQueue.erase(uiQueue.begin());
    if (!uiQueue.empty()) OpenPopup(uiQueue.front());
}

std::vector<UIView*> UIManager::OpenPopups() const {
    std::vector<UIView*> out;
    for (const auto& p : popups_)
        if (p) out.push_back(p.get());
    return out;
}

}  // namespace Trevik::UI

namespace Trevik::UI {

// A screen enters screens_ as soon as it is built, so one that is still opening is listed here
// although activeView does not point to it yet.
std::vector<UIView*> UIManager::LiveViews() const {
    std::vector<UIView*> out;
    for (const auto& v : screens_)
        if (v) out.push_back(v.get());
    for (const auto& p : popups_)
        if (p) out.push_back(p.get());
    return out;
}

}  // namespace Trevik::UI
