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

void AddTransition(engine::GameObject& obj, engine::UiElement& element, const TransitionSpec& spec) {
    UITransitionBase* t = nullptr;
    switch (spec.kind) {
        case TransitionKind::Alpha: {
            auto* a = obj.AddComponent<UITransition_Alpha>();
            a->startAlpha = spec.from.x;
            a->endAlpha = spec.to.x;
            a->canvasGroup = &element;
            a->dontReset = spec.dontReset;
            t = a;
            break;
        }
        case TransitionKind::Color: {
            auto* c = obj.AddComponent<UITransition_Color>();
            c->startPos = {spec.from.x, spec.from.y, spec.from.z, spec.from.w};
            c->endPos = {spec.to.x, spec.to.y, spec.to.z, spec.to.w};
            c->image = &element;
            t = c;
            break;
        }
        case TransitionKind::Move: {
            auto* m = obj.AddComponent<UITransition_Move>();
            m->startPos = {spec.from.x, spec.from.y};
            m->endPos = {spec.to.x, spec.to.y};
            m->target = &element;
            m->dontReset = spec.dontReset;
            t = m;
            break;
        }
        case TransitionKind::Rotation: {
            auto* r = obj.AddComponent<UITransition_Rotation>();
            r->startRotation = {spec.from.x, spec.from.y, spec.from.z};
            r->endRotation = {spec.to.x, spec.to.y, spec.to.z};
            t = r;
            break;
        }
        case TransitionKind::Scale: {
            auto* s = obj.AddComponent<UITransition_Scale>();
            s->startScale = {spec.from.x, spec.from.y};
            s->endScale = {spec.to.x, spec.to.y};
            s->target = &element;
            t = s;
            break;
        }
    }
    t->outTransition = spec.outTransition;
    t->duration = spec.duration;
    t->delay = spec.delay;
    t->easeType = spec.easeType;
    t->overShoot = spec.overShoot;
    t->unscaledUpdate = spec.unscaledUpdate;
    t->transitionOnStart = spec.transitionOnStart;
}

}  // namespace

engine::GameObject* BuildElements(engine::Scene& scene, const ElementSpec& spec, engine::Transform* parent,
                                  int sortBase) {
    engine::LifecycleBatch batch;
    auto* obj = scene.CreateObject(spec.name);
    if (parent) obj->transform()->SetParent(parent, false);
    auto* e = obj->AddComponent<engine::UiElement>();
    e->rect = spec.rect;
    e->color = spec.color;
    e->cornerRadius = spec.corner;
    e->shape = spec.shape;
    e->fill = spec.fill;
    e->thickness = spec.thickness;
    e->scale = spec.scale;
    e->alpha = spec.alpha;
    e->text = spec.text;
    e->textSize = spec.textSize;
    e->textColor = spec.textColor;
    e->align = spec.align;
    e->controlId = spec.control;
    e->sortOrder = sortBase + spec.order;
    if (spec.label || !spec.text.empty()) obj->AddComponent<UILabel>()->SetOnlyFontText(spec.text);
    if (spec.icon >= 0)
        BuildIcon(scene, obj->transform(), spec.icon, {0, 0, spec.rect.w, spec.rect.h}, e->sortOrder);
    for (const TransitionSpec& t : spec.transitions) AddTransition(*obj, *e, t);
    for (const ElementSpec& child : spec.children) BuildElements(scene, child, obj->transform(), sortBase);
    if (!spec.active) obj->SetActive(false);
    return obj;
}

UIView* BuildView(engine::Scene& scene, const std::shared_ptr<const ViewTemplate>& tmpl,
                  engine::Transform* layer, int sortBase) {
    if (!tmpl) return nullptr;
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
    if (auto* popup = dynamic_cast<UIPopup*>(view)) {
        popup->openSoundEffect = tmpl->openSound;
        popup->closeSoundEffect = tmpl->closeSound;
        if (!tmpl->closeButton.empty()) popup->closeButton = view->Control(tmpl->closeButton);
    }
    return view;
}

}  // namespace Trevik::UI
