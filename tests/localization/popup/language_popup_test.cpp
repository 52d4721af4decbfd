// The language popup over the shipped tables and template: it starts at the saved language, steps
// with wrap-around while previewing the candidate, OK loads it (every live label follows at once)
// and closing without a choice keeps the language; either way only one table stays loaded.
#include <gtest/gtest.h>

#include "foundation/static_android_back_manager.h"
#include "localization/labels_fixture.h"
#include "localization/language_shaping.h"
#include "localization/popup/ui_language_changer_screen.h"
#include "ui/ui_label.h"
#include "ui/ui_manager.h"
#include "ui/view_types.h"

namespace {

// Builds on the label fixture and adds what a popup needs: registered view types, an empty scene
// and, through Open(), a UI manager with its layers. The view types and the back manager are
// static and outlive a test, so they are reset on both sides of it.
class LanguagePopupTest : public LabelsTest {
protected:
    void SetUp() override {
        LabelsTest::SetUp();
        Trevik::UI::ViewTypes::Reset();
        Trevik::UI::ViewTypes::RegisterFrameworkViews();
        RegisterLanguagePopupView();
        StaticAndroidBackManager::Reset();
        // The scene's builder adds nothing, because Open() creates the interface objects itself.
        engine::SceneManager::Register("PopupTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("PopupTest");
        eng->Frame();
    }
    void TearDown() override {
        StaticAndroidBackManager::Reset();
        Trevik::UI::ViewTypes::Reset();
        LabelsTest::TearDown();
    }

    // Returns the popup on top, or nullptr when none is open or the top one is of another type, so
    // callers assert on it first. Each call builds a new "Interface" object and points `manager`
    // at the new manager, which is the one later checks ask.
    UI_LanguageChangerScreen* Open() {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        auto* root = active->CreateObject("Interface");
        manager = root->AddComponent<Trevik::UI::UIManager>();
        manager->screenLayer = root->CreateChild("Screens")->transform();
        manager->overlayLayer = root->CreateChild("Overlay")->transform();
        // EXPECT and not ASSERT, since gtest's ASSERT macros work only in functions that return
        // void.
        EXPECT_TRUE(manager->ShowUIView(popupAsset));
        Frames(3);
        auto popups = manager->OpenPopups();
        return popups.empty() ? nullptr : dynamic_cast<UI_LanguageChangerScreen*>(popups.back());
    }
    // Runs the control's click handler directly, without any pointer input. A missing control ends
    // only this helper, not the test that called it.
    void Press(UI_LanguageChangerScreen* popup, const char* control) {
        engine::UiElement* c = popup->Control(control);
        ASSERT_NE(c, nullptr) << control;
        c->onClick();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame();
    }
    std::string Shown(UI_LanguageChangerScreen* popup, const char* element) {
        return popup->Label(element)->text();
    }

    ResourceAsset popupAsset{"ui/views/language_popup.json"};
    // Null until Open() has run.
    Trevik::UI::UIManager* manager = nullptr;
};

TEST_F(LanguagePopupTest, StepsWithWrapAroundAndPreviewsTheCandidate) {
    // Loading Tamil first gives a start other than the first language, so the check below cannot
    // pass by default.
    StaticLocalizationManager::LoadNewLanguage(AllAvailableLanguages::Tamil);
    UI_LanguageChangerScreen* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->candidate(), AllAvailableLanguages::Tamil) << "starts at the saved language";
    EXPECT_EQ(StaticLocalizationManager::localizationManager().loadedCount(), 9u) << "every table while open";

    // Tamil has index 2, so two steps back reach English at 0 and a third one wraps to English
    // (US) at the end of the list.
    Press(popup, "language-previous");
    Press(popup, "language-previous");
    EXPECT_EQ(popup->candidate(), AllAvailableLanguages::English);
    Press(popup, "language-previous");
    EXPECT_EQ(popup->candidate(), AllAvailableLanguages::EnglishUSA) << "wraps from the first to the last";
    EXPECT_EQ(Shown(popup, "LanguageNameText"), "English (US)");
    Press(popup, "language-next");
    EXPECT_EQ(popup->candidate(), AllAvailableLanguages::English) << "and from the last to the first";
    // Six steps from English at 0 reach Russian at 6. The title and the button are then read in
    // Russian while Tamil is still the loaded language.
    for (int i = 0; i < 6; ++i) Press(popup, "language-next");
    EXPECT_EQ(popup->candidate(), AllAvailableLanguages::Russian);
    EXPECT_EQ(Shown(popup, "LanguageNameText"), "Русский");
    EXPECT_EQ(Shown(popup, "TitleText"), "Язык");
    EXPECT_EQ(Shown(popup, "SetText"), "ОК");
    EXPECT_EQ(StaticLocalizationManager::GetCurrentLanguage().language, AllAvailableLanguages::Tamil)
        << "a preview changes nothing";
}

TEST_F(LanguagePopupTest, OkLoadsTheCandidateAndEveryLabelFollowsAtOnce) {
    // The label exists before the popup opens and starts left-aligned, so its text, font and
    // alignment can change only through the load made by OK.
    LocalizedText* live = Label("PlayCaption", engine::TextAlign::Left);
    live->SetLocalizedText("UITitleScreen/Play");
    UI_LanguageChangerScreen* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The popup starts at English, index 0, so seven steps land on Arabic, index 7, the number
    // also expected in the save data.
    for (int i = 0; i < 7; ++i) Press(popup, "language-next");
    ASSERT_EQ(popup->candidate(), AllAvailableLanguages::Arabic);
    Press(popup, "language-set");
    EXPECT_EQ(StaticLocalizationManager::GetCurrentLanguage().language, AllAvailableLanguages::Arabic);
    EXPECT_EQ(StaticLocalizationManager::allLoadedData().currentLanguageSelected, 7);
    // No frame runs between the press and these checks, so the label has to be updated inside the
    // click itself.
    EXPECT_EQ(live->text(), DisplayText(AllAvailableLanguages::Arabic, "العب"));
    EXPECT_EQ(Element(live).font, "NotoSansArabic");
    EXPECT_EQ(Element(live).align, engine::TextAlign::Right);
    // Closing may take some frames. After 30 the popup must be gone and the tables loaded for
    // previewing released, leaving only the chosen one.
    Frames(30);
    EXPECT_TRUE(manager->OpenPopups().empty());
    EXPECT_EQ(StaticLocalizationManager::localizationManager().loadedCount(), 1u);
}

TEST_F(LanguagePopupTest, ClosingWithoutAChoiceKeepsTheLanguage) {
    // The language stays English after each way of closing, so every round starts from the same
    // state and steps to the same candidate.
    for (const char* how : {"back", "close", "blocker"}) {
        UI_LanguageChangerScreen* popup = Open();
        ASSERT_NE(popup, nullptr) << how;
        Press(popup, "language-next");
        // Compared as std::string, because == on two const char* values would compare addresses.
        if (std::string(how) == "back") {
            StaticAndroidBackManager::BackButtonPressed();
        } else if (std::string(how) == "close") {
            Press(popup, "language-close");
        } else {
            popup->OnBlockerTapped();
        }
        Frames(30);
        EXPECT_TRUE(manager->OpenPopups().empty()) << how;
        EXPECT_EQ(StaticLocalizationManager::GetCurrentLanguage().language, AllAvailableLanguages::English)
            << how;
        EXPECT_EQ(StaticLocalizationManager::localizationManager().loadedCount(), 1u) << how;
    }
}

}  // namespace
