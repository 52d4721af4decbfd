// Labels: the number styles, the icon markup, localized texts, and a number label that is left
// alone while its number stays the same.
#include "ui/ui_label.h"

#include "foundation/process_reset.h"
#include "foundation/save_data_manager.h"
#include "localization/static_localization_manager.h"
#include "ui/english_texts.h"
#include "ui/number_format.h"
#include "ui_fixture.h"

using namespace Trevik::UI;

// Both styles round to a whole number first. A half goes to the even neighbour, so 2.5 gives 2 and
// 3.5 gives 4, while 0.875 is simply nearer to 1. A small negative such as -0.4 comes out as 0
// with no minus sign, and the commas count from the right after the sign, as in -1,234,567.
TEST(NumberFormat, N0SeparatesThousandsWithCommasAndF0RoundsHalvesToEven) {
    struct Case {
        double value;
        const char* n0;
        const char* f0;
    };
    for (const Case& c :
         {Case{0, "0", "0"}, Case{999, "999", "999"}, Case{1234, "1,234", "1234"},
          Case{12345, "12,345", "12345"}, Case{1234567, "1,234,567", "1234567"},
          Case{-1234567, "-1,234,567", "-1234567"}, Case{2.5, "2", "2"}, Case{3.5, "4", "4"},
          Case{0.875, "1", "1"}, Case{-0.4, "0", "0"}, Case{2147483647.0, "2,147,483,647", "2147483647"}}) {
        EXPECT_EQ(FormatN0(c.value), c.n0) << c.value;
        EXPECT_EQ(FormatF0(c.value), c.f0) << c.value;
    }
}

// The space after the equals sign is optional, and the space following the markup goes with it, so
// "x <sprite index= 1> y" becomes "x y" with a single space. Markup with no number or no closing
// bracket is not markup at all: the text stays whole and the icon is -1.
TEST(SpriteMarkup, TheIconNumberComesOutAndTheTextStays) {
    struct Case {
        const char* raw;
        const char* text;
        int icon;
    };
    for (const Case& c : {Case{"<sprite index= 0> 100", "100", 0}, Case{"<sprite index=3>go", "go", 3},
                          Case{"x <sprite index= 1> y", "x y", 1}, Case{"no icon", "no icon", -1},
                          Case{"<sprite index= > 5", "<sprite index= > 5", -1},
                          Case{"<sprite index= 12", "<sprite index= 12", -1}}) {
        // Neither an icon nor the -1 for none, so the check below also proves that the function
        // writes its result when it finds no markup.
        int icon = -2;
        EXPECT_EQ(StripSpriteMarkup(c.raw, icon), c.text) << c.raw;
        EXPECT_EQ(icon, c.icon) << c.raw;
    }
}

TEST(Placeholders, ArgumentsTakeTheirNumberedPlaces) {
    EXPECT_EQ(FillPlaceholders("Best {0}", {"1,200"}), "Best 1,200");
    EXPECT_EQ(FillPlaceholders("{1} and {0}", {"a", "b"}), "b and a");
    // With one argument there is no place 2, {x} is not a number and the last brace never closes,
    // so all three stay as written.
    EXPECT_EQ(FillPlaceholders("{2} {x} {", {"a"}), "{2} {x} {");
}

namespace {
class UiLabelTest : public UiTest {
protected:
    // The plain element goes on the object before the label that writes into it. The label is
    // returned, and the element is left in the field for the checks.
    UILabel* MakeLabel() {
        auto* obj = scene->CreateObject("Label");
        element = obj->AddComponent<engine::UiElement>();
        element->rect = {0, 0, 600, 100};
        element->textSize = 60;
        return obj->AddComponent<UILabel>();
    }
    engine::UiElement* element = nullptr;
};
}  // namespace

