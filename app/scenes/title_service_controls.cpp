/*
 * Builds two sound switches and the daily gift button. Each switch keeps no state of its own: a
 * press reads the current volume from the sound system, sets the opposite, asks for a save and
 * recolours the button from the volume read back. The gift button leaves the press to its
 * TitleDailyGiftButton component, which gets the label, the badge and a claim callback that passes
 * the reminder's time and texts to the notification system.
 */
#include "app/scenes/title_service_controls.h"

#include <string>

#include "app/scenes/scene_building.h"
#include "audio/game_sounds.h"
#include "audio/static_sound_system.h"
#include "foundation/logger.h"
#include "foundation/save_data_manager.h"
#include "localization/localized_text.h"
#include "localization/static_localization_manager.h"
#include "progression/title_daily_gift_button.h"
#include "services/static_push_notification_system.h"
#include "services/wall_clock.h"
#include "ui/ui_icons.h"
#include "ui/ui_label.h"

namespace {

const engine::Color kOn{0.45f, 0.55f, 0.95f, 1};
const engine::Color kOff{0.6f, 0.6f, 0.65f, 1};

// A switch shows its volume: bright when on, grey when off.
void Show(engine::UiElement* button, float volume) {
    // Any volume above zero counts as on, the same test that the press handlers use; keep them
    // alike, or colour and action will disagree.
    button->color = volume > 0 ? kOn : kOff;
}

// A missing key is logged and gives an empty string, so a lacking translation does not stop the
// claim callback.
std::string Localization(const std::string& key) {
    const auto info = StaticLocalizationManager::GetLocalization(key);
    if (!info) Logger::LogError("Daily reward reminder: no text for " + key);
    return info ? info->value : "";
}

}  // namespace

void BuildTitleServiceControls(engine::Scene& scene, engine::Transform* parent) {
    using scenes::Button;
    // Created with an empty handler, because the real one captures `music`, which has no value
    // until Button returns.
    engine::UiElement* music = Button(
        scene, "music-toggle", {40, 1720, 260, 130}, "", kOn, [] {}, parent);
    music->onClick = [music] {
        // Toggles between 0 and 1 without remembering a level: a volume of 0.4 goes to 0 on the
        // first press and to 1 on the second.
        StaticSoundSystem::SetMusicVolume(StaticSoundSystem::globalMusicVolume() > 0 ? 0.0f : 1.0f);
        Trevik::SaveLoad::SaveDataManager::DelayedSave();
        Show(music, StaticSoundSystem::globalMusicVolume());
        GameSounds::Play("ui_button");
    };
    music->textSize = 56;
    music->gameObject()->AddComponent<LocalizedText>()->SetLocalizedText("UITitleScreen/Music");
    // Sets the starting colour from the current volume; the button was created in the on colour
    // whatever the setting.
    Show(music, StaticSoundSystem::globalMusicVolume());

    engine::UiElement* effects = Button(
        scene, "effects-toggle", {780, 1720, 260, 130}, "", kOn, [] {}, parent);
    // Set after creation for the same reason as the music handler. The click sound comes last, so
    // it is requested under the new effects volume.
    effects->onClick = [effects] {
        StaticSoundSystem::SetSPXVolume(StaticSoundSystem::globalSPXVolume() > 0 ? 0.0f : 1.0f);
        Trevik::SaveLoad::SaveDataManager::DelayedSave();
        Show(effects, StaticSoundSystem::globalSPXVolume());
        GameSounds::Play("ui_button");
    };
    effects->textSize = 56;
    effects->gameObject()->AddComponent<LocalizedText>()->SetLocalizedText("UITitleScreen/Sounds");
    Show(effects, StaticSoundSystem::globalSPXVolume());

    // The daily gift: a press claims it when it is ready; the next is ready at the coming
    // midnight, and the reminder says so.
    auto* holder = scene.CreateObject("DailyGiftButton");
    holder->transform()->SetParent(parent);
    auto* gift = holder->AddComponent<TitleDailyGiftButton>();
    // Here the handler can be given at once, since the component it captures already exists.
    gift->button = Button(
        scene, "daily-reward", {580, 750, 440, 160}, "", {1.0f, 0.6f, 0.25f, 1}, [gift] { gift->Pressed(); },
        holder->transform());
    gift->button->cornerRadius = 80;
    // The present tells a child what the button is before any word does.
    Trevik::UI::BuildIcon(scene, gift->button->transform(), static_cast<int>(Trevik::UI::UiIcon::Gift),
                          {20, 15, 130, 130}, gift->button->sortOrder + 1);
    auto* text =
        scenes::Label(scene, "DailyGiftLabel", {150, 0, 280, 160}, "", 56, gift->button->transform());
    text->sortOrder = gift->button->sortOrder + 1;
    gift->label = text->gameObject()->AddComponent<Trevik::UI::UILabel>();
    auto* badge = scenes::Panel(scene, "DailyGiftBadge", {390, -25, 80, 80}, {1, 0.3f, 0.3f, 1},
                                gift->button->transform());
    badge->cornerRadius = 40;
    // Two above the button, over the icon and label at one above; the mark goes one higher still.
    badge->sortOrder = gift->button->sortOrder + 2;
    scenes::Label(scene, "DailyGiftBadgeMark", {0, 0, 80, 80}, "!", 60, badge->transform())->sortOrder =
        badge->sortOrder + 1;
    gift->badge = badge;
    // Midnight and both texts are worked out at the moment of the claim, not when the title is
    // built, so a title left open past midnight or switched to another language still passes
    // current values.
    gift->onClaimed = [] {
        StaticPushNotificationSystem::DailyRewardClaimed(services_clock::NextLocalMidnight(),
                                                         Localization("LocalNotification/DailyReward/Title"),
                                                         Localization("LocalNotification/DailyReward/Body"));
    };
}
