// Labels set by key or literal, in the current language's font, and their re-render when the
// language changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "localization/labels_fixture.h"
#include "localization/language_shaping.h"

namespace {

using L = AllAvailableLanguages;

// The key's text has a placeholder that takes the argument, and the arguments are kept for later
// languages as well.
TEST_F(LabelsTest, KeyWithArgumentsInTheCurrentLanguage) {
    LocalizedText* label = Label();
    label->SetLocalizedText("UIGameOverScreen/BestScore", {"1,200"});
    EXPECT_EQ(Element(label).text, "Best 1,200");
    EXPECT_EQ(Element(label).font, "NotoSans");
    StaticLocalizationManager::LoadNewLanguage(L::Spanish);
    EXPECT_EQ(Element(label).text, "Récord 1,200");  // re-rendered before LoadNewLanguage returned
}

// The second call passes one argument fewer: {0} becomes 3 and {1} is left visible, with nothing
// carried over from the 5 before.
TEST_F(LabelsTest, PlaceholdersWithoutArgumentStayAsWritten) {
    LocalizedText* label = Label();
    label->SetLocalizedText("DailyMissionBlock/Time", {"3", "5"});
    EXPECT_EQ(Element(label).text, "3h 5m");
    label->SetLocalizedText("DailyMissionBlock/Time", {"3"});
    EXPECT_EQ(Element(label).text, "3h {1}m");
}

TEST_F(LabelsTest, BackslashNIsALineBreakInEveryScript) {
    LocalizedText* label = Label();
    label->SetLocalizedText("Tutorial/Jump");
    // The expected text holds a real line break where the language table has a backslash and an n.
    EXPECT_EQ(Element(label).text, "Swipe up\nto jump");
    // Arabic lines are split before they are reordered, so the break survives and each line reads
    // right to left on its own.
    StaticLocalizationManager::LoadNewLanguage(L::Arabic);
    // This refers to the element's own text, so it is checked before the next language replaces
    // it.
    const std::string& arabic = Element(label).text;
    ASSERT_EQ(std::count(arabic.begin(), arabic.end(), '\n'), 1) << arabic;
    EXPECT_EQ(arabic.find("\\n"), std::string::npos);
    StaticLocalizationManager::LoadNewLanguage(L::Hindi);
    EXPECT_EQ(std::count(Element(label).text.begin(), Element(label).text.end(), '\n'), 1);
}

// The flip overwrites the element's alignment, so after returning to English the left label stays
// right-aligned while its font and text do change back. The centred label keeps its alignment
// throughout.
TEST_F(LabelsTest, ArabicFlipsLeftAlignedLabelsAndNeverFlipsBack) {
    LocalizedText* left = Label("Left", engine::TextAlign::Left);
    LocalizedText* centred = Label("Centred", engine::TextAlign::Center);
    left->SetLocalizedText("UITitleScreen/Play");
    centred->SetLocalizedText("UITitleScreen/Play");
    StaticLocalizationManager::LoadNewLanguage(L::Arabic);
    EXPECT_EQ(Element(left).align, engine::TextAlign::Right);
    EXPECT_EQ(Element(centred).align, engine::TextAlign::Center);
    EXPECT_EQ(Element(left).font, "NotoSansArabic");
    StaticLocalizationManager::LoadNewLanguage(L::English);
    EXPECT_EQ(Element(left).align, engine::TextAlign::Right);
    EXPECT_EQ(Element(left).font, "NotoSans");
    EXPECT_EQ(Element(left).text, "Play");
}

TEST_F(LabelsTest, FontAndMaterialFollowTheLanguage) {
    LocalizedText* label = Label();
    // The material is set before the first text, so its "Outline" part has to carry over into each
    // language's own outline material.
    Element(label).material = "NotoSans Outline";
    label->SetLocalizedText("UITitleScreen/Play");
    struct Case {
        L language;
        const char* font;
        const char* material;
    };
    // The cases run in sequence on one label, so each starts from the state the previous language
    // left; Russian has to lead back from the Arabic font to NotoSans.
    for (const Case& c : {Case{L::Hindi, "TumblewayDevanagari", "TumblewayDevanagari Outline"},
                          Case{L::Tamil, "TumblewayTamil", "TumblewayTamil Outline"},
                          Case{L::Arabic, "NotoSansArabic", "NotoSansArabic Outline"},
                          Case{L::Russian, "NotoSans", "NotoSans Outline"}}) {
        StaticLocalizationManager::LoadNewLanguage(c.language);
        EXPECT_EQ(Element(label).font, c.font);
        EXPECT_EQ(Element(label).material, c.material);
    }
}

// A literal replaces the remembered key, so the language change must not bring "Play" back in
// Tamil.
TEST_F(LabelsTest, ALiteralSetAfterAKeyIsShownAfterALanguageChange) {
    LocalizedText* label = Label();
    label->SetLocalizedText("UITitleScreen/Play");
    label->SetOnlyFontText("1,234");
    StaticLocalizationManager::LoadNewLanguage(L::Tamil);
    EXPECT_EQ(Element(label).text, "1,234");
    EXPECT_EQ(Element(label).font, "TumblewayTamil");  // the literal in the language's font
}

// The key set earlier stays remembered behind the "5", so the next language change shows that
// key's text again.
TEST_F(LabelsTest, SetOnlyTextIsNotRemembered) {
    LocalizedText* label = Label();
    label->SetLocalizedText("UITitleScreen/Play");
    label->SetOnlyText("5");
    EXPECT_EQ(Element(label).text, "5");
    StaticLocalizationManager::LoadNewLanguage(L::Spanish);
    EXPECT_EQ(Element(label).text, "Jugar");
}

TEST_F(LabelsTest, FailuresAreLoggedAndTheOldTextStays) {
    LocalizedText* label = Label();
    label->SetLocalizedText("UITitleScreen/Play");
    // An unknown key logs two lines, one for the lookup and one for the missing result, and leaves
    // the element untouched.
    label->SetLocalizedText("Nowhere/Key");
    EXPECT_EQ(Element(label).text, "Play");
    EXPECT_EQ(log.Count("Language Error:  Language: English ID : Nowhere/Key ID not found"), 1);
    EXPECT_EQ(log.Count("info was null"), 1);
    // An empty key is refused with its own message.
    label->SetLocalizedText("");
    EXPECT_EQ(log.Count("ID was empty"), 1);
    EXPECT_EQ(Element(label).text, "Play");

    // A label whose object has no element has no font to switch.
    engine::GameObject* bare = screen->CreateObject("Bare");
    auto* lone = bare->AddComponent<LocalizedText>();
    lone->SetLocalizedText("UITitleScreen/Play");
    // The message ends with the object's name, which tells whoever reads the log which label is
    // set up wrongly.
    EXPECT_EQ(log.Count("No Font Found Bare"), 1);
}

// renders() counts real changes of text: the repeated call and the reload of English both produce
// the same text and leave it at 1.
TEST_F(LabelsTest, RendersOnlyWhenTheTextChanges) {
    LocalizedText* label = Label();
    label->SetLocalizedText("UI_Calendar/Day", {"3"});
    label->SetLocalizedText("UI_Calendar/Day", {"3"});
    EXPECT_EQ(label->renders(), 1);
    StaticLocalizationManager::LoadNewLanguage(L::English);  // same texts again
    EXPECT_EQ(label->renders(), 1);
    label->SetLocalizedText("UI_Calendar/Day", {"4"});
    EXPECT_EQ(label->renders(), 2);
}

TEST_F(LabelsTest, DestroyedLabelsLeaveTheNotification) {
    LocalizedText* kept = Label("Kept");
    LocalizedText* gone = Label("Gone");
    kept->SetLocalizedText("UITitleScreen/Play");
    gone->SetLocalizedText("UITitleScreen/Play");
    engine::Destroy(gone->gameObject());
    // The frame lets the destruction take effect before the language change notifies the remaining
    // labels.
    eng->Frame();
    StaticLocalizationManager::LoadNewLanguage(L::Portuguese);  // must not reach the destroyed one
    EXPECT_EQ(Element(kept).text, "Jogar");
}

// A ManualLocalization drives the LocalizedText on the same object from a key stored in a field.
TEST_F(LabelsTest, ManualLabelsShowTheirKeyAndPreviewAnotherLanguage) {
    engine::GameObject* obj = screen->CreateObject("Name");
    obj->AddComponent<engine::UiElement>();
    obj->AddComponent<LocalizedText>();
    auto* manual = obj->AddComponent<ManualLocalization>();
    // The key has to be set before the frame, which is when the component wakes and shows it.
    manual->customID = "UI_LanguageChangerScreen/LanguageName";
    eng->Frame();
    auto& element = *obj->GetComponent<engine::UiElement>();
    EXPECT_EQ(element.text, "English");
    auto all = StaticLocalizationManager::localizationManager().LoadAllLanguages();
    // The preview takes a loaded table directly, so the label shows Russian without a call to
    // LoadNewLanguage.
    manual->SetManuelLanguage(*all.at(L::Russian));
    EXPECT_EQ(element.text, "Русский");
    // A Hindi preview is shaped like any Hindi label, in the Hindi font.
    manual->SetManuelLanguage(*all.at(L::Hindi));
    // The expected value goes through DisplayText because the element holds the shaped text, not
    // the table's spelling.
    EXPECT_EQ(element.text, DisplayText(L::Hindi, "हिन्दी"));
    EXPECT_EQ(element.font, "TumblewayDevanagari");
    StaticLocalizationManager::localizationManager().UnloadAllUnusedLanguagues();
    // The previews never became the current language, so after unloading one table remains.
    EXPECT_EQ(StaticLocalizationManager::localizationManager().loadedCount(), 1u);
}

// Observers receive the object's name and the text with its placeholders already filled.
TEST_F(LabelsTest, TextObserversHearTheFinalText) {
    std::vector<std::string> heard;
    const int id = LocalizedText::AddTextObserver(
        [&](const std::string& label, const std::string& text) { heard.push_back(label + "=" + text); });
    LocalizedText* label = Label("Title");
    label->SetLocalizedText("UI_Calendar/Day", {"2"});
    // The observer refers to the local list, so it is removed before the test ends; the "3" set
    // afterwards must not be heard.
    LocalizedText::RemoveTextObserver(id);
    label->SetLocalizedText("UI_Calendar/Day", {"3"});
    EXPECT_EQ(heard, (std::vector<std::string>{"Title=Day 2"}));
}

}  // namespace
