// The language choice under "_LocalizationSaveData": chosen from the locale at a first launch,
// stored at every load, and English (stored back) for anything stored that cannot be used.
#include <gtest/gtest.h>

#include "foundation/analytics_events.h"
#include "localization/labels_fixture.h"
#include "localization/language_names.h"

namespace {

using L = AllAvailableLanguages;

// Records analytics events beside the label fixture, so a test can tell a language picked from the
// locale, which sends an event, from one read from the store, which sends none.
class SavedLanguageTest : public LabelsTest {
protected:
    static constexpr const char* kKey = StaticLocalizationManager::SaveDataKey;
    void SetUp() override {
        LabelsTest::SetUp();
        // The observer captures `this`, so TearDown has to remove it before the fixture is
        // destroyed.
        analyticsId_ =
            AnalyticsEvents::AddObserver([this](const std::string& name, const engine::Json& parameters) {
                analytics.push_back(name + " " + parameters.dump());
            });
    }
    void TearDown() override {
        AnalyticsEvents::RemoveObserver(analyticsId_);
        LabelsTest::TearDown();
    }
    static L Current() { return StaticLocalizationManager::GetCurrentLanguage().language; }
    std::vector<std::string> analytics;
    int analyticsId_ = 0;
    // A new process start whose blob holds `record` under the key (none when empty).
    void StartWith(const std::string& record) {
        // The record has to be written before the restart, so that the new start finds it.
        if (!record.empty()) SDM::WriteString(kKey, record);
        Restart();
    }
};

TEST_F(SavedLanguageTest, FirstLaunchPicksTheLocalesLanguageAndStoresIt) {
    // Set after SetUp and still effective, because the language is chosen only when it is first
    // asked for. The region MX does not matter for Spanish.
    setenv("LANG", "es_MX.UTF-8", 1);
    EXPECT_EQ(Current(), L::Spanish);
    EXPECT_EQ(Stored(kKey), R"({"currentLanguageSelected":3})");
    EXPECT_EQ(analytics, (std::vector<std::string>{R"(System_Language_Set {"Language":"Spanish"})"}));
    EXPECT_NE(Stored().find("_LocalizationSaveData"), std::string::npos);  // saved, not only written
}

TEST_F(SavedLanguageTest, EnUsPicksEnglishUsaAndCLocalePicksEnglish) {
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(Current(), L::EnglishUSA);
    // The first half stored English (US), which would win over the new locale, so the store is
    // emptied before the second half.
    InstallStore("");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Current(), L::English);
}

TEST_F(SavedLanguageTest, TheStoredChoiceWinsOverTheLocale) {
    StartWith(R"({"currentLanguageSelected":7})");
    // The locale says Russian while index 7 is stored. No event is expected, as nothing was chosen
    // from the locale.
    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(Current(), L::Arabic);
    EXPECT_TRUE(analytics.empty());
}

TEST_F(SavedLanguageTest, UnusableRecordsLoadEnglishAndStoreIt) {
    // Text that is no JSON, a list in place of the object, an index one past the last language
    // (valid ones are 0 to 8), a negative index, a name and a fraction.
    const char* records[] = {"not json",
                             "[1]",
                             R"({"currentLanguageSelected":9})",
                             R"({"currentLanguageSelected":-1})",
                             R"({"currentLanguageSelected":"Hindi"})",
                             R"({"currentLanguageSelected":1.5})"};
    for (const char* record : records) {
        // Overwrites the English record that the round before left in the store.
        StartWith(record);
        EXPECT_EQ(Current(), L::English) << record;
        EXPECT_EQ(Stored(kKey), R"({"currentLanguageSelected":0})") << record;
        EXPECT_EQ(Kept(kKey).back(), record);  // kept beside the store before it was replaced
    }
}

TEST_F(SavedLanguageTest, LoadingALanguageStoresIt) {
    StaticLocalizationManager::LoadNewLanguage(L::Tamil);
    // Only what was stored survives the restart, so Tamil afterwards proves that loading wrote it.
    Restart();
    EXPECT_EQ(Current(), L::Tamil);
    EXPECT_EQ(StaticLocalizationManager::allLoadedData().currentLanguageSelected, 2);
}

TEST_F(SavedLanguageTest, ASaveLoadedLaterSwitchesTheLiveLabels) {
    LocalizedText* label = Label();
    label->SetLocalizedText("UITitleScreen/Play");
    SDM::WriteString(kKey, R"({"currentLanguageSelected":6})");
    // Save() hands Load() the data with index 6 just written, so this acts as a save arriving
    // while labels are already on screen.
    SDM::Load(SDM::Save());  // the reload callbacks run
    EXPECT_EQ(Current(), L::Russian);
    EXPECT_EQ(Element(label).text, "Играть");
}

}  // namespace
