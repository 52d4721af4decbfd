/*
 * Offers the worn outfit's power-ups for a rewarded video while a countdown runs. Awake raises the
 * pause event, fills the slots and sets the buttons; Update then steps the countdown until it asks
 * to close. Choosing an option stops the countdown and starts a video, whose answer arrives in
 * OnVideo and may raise the power-up's event. Both paths end in Finish, where a flag lets only the
 * first one count, and PreClosingChecks raises the resume event.
 */
#include "progression/ui_booster_popup.h"

#include "flow/screens/screen_effects.h"
#include "foundation/game_event.h"
#include "foundation/logger.h"
#include "foundation/shared_assets.h"
#include "outfits/outfit_bonus_content.h"
#include "outfits/static_local_outfit_data_manager.h"
#include "platform/time.h"
#include "progression/mission_label.h"
#include "ui/ui_icons.h"
#include "ui/ui_label.h"

namespace {

std::string Slot(int i) {
    return "option" + std::to_string(i);
}

}  // namespace

// SetupBoosterScreen looks elements up by these same names, such as option0Active or
// option0BadgeText, so a change here must be made there too.
std::vector<std::string> UI_BoosterPopup::Elements() {
    std::vector<std::string> names{"countdownText", "countdownRing"};
    for (int i = 0; i < kSlots; ++i)
        for (const char* part : {"", "Active", "Inactive", "Badge", "BadgeText", "Name"})
            names.push_back(Slot(i) + part);
    return names;
}

// These ids must match the ones SetupBoosterScreen binds to the options.
std::vector<std::string> UI_BoosterPopup::Controls() {
    std::vector<std::string> ids;
    for (int i = 0; i < kSlots; ++i) ids.push_back("booster-" + std::to_string(i));
    return ids;
}

void UI_BoosterOption::CheckActive(bool active) const {
    if (activeButton) activeButton->SetActive(active);
    if (inactiveButton) inactiveButton->SetActive(!active);
}

void UI_BoosterPopup::Awake() {
    UIPopup::Awake();
    // An event assigned before the popup awakes is kept; the shared one only fills a gap.
    if (!pausedEvent) pausedEvent = &SharedAssets::Event(SharedNames::pausedEvent);
    if (!resumeDelayEvent) resumeDelayEvent = &SharedAssets::Event(SharedNames::resumeDelayEvent);
    countdownText_ = Label("countdownText");
    countdownRing_ = Element("countdownRing");
    ShowMissionText(Label("Title"), "BoosterPopup/Title");
    screen_effects::Raise(pausedEvent);
    SetupBoosterScreen();
    // Needs the options filled in by the line above, and sets their buttons before the first
    // Update.
    CheckAdReady();
}

void UI_BoosterPopup::SetupBoosterScreen() {
    options.clear();
    std::vector<std::string> kinds;
    const OutfitLocalData* worn = StaticLocalOutfitDataManager::GetRunnerOutfit();
    const OutfitGameDataParent* row =
        worn ? StaticLocalOutfitDataManager::Rows().Find(worn->outfitBaseID) : nullptr;
    const BoosterSettings& settings = StaticBoosterSettings();
    // Without a worn outfit, or without a row for it, no kind is collected: all slots are hidden
    // and only the countdown remains.
    if (row)
        for (const std::string& kind : row->allPickUpBonuses)
            if (kind != settings.excludedType) kinds.push_back(kind);
    if (static_cast<int>(kinds.size()) > kSlots) {
        Logger::LogWarning("The booster popup shows the first " + std::to_string(kSlots) +
                           " of the outfit's " + std::to_string(kinds.size()) + " power-ups");
        kinds.resize(kSlots);
    }
    // The options share the slots' row, each centred in its part of it.
    const int shown = static_cast<int>(kinds.size());
    // The row runs from the left edge of slot 0 to the right edge of the last slot found, measured
    // before the loop below moves any of them.
    float left = 0, right = 0;
    for (int i = 0; i < kSlots; ++i)
        if (engine::UiElement* slot = Element(Slot(i))) {
            if (i == 0) left = slot->rect.x;
            right = slot->rect.x + slot->rect.w;
        }
    // For a row from 0 to 400 with two options in slots 80 wide, a cell is 200 and the slots land
    // at x 60 and 260. With nothing shown the width is 0, which avoids a division by zero.
    const float cell = shown > 0 ? (right - left) / static_cast<float>(shown) : 0;
    for (int i = 0; i < kSlots; ++i) {
        engine::UiElement* slot = Element(Slot(i));
        if (!slot) continue;
        slot->gameObject()->SetActive(i < shown);
        if (i >= shown) continue;
        slot->rect.x = left + cell * static_cast<float>(i) + (cell - slot->rect.w) / 2;
        UI_BoosterOption option;
        option.type = kinds[i];
        option.slot = slot;
        if (auto* e = Element(Slot(i) + "Active")) option.activeButton = e->gameObject();
        if (auto* e = Element(Slot(i) + "Inactive")) option.inactiveButton = e->gameObject();
        // A kind without a look is still offered and bound; it only keeps icon -1 and the
        // template's own badge and name.
        if (const BoosterTypeLook* look = settings.Find(option.type)) {
            option.icon = Trevik::UI::IconByName(look->icon);
            engine::UiElement* badge = Element(Slot(i) + "Badge");
            if (badge) badge->color = look->color;
            // The kind's picture fills its badge; the short label stands in only without one.
            if (auto* text = Label(Slot(i) + "BadgeText"))
                text->SetOnlyFontText(option.icon < 0 ? look->label : "");
            if (badge && option.icon >= 0) ShowIcon(*badge, option.icon);
            ShowMissionText(Label(Slot(i) + "Name"), look->typeName);
        }
        options.push_back(option);
        // The kind is captured by value, because the local `option` is gone by the time the button
        // is pressed.
        BindControl("booster-" + std::to_string(i), [this, type = option.type] { WatchAd(type); });
    }
}

