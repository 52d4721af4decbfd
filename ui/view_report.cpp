/*
 * Walks the live views of each manager and collects a JSON array with one entry per view. The
 * view's kind supplies the element names to look up, so labels outside that list do not appear.
 */
#include "ui/view_report.h"

#include "ui/ui_label.h"
#include "ui/ui_manager.h"
#include "ui/view_types.h"

namespace Trevik::UI {

engine::Json OpenViewsReport() {
    engine::Json views = engine::Json::array();
    for (const UIManager* manager : UIManager::All()) {
        for (UIView* view : manager->LiveViews()) {
            engine::Json entry;
            entry["name"] = view->viewName();
            engine::Json labels = engine::Json::object();
            // A view whose name matches no registered kind is still reported, with an empty labels
            // object.
            if (const ViewType* type = ViewTypes::Find(view->viewName())) {
                for (const std::string& field : type->elements) {
                    const UILabel* label = view->Label(field);
                    if (!label) continue;
                    engine::Json l;
                    l["text"] = label->text();
                    if (label->localized()) {
                        l["key"] = label->key();
                        l["arguments"] = label->arguments();
                    }
                    labels[field] = l;
                }
            }
            entry["labels"] = labels;
            views.push_back(entry);
        }
    }
    return views;
}

}  // namespace Trevik::UI
