#include "run_objects/pick_ups/token_pop.h"

namespace {
// The renderers on `object` and below it, into the pop's own list (held in object memory).
template <class List>
void CollectLooks(const engine::GameObject& object, List& looks) {
    for (const auto& c : object.components())
        if (auto* look = dynamic_cast<engine::PrimitiveRenderer*>(c.get()); look && !c->destroyed())
            looks.push_back(look);
    for (auto* child : object.transform()->children()) CollectLooks(*child->gameObject(), looks);
}
}  // namespace

void TokenPop::Pop(engine::Transform* follow) {
    if (popping_) return;
    popping_ = true;
    follow_ = engine::Ref<engine::GameObject>(follow ? follow->gameObject() : nullptr);
    placedScale_ = transform()->localScale();
    // The token's look is the renderers on its object and below it (a spinning coin sits on a
    // node of its own); they live as long as it does.
    looks_.clear();
    placedColors_.clear();
    CollectLooks(*gameObject(), looks_);
    for (const engine::PrimitiveRenderer* look : looks_) placedColors_.push_back(look->color);
    Apply(0);
    tween_ = engine::Tweens::Float(0, 1, duration, [this](float f) { Apply(f); })
                 .SetEase(engine::Ease::OutQuad)
                 .SetLink(engine::Ref<engine::Component>(this))
                 .OnComplete([this] { Finish(); });
}

void TokenPop::Update() {
    if (!popping_) return;
    if (engine::GameObject* f = follow_.get())
        transform()->setPosition(f->transform()->position() + engine::Vec3(0, rise * progress_, 0));
}

void TokenPop::OnDestroy() {
    tween_.Kill();
}

void TokenPop::Apply(float progress) {
    progress_ = progress;
    transform()->setLocalScale(placedScale_ * (1 + (grow - 1) * progress));
    for (size_t i = 0; i < looks_.size(); ++i) {
        engine::Color c = placedColors_[i];
        c.a *= 1 - progress;
        looks_[i]->color = c;
    }
    Update();
}

void TokenPop::Finish() {
    popping_ = false;
    progress_ = 0;
    transform()->setLocalScale(placedScale_);
    for (size_t i = 0; i < looks_.size(); ++i) looks_[i]->color = placedColors_[i];
    gameObject()->SetActive(false);
}
