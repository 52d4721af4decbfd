/*
 * Drives the token meter: amount and cost become a fill and a full flag in MeterFillFor, and
 * ManuelTokenFillAmount puts them on the bars, the icon, the carrier and the text before replaying
 * the bounce and flash. SetupPetIcon decides which icon is used and keeps it in currentPetIcon,
 * while shown_ remembers the last fill so that an outfit change respects a full meter.
 */
#include "pets/pet_ui_token_bar.h"

#include <algorithm>

#include "platform/tween.h"

// The divisor is at least 10, which also rules out dividing by zero. The fill is squeezed between
// the cut-offs: 10 tokens of 40 give 0.03 + 0.94 * 0.25 = 0.265.
PetMeterFill MeterFillFor(int32_t cost, int32_t amount) {
    const float divisor = static_cast<float>(std::max(cost, 10));
    const float f = static_cast<float>(amount) / divisor;
    PetMeterFill m;
    m.fill = amount == 0
                 ? PetUITokenBar::cutOff
                 : PetUITokenBar::cutOff + (1 - 2 * PetUITokenBar::cutOff) * std::clamp(f, 0.0f, 1.0f);
    m.full = f >= 1;
    return m;
}

void PetUITokenBar::Start() {
    // The icon has to be chosen first, as filling the bar shows and bounces it.
    SetupPetIcon();
    SetTokenFillBar();
}

void PetUITokenBar::Show(engine::UiElement* icon, bool on) {
    if (icon) icon->gameObject()->SetActive(on);
}

void PetUITokenBar::SetupPetIcon() {
    Show(petIcon, false);
    Show(bonusPetIcon, false);
    const std::vector<std::string>* boosted = wornOutfitBonuses ? wornOutfitBonuses() : nullptr;
    const bool bonus =
        boosted && std::find(boosted->begin(), boosted->end(), bonusTokenType) != boosted->end();
    // Falls back to the plain icon when no bonus icon is bound.
    currentPetIcon = bonus && bonusPetIcon ? bonusPetIcon : petIcon;
    Show(currentPetIcon, !shown_.full);
}

void PetUITokenBar::SetTokenFillBar() {
    ManuelTokenFillAmount(tokens ? tokens() : 0);
}

void PetUITokenBar::ManuelTokenFillAmount(int32_t amount) {
    shown_ = MeterFillFor(cost ? cost() : 0, amount);
    for (engine::UiElement* bar : {tokenFillBar, flashBar})
        if (bar) bar->rect.w = barWidth * shown_.fill;
    Show(currentPetIcon, !shown_.full);
    Show(carrier, shown_.full);
    if (fullText) fullText->SetActive(shown_.full);
    Bounce();
    FlashBar();
}

void PetUITokenBar::Bounce() {
    engine::UiElement* icon = currentPetIcon;
    if (!icon) return;
    // A squash and stretch of the icon about its centre, on real time.
    engine::Tweens::Kill(icon);
    // A bounce cut short may have left the icon squashed, so each one starts from normal size.
    icon->scale = {1, 1};
    auto get = [icon] { return icon->scale; };
    auto set = [icon](engine::Vec2 s) { icon->scale = s; };
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::To(get, set, engine::Vec2(0.9f, 1.1f), 0.075f))
        .Append(engine::Tweens::To(get, set, engine::Vec2(1.1f, 0.9f), 0.15f))
        .Append(engine::Tweens::To(get, set, engine::Vec2(1, 1), 0.075f))
        .SetUpdate(true)
        .SetLink(engine::Ref<engine::Component>(icon))
        .SetTarget(icon);
}

void PetUITokenBar::FlashBar() {
    engine::UiElement* bar = flashBar;
    if (!bar) return;
    // The address of alpha is the tween's key, so ending a flash does not touch tweens keyed to
    // the bar itself.
    const void* target = &bar->alpha;
    engine::Tweens::Kill(target);
    bar->alpha = 0;
    auto get = [bar] { return bar->alpha; };
    auto set = [bar](float a) { bar->alpha = a; };
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::To(get, set, 1.0f, 0.05f))
        .AppendInterval(0.05f)
        .Append(engine::Tweens::To(get, set, 0.0f, 0.05f))
        .SetUpdate(true)
        .SetLink(engine::Ref<engine::Component>(bar))
        .SetTarget(target);
}
