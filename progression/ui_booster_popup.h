#pragma once
// The run-start booster popup: the worn outfit's boosted power-ups, each offered free for a
// rewarded video, under a five-second ring on real time. Opening it pauses the run; closing it
// (the ring ran out, or the video's answer came) hands the run to the resume count-down. A video
// watched to the end starts the chosen power-up; any other outcome closes without one.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "outfits/booster_countdown.h"
#include "platform/ads.h"
#include "ui/ui_view.h"

class GameEvent;
namespace Trevik::UI {
class UILabel;
}

/// One offered power-up: its slot in the template and its kind.
struct UI_BoosterOption {
    std::string type;
    /// The interface icon on its badge; -1 when its look names none.
    int icon = -1;
    engine::UiElement* slot = nullptr;
    engine::GameObject* activeButton = nullptr;
    engine::GameObject* inactiveButton = nullptr;

    /// Shows the button that says whether a video can be watched now.
    void CheckActive(bool active) const;
};

class UI_BoosterPopup : public Trevik::UI::UIPopup {
public:
    /// Option slots a template holds: "option0" … with controls "booster-0" ….
    static constexpr int kSlots = 4;
    /// The element names a template must have.
    static std::vector<std::string> Elements();
    static std::vector<std::string> Controls();

    GameEvent* pausedEvent = nullptr;
    GameEvent* resumeDelayEvent = nullptr;
    /// The event that starts each power-up kind (the scene fills it before the popup opens).
    std::vector<std::pair<std::string, GameEvent*>> pickUpTypeToEventTable;
    std::string soundEffectTicking = "ui_tick";

    BoosterCountdown countdown;
    std::vector<UI_BoosterOption> options;

    void Awake() override;
    void Update() override;
    void PreClosingChecks() override;
    /// The run waits for the ring: a tap beside the panel does nothing.
    void OnBlockerTapped() override {}

    /// Fills the slots with the worn outfit's boosted kinds, in order, except the excluded one.
    void SetupBoosterScreen();
    /// The option's button: with a video ready the ring stops and the video plays.
    void WatchAd(const std::string& type);
    bool videoShown() const { return videoShown_; }

private:
    void CheckAdReady();
    /// Draws icon `icon` over the badge, in place of one drawn before.
    void ShowIcon(engine::UiElement& badge, int icon);
    void OnVideo(engine::AdEvent event, const std::string& type);
    void Finish();
    Trevik::UI::UILabel* countdownText_ = nullptr;
    engine::UiElement* countdownRing_ = nullptr;
    bool videoShown_ = false;
    bool finished_ = false;
    bool resumed_ = false;
};
