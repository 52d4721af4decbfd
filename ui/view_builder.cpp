/*
 * Builds live scene objects from a parsed template. Each layout element becomes one object with
 * its components, and its children are then built the same way beneath it. For a whole view the
 * kind is looked up first, the tree is built next, and the view component goes on the finished
 * root before the template's settings are copied to it. A bare element tree can be built without
 * any view kind.
 */
#include "ui/view_builder.h"

#include "foundation/logger.h"
#include "ui/ui_icons.h"
#include "ui/ui_label.h"
#include "ui/ui_transition.h"
#include "ui/ui_transition_manager.h"
#include "ui/ui_view.h"
#include "ui/view_types.h"

namespace Trevik::UI {
namespace {

// Each kind takes just the parts of `from` and `to` that it uses: alpha reads x, move and scale
// read x and y, rotation adds z, and colour takes all four. The settings common to all kinds are
// copied once, after the switch.
void AddTransition(engine::GameObject& obj, engine::UiElement& element, const TransitionLayout& layout) {
    UITransitionBase* t = nullptr;
    switch (layout.kind) {
        case TransitionKind::Alpha: {
            auto* a = obj.AddComponent<UITransition_Alpha>();
            a->startAlpha = layout.from.x;
            a->endAlpha = layout.to.x;
            a->canvasGroup = &element;
            a->dontReset = layout.dontReset;
            t = a;
            break;
        }
        case TransitionKind::Color: {
            auto* c = obj.AddComponent<UITransition_Color>();
            c->startPos = {layout.from.x, layout.from.y, layout.from.z, layout.from.w};
            c->endPos = {layout.to.x, layout.to.y, layout.to.z, layout.to.w};
            c->image = &element;
            t = c;
            break;
        }
        case TransitionKind::Move: {
            auto* m = obj.AddComponent<UITransition_Move>();
            m->startPos = {layout.from.x, layout.from.y};
            m->endPos = {layout.to.x, layout.to.y};
            m->target = &element;
            m->dontReset = layout.dontReset;
            t = m;
            break;
        }
        case TransitionKind::Rotation: {
            auto* r = obj.AddComponent<UITransition_Rotation>();
            r->startRotation = {layout.from.x, layout.from.y, layout.from.z};
            r->endRotation = {layout.to.x, layout.to.y, layout.to.z};
            t = r;
            break;
        }
        case TransitionKind::Scale: {
            auto* s = obj.AddComponent<UITransition_Scale>();
            s->startScale = {layout.from.x, layout.from.y};
            s->endScale = {layout.to.x, layout.to.y};
            s->target = &element;
            t = s;
            break;
        }
    }
    // `t` is dereferenced unchecked, so a new TransitionKind needs a case above that sets it.
    t->outTransition = layout.outTransition;
    t->duration = layout.duration;
    t->delay = layout.delay;
    t->easeType = layout.easeType;
    t->overShoot = layout.overShoot;
    t->unscaledUpdate = layout.unscaledUpdate;
    t->transitionOnStart = layout.transitionOnStart;
}

}  // namespace

engine::GameObject* BuildElements(engine::Scene& scene, const ElementLayout& layout,
                                  engine::Transform* parent, int sortBase) {
    engine::LifecycleBatch batch;
    auto* obj = scene.CreateObject(layout.name);
    if (parent) obj->transform()->SetParent(parent, false);
    auto* e = obj->AddComponent<engine::UiElement>();
    e->rect = layout.rect;
    e->color = layout.color;
    e->cornerRadius = layout.corner;
    e->shape = layout.shape;
    e->fill = layout.fill;
    e->thickness = layout.thickness;
    e->scale = layout.scale;
    e->alpha = layout.alpha;
    e->text = layout.text;
    e->textSize = layout.textSize;
    e->textColor = layout.textColor;
    e->align = layout.align;
    e->controlId = layout.control;
    // Children receive the same sortBase, without their parent's order added. With a base of 100,
    // a child of order 2 under a parent of order 3 gets 102, below the parent's 103.
    e->sortOrder = sortBase + layout.order;
    if (layout.label || !layout.text.empty()) obj->AddComponent<UILabel>()->SetOnlyFontText(layout.text);
    // Icon 0 is a real icon; only negative values mean none.
    if (layout.icon >= 0)
        BuildIcon(scene, obj->transform(), layout.icon, {0, 0, layout.rect.w, layout.rect.h}, e->sortOrder);
    for (const TransitionLayout& t : layout.transitions) AddTransition(*obj, *e, t);
    for (const ElementLayout& child : layout.children)
        BuildElements(scene, child, obj->transform(), sortBase);
    if (!layout.active) obj->SetActive(false);
    return obj;
}

UIView* BuildView(engine::Scene& scene, const std::shared_ptr<const ViewTemplate>& tmpl,
                  engine::Transform* layer, int sortBase) {
    if (!tmpl) return nullptr;
    // The lookup comes before anything is created, so an unknown kind leaves no stray objects in
    // the scene.
    const ViewType* type = ViewTypes::Find(tmpl->view);
    if (!type || !type->create) {
        Logger::LogError("Unknown view kind '" + tmpl->view + "' in " + tmpl->path);
        return nullptr;
    }
    engine::LifecycleBatch batch;
    engine::GameObject* root = BuildElements(scene, tmpl->root, layer, sortBase);
    UIView* view = type->create(*root);
    view->viewTemplate = tmpl;
    if (tmpl->HasTransitions()) view->transitionManager = root->AddComponent<UITransitionManager>();
    // The cast tests the component itself, not the kind's ViewKind, so subclasses of UIPopup
    // qualify too. The close button is found by its control id, which needs the elements to be
    // built already.
    if (auto* popup = dynamic_cast<UIPopup*>(view)) {
        popup->openSoundEffect = tmpl->openSound;
        popup->closeSoundEffect = tmpl->closeSound;
        if (!tmpl->closeButton.empty()) popup->closeButton = view->Control(tmpl->closeButton);
    }
    return view;
}

}  // namespace Trevik::UI
