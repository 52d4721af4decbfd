// Language tables, the catalogue and the font settings as read through the content reader, and the
// content check that holds every table to the game's keys.
#include <gtest/gtest.h>

#include "localization/language_table_reader.h"
#include "localization/localization_check.h"
#include "localization/localization_keys.h"
#include "platform/ui_fonts.h"
#include "support/content_copy.h"

namespace {

using L = AllAvailableLanguages;

// Collects what a read reports, so a test can look for single problems and print all of them when
// it fails.
struct Read {
    ContentProblems problems;
    // The field must match exactly, while the problem needs to contain just the given words.
    bool Has(const std::string& field, const std::string& what) const {
        for (const auto& p : problems)
            if (p.field == field && p.problem.find(what) != std::string::npos) return true;
        return false;
    }
    std::string All() const {
        std::string out;
        for (const auto& p : problems) out += p.Text() + "\n";
        return out;
    }
};

// Reads a table from JSON text; the path serves as the file's name in problems. Problems are added
// to the caller's Read, which must outlive the call.
std::shared_ptr<LocalizationLanguage> Table(const std::string& json, Read& read) {
    ContentFile file("localization/languages/Test.json", engine::Json::parse(json), read.problems);
    return ReadLanguageTable(file);
}

// Registers the shipped fonts first, so that tables naming NotoSans or NotoSansArabic read without
// problems.
class FontsRegistered : public ::testing::Test {
protected:
    void SetUp() override {
        ContentProblems problems;
        ContentFile fonts(LocalizationResourcePath(kLocalizationFontsResource), problems);
        RegisterLocalizationFonts(fonts);
        // A fatal failure here stops the test before it can report misleading font problems.
        ASSERT_TRUE(problems.empty());
    }
    // The registry is shared by the whole process, so it is emptied for the tests that follow.
    void TearDown() override { engine::UiFonts::Clear(); }
};

// The keys of both FontLookUp levels are fragments searched for in the requested names, not full
// names.
TEST_F(FontsRegistered, FontSetsAndMaterialsAreChosenByNameFragments) {
    Read read;
    auto table = Table(R"({"language": "Arabic",
        "FontLookUp": [
          {"key": "Rounded", "value": {"font": "NotoSans", "FontLookUp": [{"key": "Plain", "value": "NotoSans"}]}},
          {"key": "NotoSans", "value": {"font": "NotoSansArabic", "rightAligned": true, "FontLookUp": [
            {"key": "Plain", "value": "NotoSansArabic"},
            {"key": "Outline", "value": "NotoSansArabic Outline"}]}}],
        "languageInfo": [{"key": "A", "value": "a"}]})",
                       read);
    ASSERT_TRUE(read.problems.empty()) << read.All();
    // "NotoSans" picks the second set and "Outline" its second material; the right-aligned flag
    // comes from the set.
    EXPECT_EQ(table->GetFontInfo("NotoSans", "NotoSans Outline"),
              (FontInfo{"NotoSansArabic", "NotoSansArabic Outline", true}));
    // No fragment in the material's name: the first material. No fragment in the font's: the first set.
    EXPECT_EQ(table->GetFontInfo("NotoSansArabic", "NotoSansArabic Glow").material, "NotoSansArabic");
    // "Comic" matches neither key, so the first set, "Rounded", supplies its font NotoSans.
    EXPECT_EQ(table->GetFontInfo("Comic", "").font, "NotoSans");
    EXPECT_EQ(table->GetLanguage("A")->value, "a");
    EXPECT_FALSE(table->GetLanguage("B"));
}

// One table carries several mistakes at once: each is reported under its own field, and reading
// goes on past it.
TEST_F(FontsRegistered, BadTablesKeepWhatCanBeUsed) {
    Read read;
    auto table = Table(R"({"language": "Klingon",
        "FontLookUp": [{"key": "NotoSans", "value": {"font": "Papyrus", "FontLookUp": [{"key": "Plain", "value": "Papyrus"}]}}],
        "languageInfo": [{"key": "A", "value": "first"}, {"key": "A", "value": "second"}, {"key": "B", "value": 3},
                         {"key": "", "value": "x"}, {"value": "y"}]})",
                       read);
    // Even an unknown language name does not cost the caller the table.
    ASSERT_TRUE(table);
    EXPECT_TRUE(read.Has("language", "unknown language 'Klingon'")) << read.All();
    EXPECT_TRUE(read.Has("FontLookUp.NotoSans.font", "'Papyrus' is not a font")) << read.All();
    EXPECT_TRUE(read.Has("FontLookUp.NotoSans.FontLookUp.Plain", "'Papyrus' is not a material"))
        << read.All();
    // Entries are named by index when the key is repeated or unusable, and by key when just the
    // value is wrong.
    EXPECT_TRUE(read.Has("languageInfo[1]", "'A' is listed twice")) << read.All();
    EXPECT_TRUE(read.Has("languageInfo.B", "expected a text")) << read.All();
    EXPECT_TRUE(read.Has("languageInfo[3]", "expected {\"key\"")) << read.All();
    EXPECT_EQ(table->GetLanguage("A")->value, "first");
    // Of the five entries only the first is kept: the repeat, the number, the empty key and the
    // missing key add nothing.
    EXPECT_EQ(table->keys, (std::vector<std::string>{"A"}));
}

