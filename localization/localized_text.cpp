#include "localization/localized_text.h"

#include <utility>

#include "foundation/logger.h"
#include "localization/label_text.h"
#include "localization/language_names.h"
#include "localization/language_shaping.h"
#include "localization/static_localization_manager.h"

namespace {

struct Observers {
    std::vector<std::pair<int, LocalizedText::TextObserver>> list;
    int next = 1;
};

Observers& O() {
    static Observers o;
    return o;
}

}  // namespace

int LocalizedText::AddTextObserver(TextObserver observer) {
    const int id = O().next++;
    O().list.emplace_back(id, std::move(observer));
    return id;
}

void LocalizedText::RemoveTextObserver(int id) {
    std::erase_if(O().list, [id](const auto& o) { return o.first == id; });
}

void LocalizedText::Awake() {
    if (GetComponent<engine::UiElement>()) HasFont();  // takes the design font; a bare label says so when set
    listener_ = StaticLocalizationManager::AddLanguageChangedListener([this] { OnLanguageChanged(); });
}

// A scene dropped whole does not call OnDestroy: the subscription must not outlive the label.
LocalizedText::~LocalizedText() {
    LocalizedText::OnDestroy();
}

void LocalizedText::OnDestroy() {
    if (listener_) StaticLocalizationManager::RemoveLanguageChangedListener(listener_);
    listener_ = 0;
}

bool LocalizedText::HasFont() const {
    // An element that names no font is drawn in the design font: the one every language's font
    // sets are keyed by (a label set while its view is still being built is not awake yet).
    if (engine::UiElement* e = GetComponent<engine::UiElement>()) {
        if (e->font.empty()) {
            e->font = kDesignFont;
            if (e->material.empty()) e->material = kDesignFont;
        }
        return true;
    }
    Logger::LogError("No Font Found " + gameObject()->name(), gameObject());
    return false;
}

void LocalizedText::SetLocalizedText(const std::string& key, std::vector<std::string> arguments) {
    if (!HasFont()) return;
    LocalizedTextSet = true;
    if (key.empty()) {
        Logger::LogError("ID was empty", gameObject());
        return;
    }
    if (currentID != key) currentID = key;
    if (allExtraInfo != arguments) allExtraInfo = std::move(arguments);
    const LocalizationLanguage& table = StaticLocalizationManager::GetCurrentLanguage();
    std::optional<std::string> text = LocalizedLabelText(table, key, allExtraInfo, gameObject());
    if (!text) return;
    Show(*text);
    ApplyFont(table.GetFontInfo(GetComponent<engine::UiElement>()->font,
                                GetComponent<engine::UiElement>()->material));
}

void LocalizedText::SetOnlyFontText(const std::string& text) {
    if (!HasFont()) return;
    NormalTextSet = true;
    if (normalText != text) normalText = text;
    Show(text);
    const auto* e = GetComponent<engine::UiElement>();
    ApplyFont(StaticLocalizationManager::GetCurrentLanguage().GetFontInfo(e->font, e->material));
}

void LocalizedText::SetOnlyText(const std::string& text) {
    Show(text);
}

void LocalizedText::SetManuelLocalizedText(const std::string& key, const LocalizationLanguage& language) {
    if (!HasFont()) return;
    const std::string* text = language.Find(key);
    if (!text) {
        Logger::LogError(std::string("Language Error: ") + " Language: " +
                             LanguageMemberName(language.language) + " ID : " + key + " ID not found",
                         gameObject());
        return;
    }
    // Shaped like any label of that language: a preview in Hindi, Tamil or Arabic is otherwise
    // drawn as unjoined letters in the wrong order.
    Show(DisplayText(language.language, *text));
    const auto* e = GetComponent<engine::UiElement>();
    ApplyFont(language.GetFontInfo(e->font, e->material));
}

void LocalizedText::OnLanguageChanged() {
    if (LocalizedTextSet) SetLocalizedText(currentID, allExtraInfo);
    if (NormalTextSet) SetOnlyFontText(normalText);  // a literal set after a key wins
}

void LocalizedText::ApplyFont(const FontInfo& info) {
    engine::UiElement* e = GetComponent<engine::UiElement>();
    if (!e || info.font.empty()) return;  // a table without font sets leaves the label's own
    if (e->font != info.font) e->font = info.font;
    if (!info.material.empty() && e->material != info.material) e->material = info.material;
    // Only ever towards the right: a label that was flipped stays so after switching back.
    if (info.rightAligned && e->align == engine::TextAlign::Left) e->align = engine::TextAlign::Right;
}

void LocalizedText::Show(const std::string& text) {
    if (text == shown_ && renders_ > 0 && !stale_) return;
    stale_ = false;
    shown_ = text;
    ++renders_;
    if (textSink) {
        textSink(shown_);
    } else if (engine::UiElement* e = GetComponent<engine::UiElement>()) {
        e->text = shown_;
    }
    for (const auto& [id, observer] : O().list) observer(gameObject()->name(), shown_);
}

LocalizedText* ManualLocalization::Label() {
    return label ? label : GetComponent<LocalizedText>();
}

void ManualLocalization::Start() {
    if (customID.empty()) return;
    if (LocalizedText* l = Label()) l->SetLocalizedText(customID);
}

void ManualLocalization::SetManuelLanguage(const LocalizationLanguage& language) {
    if (LocalizedText* l = Label()) l->SetManuelLocalizedText(customID, language);
}
