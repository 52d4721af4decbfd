#pragma once
// Opens the views of one interface root from their templates. Popups stack on the overlay layer,
// each over the ones before; one screen at a time sits on the screen layer, and a new screen
// opens once the old one has closed.
//
// The manager destroys every view it opened once that view has closed.
#include <functional>
#include <memory>
#include <vector>

#include "foundation/resource_asset.h"
#include "platform/scene.h"
#include "ui/ui_view.h"
#include "ui/view_template.h"

namespace Trevik::UI {

class UIManager : public engine::Component {
public:
    /// Popup templates waiting to open (the front one is opening).
    std::vector<std::shared_ptr<const ViewTemplate>> uiQueue;
    engine::Ref<UIView> activeView;
    std::shared_ptr<const ViewTemplate> pendingView;
    engine::Transform* screenLayer = nullptr;
    engine::Transform* overlayLayer = nullptr;
    ResourceAsset modelBlockerPath{"ui/modal_blocker.json"};
    /// Draw orders: screens at screenOrder; popups from overlayOrder up, kPopupStep apart.
    int screenOrder = 100;
    int overlayOrder = 200;
    static constexpr int kPopupStep = 10;

    /// Told of every view the manager builds, before it opens (scenes put their own parts on
    /// views this way).
    std::function<void(UIView&)> onViewCreated;

    void Awake() override;
    void OnDestroy() override;
    /// Opens the referenced view; false (logged) when it cannot be loaded, is the active screen
    /// already, or comes while another screen is waiting to open.
    bool ShowUIView(ResourceAsset& reference);
    virtual std::vector<ResourceAsset*> GetAllUIScreens() { return {}; }

    /// The popups this manager has open or opening, bottom to top.
    std::vector<UIView*> OpenPopups() const;
    /// Every view it has built and not yet destroyed, bottom to top: screens, then popups.
    std::vector<UIView*> LiveViews() const;
    /// Every live manager, in the order they were created (the report lists their views).
    static const std::vector<UIManager*>& All();

private:
    void EnQueueView(std::shared_ptr<const ViewTemplate> tmpl);
    void OpenPopup(const std::shared_ptr<const ViewTemplate>& tmpl);
    void OpenPendingScreen();
    void PopupOpened(UIView& popup);
    void ScreenClosed(UIView& screen);
    std::vector<engine::Ref<UIView>> popups_;
    std::vector<engine::Ref<UIView>> screens_;
};

}  // namespace Trevik::UI
