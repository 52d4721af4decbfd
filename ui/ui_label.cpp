#include "ui/ui_label.h"

#include <cstring>
#include <utility>

#include "localization/localized_text.h"
#include "platform/engine.h"
#include "ui/number_format.h"
#include "ui/ui_icons.h"

namespace Trevik::UI {
namespace {

float MeasureText(const std::string& text, float size) {
    if (auto* eng = engine::Engine::Current()) return eng->backend().MeasureText(text, size);
    return static_cast<float>(text.size()) * size * 0.55f;
}

}  // namespace

std::string StripSpriteMarkup(const std::string& raw, int& icon) {
    icon = -1;
    static constexpr const char* kOpen = "<sprite index=";
    const size_t at = raw.find(kOpen);
    if (at == std::string::npos) return raw;
    size_t i = at + std::strlen(kOpen);
    while (i < raw.size() && raw[i] == ' ') ++i;
    size_t digitsEnd = i;
    while (digitsEnd < raw.size() && raw[digitsEnd] >= '0' && raw[digitsEnd] <= '9' && digitsEnd - i < 4)
        ++digitsEnd;
    if (digitsEnd == i || digitsEnd >= raw.size() || raw[digitsEnd] != '>') return raw;
    icon = std::stoi(raw.substr(i, digitsEnd - i));
    size_t after = digitsEnd + 1;
    if (after < raw.size() && raw[after] == ' ') ++after;
    return raw.substr(0, at) + raw.substr(after);
}

engine::UiElement* UILabel::element() const {
    return GetComponent<engine::UiElement>();
}

LocalizedText* UILabel::Localized() {
    if (localized_) return localized_;
    localized_ = GetComponent<LocalizedText>();
    if (!localized_) localized_ = gameObject()->AddComponent<LocalizedText>();
    // Its final text comes here, where the icon markup is taken out; the font goes to the element.
    localized_->textSink = [this](const std::string& text) { Show(text); };
    return localized_;
}

// The label shows what it was last given: a language change brings back that and not an earlier
// text (a template's empty text would otherwise cover every key set after it).
void UILabel::SetOnlyFontText(const std::string& text) {
    key_.clear();
    arguments_.clear();
    hasNumber_ = false;
    Localized()->LocalizedTextSet = false;
    Localized()->SetOnlyFontText(text);
}

void UILabel::SetLocalizedText(const std::string& key, std::vector<std::string> arguments) {
    hasNumber_ = false;
    key_ = key;
    arguments_ = arguments;
    Localized()->NormalTextSet = false;
    Localized()->SetLocalizedText(key, std::move(arguments));
}

void UILabel::SetNumber(int64_t value, NumberStyle style, const char* prefix) {
    if (hasNumber_ && value == number_ && style == style_ && prefix == prefix_) return;
    hasNumber_ = true;
    number_ = value;
    style_ = style;
    prefix_ = prefix;
    if (!key_.empty()) {
        key_.clear();
        arguments_.clear();
    }
    if (localized_) localized_->Forget();  // a language change must not bring an older text back
    // Built in the label's own string, whose storage is reused from frame to frame.
    static thread_local std::string digits;
    if (style == NumberStyle::N0) {
        FormatN0(value, digits);
    } else {
        FormatF0(value, digits);
    }
    shown_.assign(prefix ? prefix : "");
    shown_.append(digits);
    if (icon_ >= 0) DropIcon();
    if (engine::UiElement* e = element()) e->text.assign(shown_);
}

void UILabel::Show(const std::string& raw) {
    int icon = -1;
    std::string text = StripSpriteMarkup(raw, icon);
    if (text == shown_ && icon == icon_) return;
    shown_ = std::move(text);
    icon_ = icon;
    engine::UiElement* e = element();
    if (!e) return;
    if (icon_ < 0) {
        DropIcon();
        e->text = shown_;
        return;
    }
    PlaceIcon();
}

void UILabel::DropIcon() {
    icon_ = -1;
    if (iconObject_) engine::Destroy(iconObject_);
    iconObject_ = nullptr;
    if (iconText_) iconText_->gameObject()->SetActive(false);
}

void UILabel::PlaceIcon() {
    engine::UiElement* e = element();
    engine::Scene* scene = gameObject()->scene();
    if (!scene) return;
    // The icon and the text side by side, centred (or aligned) as one group in the label's rect.
    if (iconObject_) engine::Destroy(iconObject_);
    const float size = e->textSize;
    const float gap = shown_.empty() ? 0 : size * 0.25f;
    const float textWidth = shown_.empty() ? 0 : MeasureText(shown_, size);
    const float group = size + gap + textWidth;
    float left = (e->rect.w - group) * 0.5f;
    if (e->align == engine::TextAlign::Left) left = 0;
    if (e->align == engine::TextAlign::Right) left = e->rect.w - group;
    // One order up: a label set while its view wakes comes on screen before its own background.
    const int order = e->sortOrder + 1;
    iconObject_ = BuildIcon(*scene, transform(), icon_, {left, (e->rect.h - size) * 0.5f, size, size}, order);
    if (!iconText_) {
        auto* obj = gameObject()->CreateChild("LabelText");
        iconText_ = obj->AddComponent<engine::UiElement>();
    }
    iconText_->gameObject()->SetActive(true);
    iconText_->rect = {left + size + gap, 0, textWidth + size, e->rect.h};
    iconText_->text = shown_;
    iconText_->textSize = size;
    iconText_->textColor = e->textColor;
    iconText_->font = e->font;
    iconText_->material = e->material;
    iconText_->align = engine::TextAlign::Left;
    iconText_->sortOrder = order;
    e->text.clear();
}

}  // namespace Trevik::UI
