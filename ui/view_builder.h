#pragma once
// Turns a view template into interface elements: one object per element, named as in the
// template, with its label, icon and transitions; the view's component comes from its kind.
#include <memory>

#include "platform/scene.h"
#include "ui/view_template.h"

namespace Trevik::UI {

class UIView;

/// The element tree of `layout` under `parent` (the scene's root when null). Every element draws at
/// `sortBase` plus its order. Returns the tree's root object.
engine::GameObject* BuildElements(engine::Scene& scene, const ElementLayout& layout,
                                  engine::Transform* parent, int sortBase);

/// A whole view from its template: the elements, a transition manager when any element has
/// transitions, and the view component of the template's kind. nullptr (logged) when the kind is
/// not known.
UIView* BuildView(engine::Scene& scene, const std::shared_ptr<const ViewTemplate>& tmpl,
                  engine::Transform* layer, int sortBase);

}  // namespace Trevik::UI
