/*
 * Keeps the process-wide list of view kinds that templates are checked against and views are
 * created from. Names are unique: registering one again replaces its entry in place.
 */
#include "ui/view_types.h"

#include <algorithm>

#include "ui/screen_flash.h"
#include "ui/tool_tip.h"
#include "ui/ui_view.h"

namespace Trevik::UI {
namespace {
std::vector<ViewType>& Types() {
    // Created on first use, so registration does not depend on static initialisation order.
    static std::vector<ViewType> types;
    return types;
}
}  // namespace

void ViewTypes::Register(ViewType type) {
    auto& types = Types();
    auto it =
        std::find_if(types.begin(), types.end(), [&](const ViewType& t) { return t.name == type.name; });
    if (it != types.end()) {
        *it = std::move(type);
    } else {
        types.push_back(std::move(type));
    }
}

// The pointer leads into the vector, so a later Register or Reset can invalidate it. Use it at
// once and do not store it.
const ViewType* ViewTypes::Find(const std::string& name) {
    for (const ViewType& t : Types())
        if (t.name == name) return &t;
    return nullptr;
}

void ViewTypes::RegisterFrameworkViews() {
    Register(Of<UIScreen>("UIScreen", ViewKind::Screen));
    Register(Of<UIPopup>("UIPopup", ViewKind::Popup, {"close"}));
    Register(Of<UIScreenFlash>("UIScreenFlash", ViewKind::Popup, {}, {"flashImage"}));
    Register(Of<UIToolTipPopup>("UIToolTipPopup", ViewKind::Popup, {}, {"popupGroup", "petMeterToolTip"}));
    Register(Of<UIView>("UIView", ViewKind::Other));
}

void ViewTypes::Reset() {
    Types().clear();
}

}  // namespace Trevik::UI