// A language has to be known and have a table before it can be offered.
TEST(LocalizationCatalogueReader, UnknownLanguagesAndOddCodesAreLeftOut) {
    ContentProblems problems;
    ContentFile file("localization/LocalizationManager.json", engine::Json::parse(R"({
        "allLanguages": [{"key": "English", "value": "localization/languages/English.json"},
                         {"key": "Elvish", "value": "localization/languages/Elvish.json"}],
        "allLanguageCodes": [{"key": "English", "value": ["en"]}, {"key": "Elvish", "value": ["EL"]},
                             {"key": "English", "value": ["EN", "GB", "X"]}],
        "allAvailableLanguages": ["English", "Hindi", "English", "Elvish"]})"),
                     problems);
    const LocalizationCatalogue c = ReadLocalizationCatalogue(file);
    EXPECT_EQ(c.allLanguages.size(), 1u);
    // The first English entry is refused for its lower-case code, but English still counts as
    // listed, so the third entry is refused as a repeat and nothing is left.
    EXPECT_TRUE(c.allLanguageCodes.empty());
    // Hindi is a known language, but allLanguages gives it no table here, so it is not offered.
    EXPECT_EQ(c.allAvailableLanguages, (std::vector<L>{L::English}));
    std::string all;
    for (const auto& p : problems) all += p.Text() + "\n";
    for (const char* expected :
         {"allLanguages.Elvish: unknown language 'Elvish'",
          "allLanguageCodes.English[0]: expected upper-case letters",
          "allLanguageCodes[2]: 'English' is listed twice", "allAvailableLanguages[1]: 'Hindi' has no table",
          "allAvailableLanguages[2]: 'English' is listed twice",
          "allAvailableLanguages[3]: unknown language 'Elvish'"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
}

// Runs on the real content, so a key or placeholder missing from a shipped table fails here with
// its file and field.
TEST(LanguagesContentCheck, TheShippedTablesHoldEveryKeyWithItsPlaceholders) {
    ContentProblems problems;
    const std::string summary = CheckLanguageTables(problems);
    std::string all;
    for (const auto& p : problems) all += p.Text() + "\n";
    EXPECT_TRUE(problems.empty()) << all;
    EXPECT_NE(summary.find("9 languages"), std::string::npos) << summary;
    // This test has no FontsRegistered fixture to empty the shared font registry, so it does so
    // itself.
    engine::UiFonts::Clear();
}

TEST(LanguagesContentCheck, MissingKeysAndPlaceholderSlipsAreNamed) {
    // The check takes no path yet finds these edits, so the copy has to stay in scope until it has
    // run.
    ContentCopy copy;
    copy.Edit("localization/languages/Spanish.json", [](engine::Json& json) {
        auto& info = json["languageInfo"];
        // erase returns the next entry, so the loop must not advance again after it; continue
        // skips the increment.
        for (auto it = info.begin(); it != info.end();) {
            const std::string key = (*it)["key"];
            if (key == "UITitleScreen/Play" || key == "world_candy") {
                it = info.erase(it);
                continue;
            }
            // The two edits cover both directions: this one drops {1}, which the game fills, and
            // the next adds a {0} that it does not fill.
            if (key == "DailyMissionBlock/Time") (*it)["value"] = "{0} h";
            if (key == "UIGameOverScreen/NewBestScore") (*it)["value"] = "¡{0}!";
            ++it;
        }
    });
    ContentProblems problems;
    CheckLanguageTables(problems);
    std::string all;
    for (const auto& p : problems) all += p.Text() + "\n";
    const std::string file = "localization/languages/Spanish.json: ";
    // The two missing keys differ in origin: for world_candy the message also names the content
    // file and field that use it.
    for (const std::string& expected :
         {file + "languageInfo: missing key 'UITitleScreen/Play'",
          file + "languageInfo: missing key 'world_candy' (worlds/world_types.json: _worldDisplayName)",
          file + "languageInfo.DailyMissionBlock/Time: placeholders {0} where the game fills {0}, {1}",
          file + "languageInfo.UIGameOverScreen/NewBestScore: placeholders {0} where the game fills none"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    // Exactly one problem per edit, so nothing is reported twice and the other tables stay free of
    // problems.
    EXPECT_EQ(problems.size(), 4u) << all;
    engine::UiFonts::Clear();
}

TEST(LanguageKeys, EveryKeyOnceAndContentKeysFound) {
    std::set<std::string> seen;
    // insert returns false in second for a key already seen, which makes a repeated key fail by
    // name.
    for (const LocalizationKeyUse& k : AllLocalizationKeys()) EXPECT_TRUE(seen.insert(k.key).second) << k.key;
    bool world = false;
    // Keys taken from content are a separate list, checked here through one world's name.
    for (const ContentKey& k : ContentLocalizationKeys()) world |= k.key == "world_sea";
    EXPECT_TRUE(world);
}

}  // namespace
