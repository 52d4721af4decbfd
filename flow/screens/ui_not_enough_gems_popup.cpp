/*
 * The control, the back key and a real-time timer all lead to CloseSoon; the dismissed event waits
 * for ClosingCompleted, when the popup has finished closing.
 */
#include "flow/screens/ui_not_enough_gems_popup.h"

#include "foundation/shared_assets.h"

void UINotEnoughGemsPopup::Awake() {
    UIPopup::Awake();
    if (!dismissed) dismissed = &SharedAssets::Event(SharedNames::NotEnoughGemsDismissed);
    BindControl("nogems-ok", [this] { CloseSoon(); });
    tasks().Start(CloseLater());
}

engine::Task UINotEnoughGemsPopup::CloseLater() {
    co_await engine::WaitRealSeconds(kSeconds);
    CloseSoon();
}

void UINotEnoughGemsPopup::ClosingCompleted() {
    if (dismissed) dismissed->Raise();
}
