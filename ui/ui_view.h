#pragma once
// Views: every screen and popup of the interface. A view is built from a template (content/ui/),
// opened (one frame, then it is open), closed (one frame, then its close transitions) and then
// destroyed by the manager that opened it. While open it holds the back key: the most recently
// opened view answers it.
//
// Mended fault: a view that is destroyed without being closed (a scene unloading under it) takes
// its back handler with it, and its tweens and tasks stop with it, so the back key never reaches
// a view that is gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/static_android_back_manager.h"
#include "platform/scene.h"
#include "platform/tasks.h"
#include "platform/ui.h"

namespace Trevik::UI {

class UITransitionManager;
class UILabel;
struct ViewTemplate;

class UIView : public engine::Component {
public:
    using ViewCallback = std::function<void(UIView&)>;

    UITransitionManager* transitionManager = nullptr;
    /// Told when the view has finished opening / closing (several may listen).
    std::vector<ViewCallback> OpeningViewDone;
    std::vector<ViewCallback> ClosingViewDone;
    /// The handler registered with the back-key stack while the view is open.
    StaticAndroidBackManager::Callback OnBackButtonHit;

    bool IsOpen() const { return isOpen_; }
    /// Opening or closing steps are running.
    bool IsTransitioning() const { return opening_ || closing_; }

    void StartOpenView();
    void StartCloseView();
    /// Closes now, or as soon as the opening steps are over (an answer given in the view's first
    /// frame must not leave it on screen).
    void CloseSoon();

    virtual bool CanOpenView() const { return !isOpen_ && !IsTransitioning(); }
    virtual bool CanCloseView() const { return isOpen_ && !IsTransitioning(); }
    virtual void ClosePopupSoundEffect() {}
    /// Just before the closing steps.
    virtual void PreClosingChecks() {}
    /// After the closing steps, before ClosingViewDone.
    virtual void ClosingCompleted() {}
    /// The back key while this view is the top one; subclasses close themselves or navigate.
    virtual void OnBackButton() {}

    void OnDestroy() override;

    /// The template the view was built from (its name is the view's name in traces and reports).
    std::shared_ptr<const ViewTemplate> viewTemplate;
    const std::string& viewName() const;
    /// An element of this view by its name in the template; nullptr when there is none.
    engine::UiElement* Element(const std::string& name) const;
    /// The label of that element (every element with text or a text field has one).
    UILabel* Label(const std::string& name) const;
    /// The control with this id in this view; nullptr when there is none.
    engine::UiElement* Control(const std::string& id) const;
    /// Sets what pressing that control does (nothing when the view has no such control).
    void BindControl(const std::string& id, std::function<void()> onPress);

    /// Told whenever any view starts opening ("open") or closing ("close"): the trace uses it.
    using StateObserver = std::function<void(const UIView& view, const char* state)>;
    static int AddStateObserver(StateObserver observer);
    static void RemoveStateObserver(int id);

protected:
    /// Wait one frame, then open.
    virtual engine::Task OpeningView();
    /// Wait one frame, then the close transitions; then closed.
    virtual engine::Task ClosingView();

private:
    void RegisterBackHandler();
    void UnregisterBackHandler();
    static void Notify(const UIView& view, const char* state);
    bool isOpen_ = false;
    bool closeWhenOpen_ = false;
    bool opening_ = false;
    bool closing_ = false;
};

/// A view on the overlay layer, over the screen and over earlier popups, with a modal blocker
/// under its panel that catches the taps outside it.
class UIPopup : public UIView {
public:
    /// Clip names; empty for none.
    std::string openSoundEffect;
    std::string closeSoundEffect;
    engine::UiElement* closeButton = nullptr;
    /// The blocker created under the popup's panel (nullptr when its template was missing).
    engine::UiElement* modalBlocker = nullptr;

    void Awake() override;
    void ClosePopupSoundEffect() override;

    /// Pressing the button closes the popup.
    virtual void AddAsCloseButton(engine::UiElement* button);
    /// Builds the blocker from its template as the popup's first child, under everything else of
    /// the popup, and lets a tap on it through OnBlockerTapped.
    virtual void SetupModelBlocker(const ViewTemplate& blockerTemplate);
    /// A tap outside the popup's panel: closes it. Popups that the run cannot go on without
    /// (revive, pause, game over) answer differently.
    virtual void OnBlockerTapped() { StartCloseView(); }
};

/// A full screen on the screen layer; one at a time.
class UIScreen : public UIView {};

}  // namespace Trevik::UI
