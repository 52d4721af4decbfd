/*
 * Puts a text on a label, preferring the current language's table and falling back to the English
 * mission texts. A null label or an empty key changes nothing.
 */
#include "progression/mission_label.h"

#include "localization/static_localization_manager.h"
#include "progression/mission_texts.h"
#include "ui/ui_label.h"

void ShowMissionText(Trevik::UI::UILabel* label, const std::string& key, std::vector<std::string> arguments) {
    if (!label || key.empty()) return;
    if (StaticLocalizationManager::GetCurrentLanguage().Find(key)) {
        label->SetLocalizedText(key, std::move(arguments));
        return;
    }
    label->SetOnlyFontText(StaticMissionTexts().Text(key, arguments));
}
