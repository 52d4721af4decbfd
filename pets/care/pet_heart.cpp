/*
 * Builds a heart out of interface elements and moves it each frame straight towards the target's
 * present centre, destroying it on arrival or once the target is gone.
 */
#include "pets/care/pet_heart.h"

#include <algorithm>

#include "platform/time.h"

namespace {
constexpr engine::Color kHeartColor{0.95f, 0.25f, 0.45f};

// Two round lobes over a diamond point.
void AddShape(engine::GameObject* heart, float size, int sortOrder) {
    const auto piece = [&](engine::UiShape shape, engine::UiRect rect) {
        auto* e = heart->CreateChild("piece")->AddComponent<engine::UiElement>();
        e->shape = shape;
        e->rect = rect;
        e->color = kHeartColor;
        // A ring as thick as half its width has no hole left, so it shows as a filled disc.
        e->thickness = rect.w * 0.5f;
        e->sortOrder = sortOrder;
    };
    // At size 84 a lobe is 46.2 wide, so the two overlap by 8.4 in the middle.
    const float lobe = size * 0.55f;
    piece(engine::UiShape::Diamond, {size * 0.1f, size * 0.2f, size * 0.8f, size * 0.8f});
    piece(engine::UiShape::Ring, {0, 0, lobe, lobe});
    piece(engine::UiShape::Ring, {size - lobe, 0, lobe, lobe});
}
}  // namespace

void PetHeart::Update() {
    auto* element = GetComponent<engine::UiElement>();
    const engine::GameObject* goal = target.get();
    const auto* goalElement = goal ? goal->GetComponent<engine::UiElement>() : nullptr;
    if (!element || !goalElement) {
        // The screen it flew to has closed.
        engine::Destroy(gameObject());
        return;
    }
    const engine::Vec2 at = element->rect.center();
    const engine::Vec2 to = goalElement->screenRect().center();
    const engine::Vec2 way = to - at;
    const float left = glm::length(way);
    // Leaving here also keeps the division by the distance below away from zero.
    if (left <= kArriveDistance) {
        engine::Destroy(gameObject());
        return;
    }
    // Capped at the distance left so it can't overshoot; at 60 frames a second a step is about
    // 16.7. Unscaled time keeps hearts flying while game time is slowed or stopped.
    const float step = std::min(left, kSpeed * engine::Time::unscaledDeltaTime());
    element->rect.x += way.x / left * step;
    element->rect.y += way.y / left * step;
}

PetHeart* SpawnPetHeart(engine::Scene& scene, engine::Vec2 from, engine::GameObject* target, int sortOrder) {
    engine::GameObject* heart = scene.CreateObject("PetHeart");
    auto* element = heart->AddComponent<engine::UiElement>();
    // The rect starts at its corner, so half the size is taken off to centre the heart on the
    // point.
    element->rect = {from.x - PetHeart::kSize * 0.5f, from.y - PetHeart::kSize * 0.5f, PetHeart::kSize,
                     PetHeart::kSize};
    element->sortOrder = sortOrder;
    AddShape(heart, PetHeart::kSize, sortOrder);
    auto* h = heart->AddComponent<PetHeart>();
    h->target = engine::Ref<engine::GameObject>(target);
    return h;
}
