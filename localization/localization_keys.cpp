#include "localization/localization_keys.h"

#include <array>
#include <string_view>

#include "platform/content.h"

namespace {

constexpr LocalizationKeyUse kKeys[] = {
    // Run screens.
    {"UIGameOverScreen/BestScore", 1},
    {"UIGameOverScreen/NewBestScore", 0},
    {"UIGamePlayScreen/PetMeterFull", 0},
    // Pets and rewards.
    {"UIPetGallery/Missing", 0},
    {"GeneralReward/Diamonds", 0},
    {"GeneralReward/PetTokens", 0},
    // Missions, calendar and shop timers: hours and minutes, or days and hours.
    {"DailyMissionBlock/Time", 2},
    {"DailyMissionBlock/TimeDays", 2},
    {"DailyMissionBlock/New", 0},
    {"DailyMissionBlock/Claim", 0},
    {"UI_Calendar/Day", 1},
    {"UI_Calendar/FinalReward", 1},
    {"UI_Calendar/TimeLeft", 2},
    {"UI_Store_Reward/CLAIM", 0},
    {"UI_Store_Reward/Time", 2},
    // Notifications.
    {"UI_NotificationPopup/NewBestScore", 0},
    {"UI_NotificationPopup/DailyMissionComplete", 0},
    {"UI_NotificationPopup/AchievmentCompleted", 0},
    {"LocalNotification/DailyReward/Title", 0},
    {"LocalNotification/DailyReward/Body", 0},
    // The rating prompt; its message names the game.
    {"UI_StoreReview/Title", 0},
    {"UI_StoreReview/Message", 1},
    {"UI_StoreReview/Low Rating Message", 0},
    {"UI_StoreReview/High Rating Message", 0},
    {"UI_StoreReview/Postpone Button Title", 0},
    {"UI_StoreReview/Refuse Button Title", 0},
    {"UI_StoreReview/Rate Button Title", 0},
    {"UI_StoreReview/Cancel Button Title", 0},
    {"UI_StoreReview/Feedback Button Title", 0},
    // The language popup: its title, and the language's own name and OK in each language.
    {"UI_LanguageChangerScreen/Title", 0},
    {"UI_LanguageChangerScreen/LanguageName", 0},
    {"UI_LanguageChangerScreen/Set", 0},
    // The title screen.
    {"UITitleScreen/Play", 0},
    {"UITitleScreen/Language", 0},
    // The title's music and sound switches and daily gift, until settings and the shop have them.
    {"UITitleScreen/Music", 0},
    {"UITitleScreen/Sounds", 0},
    {"UITitleScreen/DailyReward", 0},
    // The update popup of the start-up scene and the title's rate-us question.
    {"UI_NewAppScreen/Title", 0},
    {"UI_NewAppScreen/ForcedMessage", 0},
    {"UI_NewAppScreen/OptionalMessage", 0},
    {"UI_NewAppScreen/Update", 0},
    {"UI_NewAppScreen/Later", 0},
    {"UIRateUsPopup/Question", 0},
    {"UIRateUsPopup/Yes", 0},
    {"UIRateUsPopup/No", 0},
};

// Fields of content records that hold a localization key.
constexpr std::array<std::string_view, 7> kKeyFields = {"_worldDisplayName", "worldDisplayName", "petName",
                                                        "actualName",        "typeName",         "nameKey",
                                                        "descriptionKey"};

void Collect(const engine::Json& json, const std::string& file, std::vector<ContentKey>& out) {
    if (json.is_object()) {
        for (const auto& [name, value] : json.items()) {
            bool keyField = false;
            for (std::string_view f : kKeyFields) keyField |= name == f;
            if (keyField && value.is_string() && !value.get_ref<const std::string&>().empty())
                out.push_back({value.get<std::string>(), file + ": " + name});
            else
                Collect(value, file, out);
        }
    } else if (json.is_array()) {
        for (const auto& value : json) Collect(value, file, out);
    }
}

}  // namespace

std::span<const LocalizationKeyUse> AllLocalizationKeys() {
    return kKeys;
}

const LocalizationKeyUse* FindLocalizationKey(const std::string& key) {
    for (const LocalizationKeyUse& k : kKeys)
        if (key == k.key) return &k;
    return nullptr;
}

std::vector<ContentKey> ContentLocalizationKeys() {
    std::vector<ContentKey> out;
    for (const std::string& path : engine::Content::List("")) {
        if (path.rfind("localization/", 0) == 0) continue;
        if (auto asset = engine::Content::Load(path); asset && asset->json) Collect(*asset->json, path, out);
        engine::Content::Release(path);  // the check reads each file once
    }
    return out;
}
