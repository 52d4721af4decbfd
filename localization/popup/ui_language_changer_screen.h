#pragma once
// The language popup: steps through the offered languages with a preview of the title, the
// language's own name, its flag and OK in the candidate language, and loads the candidate when OK
// is pressed. Every table is loaded while it is open; closing it without a choice lets them go.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "ui/ui_view.h"

class UI_LanguageChangerScreen : public Trevik::UI::UIPopup {
public:
    /// The game's catalogue when null.
    LocalizationManager* localizationManager = nullptr;
    /// Labels that preview the candidate language (the title, the name and OK).
    std::vector<ManualLocalization*> forceLanguageChange;

    // Working state.
    std::vector<AllAvailableLanguages> allAvailableLanguages;
    int currentLanguage = 0;  // index into allAvailableLanguages
    std::map<AllAvailableLanguages, std::shared_ptr<const LocalizationLanguage>> allLoadedLanguages;

    /// Element names of the preview labels and the keys they show.
    struct PreviewLabel {
        const char* element;
        const char* key;
    };
    static const std::vector<PreviewLabel>& PreviewLabels();
    /// The flag's stripes are the template's elements "FlagStripe0" .. up to this many.
    static constexpr int kFlagStripes = 4;

    void Awake() override;
    void OnBackButton() override { CloseLanguagePopup(); }
    void OnBlockerTapped() override { CloseLanguagePopup(); }
    void PreClosingChecks() override;
    void OnDestroy() override;

    void NextLanguage();
    void PreviousLanguage();
    /// Previews the candidate language without stepping.
    void SetLanguageInfo();
    /// Loads the candidate language (every live label re-renders) and closes.
    void SetLanguage();
    /// Closes without changing the language; only the current table stays loaded.
    void CloseLanguagePopup();

    /// The language the popup shows now.
    AllAvailableLanguages candidate() const;

private:
    LocalizationManager& Manager();
    void ShowFlag(AllAvailableLanguages language);
    void LetTablesGo();
    bool answered_ = false;
};

/// Registers the popup's view kind (controls language-next, language-previous, language-set and
/// language-close).
void RegisterLanguagePopupView();
