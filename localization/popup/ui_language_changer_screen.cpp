#include "localization/popup/ui_language_changer_screen.h"

#include <algorithm>

#include "foundation/logger.h"
#include "localization/language_events.h"
#include "localization/language_names.h"
#include "localization/static_localization_manager.h"
#include "ui/ui_label.h"
#include "ui/view_types.h"

using Trevik::UI::ViewKind;
using Trevik::UI::ViewTypes;

const std::vector<UI_LanguageChangerScreen::PreviewLabel>& UI_LanguageChangerScreen::PreviewLabels() {
    static const std::vector<PreviewLabel> labels = {
        {"TitleText", "UI_LanguageChangerScreen/Title"},
        {"LanguageNameText", "UI_LanguageChangerScreen/LanguageName"},
        {"SetText", "UI_LanguageChangerScreen/Set"},
    };
    return labels;
}

void RegisterLanguagePopupView() {
    std::vector<std::string> elements = {"Flag"};
    for (const auto& label : UI_LanguageChangerScreen::PreviewLabels()) elements.emplace_back(label.element);
    for (int i = 0; i < UI_LanguageChangerScreen::kFlagStripes; ++i)
        elements.push_back("FlagStripe" + std::to_string(i));
    ViewTypes::Register(ViewTypes::Of<UI_LanguageChangerScreen>(
        "UI_LanguageChangerScreen", ViewKind::Popup,
        {"language-next", "language-previous", "language-set", "language-close"}, std::move(elements)));
}

LocalizationManager& UI_LanguageChangerScreen::Manager() {
    return localizationManager ? *localizationManager : StaticLocalizationManager::localizationManager();
}

void UI_LanguageChangerScreen::Awake() {
    UIPopup::Awake();
    BindControl("language-next", [this] { NextLanguage(); });
    BindControl("language-previous", [this] { PreviousLanguage(); });
    BindControl("language-set", [this] { SetLanguage(); });

    allAvailableLanguages = Manager().GetAvailableLanguages();
    const auto saved = static_cast<AllAvailableLanguages>(
        StaticLocalizationManager::allLoadedData().currentLanguageSelected);
    auto at = std::find(allAvailableLanguages.begin(), allAvailableLanguages.end(), saved);
    if (at == allAvailableLanguages.end()) {
        // The stored choice is always an offered one; a catalogue offering nothing shows English.
        at = std::find(allAvailableLanguages.begin(), allAvailableLanguages.end(),
                       AllAvailableLanguages::English);
        if (allAvailableLanguages.empty()) allAvailableLanguages.push_back(AllAvailableLanguages::English);
    }
    currentLanguage =
        at == allAvailableLanguages.end() ? 0 : static_cast<int>(at - allAvailableLanguages.begin());
    allLoadedLanguages = Manager().LoadAllLanguages();

    for (const PreviewLabel& preview : PreviewLabels()) {
        Trevik::UI::UILabel* label = Label(preview.element);
        if (!label) continue;
        label->SetLocalizedText(preview.key);  // in the current language once a choice is made
        auto* manual = label->gameObject()->AddComponent<ManualLocalization>();
        manual->customID = preview.key;
        manual->label = label->GetComponent<LocalizedText>();
        forceLanguageChange.push_back(manual);
    }
    SetLanguageInfo();
}

AllAvailableLanguages UI_LanguageChangerScreen::candidate() const {
    if (currentLanguage < 0 || currentLanguage >= static_cast<int>(allAvailableLanguages.size()))
        return AllAvailableLanguages::English;
    return allAvailableLanguages[currentLanguage];
}

void UI_LanguageChangerScreen::NextLanguage() {
    if (answered_ || allAvailableLanguages.empty()) return;
    currentLanguage = (currentLanguage + 1) % static_cast<int>(allAvailableLanguages.size());
    SetLanguageInfo();
}

void UI_LanguageChangerScreen::PreviousLanguage() {
    if (answered_ || allAvailableLanguages.empty()) return;
    const int count = static_cast<int>(allAvailableLanguages.size());
    currentLanguage = (currentLanguage + count - 1) % count;
    SetLanguageInfo();
}

void UI_LanguageChangerScreen::SetLanguageInfo() {
    const AllAvailableLanguages language = candidate();
    ShowFlag(language);
    auto table = allLoadedLanguages.find(language);
    if (table == allLoadedLanguages.end() || !table->second) {
        Logger::LogError(std::string("No table to preview ") + LanguageMemberName(language), gameObject());
        return;
    }
    for (ManualLocalization* label : forceLanguageChange) label->SetManuelLanguage(*table->second);
}

void UI_LanguageChangerScreen::ShowFlag(AllAvailableLanguages language) {
    const engine::UiElement* flag = Element("Flag");
    const LanguageFlag* stripes = Manager().GetFlag(language);
    const int count = stripes ? std::min(static_cast<int>(stripes->stripes.size()), kFlagStripes) : 0;
    for (int i = 0; i < kFlagStripes; ++i) {
        engine::UiElement* stripe = Element("FlagStripe" + std::to_string(i));
        if (!stripe) continue;
        stripe->gameObject()->SetActive(i < count);
        if (i >= count || !flag) continue;
        const float h = flag->rect.h / static_cast<float>(count);
        stripe->rect = {0, h * static_cast<float>(i), flag->rect.w, h};
        stripe->color = stripes->stripes[i];
    }
}

void UI_LanguageChangerScreen::SetLanguage() {
    if (answered_) return;
    answered_ = true;
    const auto saved = static_cast<AllAvailableLanguages>(
        StaticLocalizationManager::allLoadedData().currentLanguageSelected);
    const AllAvailableLanguages chosen = candidate();
    LogLanguageEvent("System_Language_Change", {{"Old_Language", LanguageMemberName(saved)},
                                                {"New_Language", LanguageMemberName(chosen)}});
    // The popup's tables go first, so that the load leaves only the chosen one resident.
    allLoadedLanguages.clear();
    StaticLocalizationManager::LoadNewLanguage(chosen);
    CloseSoon();
}

void UI_LanguageChangerScreen::CloseLanguagePopup() {
    if (answered_) return;
    answered_ = true;
    CloseSoon();
}

void UI_LanguageChangerScreen::PreClosingChecks() {
    // However it closes (OK, back, the close control, a tap outside), only the current table stays.
    LetTablesGo();
}

void UI_LanguageChangerScreen::OnDestroy() {
    LetTablesGo();  // a scene unloading under the open popup
    UIPopup::OnDestroy();
}

void UI_LanguageChangerScreen::LetTablesGo() {
    if (allLoadedLanguages.empty()) return;
    allLoadedLanguages.clear();
    Manager().UnloadAllUnusedLanguagues();
}