TEST_F(UiLabelTest, LocalizedLabelsShowTheLanguagesTextAndKeepKeyAndArguments) {
    Write("localization/LocalizationFonts.json",
          R"({"fonts": [{"key": "NotoSans", "value": [{"family": "Noto Sans",
        "script": "Latn"}]}], "materials": [{"key": "NotoSans", "value": "Plain"}]})");
    Write("localization/LocalizationManager.json", R"({
        "allLanguages": [{"key": "English", "value": "localization/English.json"}],
        "allLanguageCodes": [{"key": "English", "value": ["EN"]}], "allAvailableLanguages": ["English"]})");
    // The manager file above leads from English to this table, whose font entry leads on to
    // NotoSans. The key's text has one numbered place for the argument.
    Write("localization/English.json", R"({"language": "English", "FontLookUp": [{"key": "NotoSans", "value":
        {"font": "NotoSans", "FontLookUp": [{"key": "Plain", "value": "NotoSans"}]}}],
        "languageInfo": [{"key": "UIGameOverScreen/BestScore", "value": "Best {0}"}]})");
    // The language choice is saved: into memory, not the player's folder.
    Trevik::ResetProcessForTests();
    Trevik::SaveLoad::SaveDataManager::SetHandlerForTests(
        std::make_unique<Trevik::SaveLoad::MemorySaveDataHandler>());
    UILabel* label = MakeLabel();
    label->SetOnlyFontText("");  // as a template's text field starts
    label->SetLocalizedText("UIGameOverScreen/BestScore", {"1,200"});
    EXPECT_EQ(element->text, "Best 1,200");
    // The key set last is what a language change shows again, not the empty text before it.
    StaticLocalizationManager::LoadNewLanguage(AllAvailableLanguages::English);
    EXPECT_EQ(element->text, "Best 1,200");
    EXPECT_EQ(element->font, "NotoSans");
    EXPECT_TRUE(label->localized());
    EXPECT_EQ(label->key(), "UIGameOverScreen/BestScore");
    // The arguments are kept unfilled beside the key, so a newly loaded language can put them into
    // its own text.
    EXPECT_EQ(label->arguments(), std::vector<std::string>{"1,200"});
    // A key the table lacks is logged, and the label keeps its text.
    label->SetLocalizedText("Nowhere/Key");
    EXPECT_EQ(element->text, "Best 1,200");
    EXPECT_TRUE(Logged("ID : Nowhere/Key ID not found"));
    label->SetOnlyFontText("plain");
    // Plain text lets go of the key, so the label no longer counts as localized.
    EXPECT_FALSE(label->localized());
    // A number shown after a text is not replaced by it when the language loads again.
    label->SetNumber(5, NumberStyle::N0);
    StaticLocalizationManager::LoadNewLanguage(AllAvailableLanguages::English);
    EXPECT_EQ(element->text, "5");
    label->SetOnlyFontText("plain");
    EXPECT_EQ(element->text, "plain");
    // The loaded language outlives the test, while the folder it was read from is deleted at
    // teardown.
    Trevik::ResetProcessForTests();
}

// The label compares a number with the one it was last given, not with the text on the element, so
// an unchanged number costs no new text. A change of style counts as a change even when the number
// is the same: 1234 goes from +1,234 to +1234.
TEST_F(UiLabelTest, ANumberLabelIsSetOnlyWhenItsNumberChanges) {
    UILabel* label = MakeLabel();
    label->SetNumber(1234, NumberStyle::N0, "+");
    EXPECT_EQ(element->text, "+1,234");
    // Someone else's text in the element stays while the number is the same.
    element->text = "untouched";
    label->SetNumber(1234, NumberStyle::N0, "+");
    EXPECT_EQ(element->text, "untouched");
    label->SetNumber(1234, NumberStyle::F0, "+");
    EXPECT_EQ(element->text, "+1234");
    label->SetNumber(1235, NumberStyle::F0, "+");
    EXPECT_EQ(label->text(), "+1235");
}

TEST_F(UiLabelTest, AnIconMarkupDrawsTheIconBeforeTheText) {
    UILabel* label = MakeLabel();
    label->SetOnlyFontText("<sprite index= 0> 300");
    // The icon number is taken out together with the space after the markup, and text() gives only
    // what is left to read.
    EXPECT_EQ(label->text(), "300");
    EXPECT_EQ(label->icon(), 0);
    auto* icon = label->transform()->Find("Icon");
    auto* text = label->transform()->Find("LabelText");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(text, nullptr);
    // The label's own element has to be emptied, or the text would be drawn twice.
    EXPECT_EQ(element->text, "") << "the text moves next to the icon";
    EXPECT_EQ(text->gameObject()->GetComponent<engine::UiElement>()->text, "300");
    // Screen rectangles put both children in the same space, so their edges can be compared
    // directly.
    const auto iconRect = icon->gameObject()->GetComponent<engine::UiElement>()->screenRect();
    const auto textRect = text->gameObject()->GetComponent<engine::UiElement>()->screenRect();
    EXPECT_LT(iconRect.x + iconRect.w, textRect.x + 1);
    // The icon is at least as wide as the text size of 60 set in MakeLabel, less a float's
    // rounding.
    EXPECT_GE(iconRect.w, 60 - 0.01f);
    label->SetOnlyFontText("plain");
    EXPECT_EQ(element->text, "plain");
    // The text is back in the element at once, but the icon object is given a frame to go away.
    RunFrames(1);
    EXPECT_EQ(label->transform()->Find("Icon"), nullptr);
}