void UI_BoosterPopup::ShowIcon(engine::UiElement& badge, int icon) {
    // The old icons are gathered first and destroyed afterwards, so the child list is not changed
    // while it is being walked.
    std::vector<engine::GameObject*> drawn;
    for (engine::Transform* child : badge.transform()->children())
        if (child->gameObject()->name() == "Icon") drawn.push_back(child->gameObject());
    for (engine::GameObject* old : drawn) engine::Destroy(old);
    // The margin comes from the width and is used on all four sides: a badge 50 wide gets 6,
    // leaving an icon 38 wide.
    const float inset = badge.rect.w * 0.12f;
    Trevik::UI::BuildIcon(*gameObject()->scene(), badge.transform(), icon,
                          {inset, inset, badge.rect.w - 2 * inset, badge.rect.h - 2 * inset},
                          badge.sortOrder + 1);
}

void UI_BoosterPopup::CheckAdReady() {
    // Once a video has been started, the options stay inactive even if another video becomes
    // ready.
    const bool ready = !videoShown_ && engine::RewardedVideos().VideoIsReady();
    for (const UI_BoosterOption& option : options) option.CheckActive(ready);
}

void UI_BoosterPopup::Update() {
    // Asked again in each frame, since a video can become ready or stop being so while the popup
    // is open.
    CheckAdReady();
    if (finished_) return;
    const BoosterCountdown::Frame frame = countdown.Step(engine::Time::unscaledDeltaTime());
    if (countdownRing_) countdownRing_->fill = frame.fill;
    // The digit is optional: a frame without one leaves the text as it stands.
    if (frame.digit && countdownText_) countdownText_->SetOnlyFontText(std::to_string(*frame.digit));
    if (frame.tick) screen_effects::PlaySound(soundEffectTicking);
    if (frame.close) Finish();
}

void UI_BoosterPopup::WatchAd(const std::string& type) {
    if (finished_ || videoShown_ || !engine::RewardedVideos().VideoIsReady()) return;
    // Set before the video is requested, so a second tap is refused from here on.
    videoShown_ = true;
    // Otherwise the countdown could run out and close the popup during the video.
    countdown.pauseTimer = true;
    CheckAdReady();
    // The answer may come after the popup is gone, so the callback holds a reference it can test
    // instead of a plain `this`.
    engine::Ref<UI_BoosterPopup> self(this);
    engine::RewardedVideos().ShowVideo([self, type](engine::AdEvent event, const std::string&) {
        if (UI_BoosterPopup* popup = self.get()) popup->OnVideo(event, type);
    });
}

void UI_BoosterPopup::OnVideo(engine::AdEvent event, const std::string& type) {
    if (finished_) return;
    if (event == engine::AdEvent::AdEventFinish) {
        GameEvent* start = nullptr;
        // The loop does not stop at a match, so if a kind is listed twice the later entry is used.
        for (const auto& [kind, e] : pickUpTypeToEventTable)
            if (kind == type) start = e;
        if (start) {
            Logger::Log("The booster video was watched: " + type + " starts");
            start->Raise();
        } else {
            Logger::LogError("The booster has no power-up event for " + type);
        }
    }
    // Whichever event arrives first ends the popup, with or without a power-up; later ones stop at
    // the test of finished_ above.
    Finish();
}

void UI_BoosterPopup::Finish() {
    if (finished_) return;
    // Set before closing begins, so Update steps the countdown no further while the popup is still
    // there.
    finished_ = true;
    CloseSoon();
}

void UI_BoosterPopup::PreClosingChecks() {
    // A repeated call must not raise the resume event again, as that would signal a second resume
    // for one pause.
    if (resumed_) return;
    resumed_ = true;
    screen_effects::Raise(resumeDelayEvent);
}
