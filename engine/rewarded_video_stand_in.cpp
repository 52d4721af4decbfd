// The stand-in rewarded video: ready after a set real time, shown as a full-screen panel with a
// count-down and a skip control, ending with the outcome it was told to give.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ads.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace engine {
namespace {

class StandInPanel;

// `showing` and `callback` belong together: ShowVideo sets both, End and Recover clear both. The
// panel is made for the first video, then hidden and shown again for later ones.
class StandInVideos : public RewardedVideoService {
public:
    StandInVideoOptions options;
    double readyAt = 0;  // real time
    bool showing = false;
    AdCallback callback;

    bool VideoIsReady() override {
        Recover();
        // The tiny tolerance keeps rounding in the clock sum from delaying a video that is due
        // exactly now.
        return !options.neverReady && !showing && Time::realtimeSinceStartup() + 1e-9 >= readyAt;
    }
    // A panel torn down with the world (tests) leaves no video showing.
    void Recover() {
        // `showing` without a panel means that End can no longer come from the panel, so the state
        // is cleared here. The callback is dropped without an event, and the sound that ShowVideo
        // paused resumes.
        if (showing && !panel_) {
            showing = false;
            callback = nullptr;
            Sound().SetPaused(false);
        }
    }
    void ShowVideo(AdCallback cb) override;
    void End(bool watched, bool failed);

private:
    Ref<StandInPanel> panel_;
};

StandInVideos& StandIn() {
    static StandInVideos s;
    return s;
}
RewardedVideoService*& Current() {
    static RewardedVideoService* current = nullptr;
    return current;
}

UiElement* Element(GameObject* parent, const std::string& name, UiRect rect, Color color, int order) {
    auto* obj = parent->CreateChild(name);
    auto* e = obj->AddComponent<UiElement>();
    e->rect = rect;
    e->color = color;
    e->sortOrder = order;
    return e;
}

// On a persistent object while a video plays: counts down on real time and offers the skip.
class StandInPanel : public Component {
public:
    // The cover takes this order and the parts on it take the next four, so that each part lies
    // above what it is placed on.
    static constexpr int kOrder = 5000;
    double left = 0;
    bool failing = false;
    UiElement* counter = nullptr;

    static StandInPanel* Create() {
        LifecycleBatch batch;
        auto* obj = SceneManager::Persistent().CreateObject("[Rewarded Video]");
        auto* panel = obj->AddComponent<StandInPanel>();
        auto* cover = obj->AddComponent<UiElement>();
        cover->rect = {0, 0, kUiWidth, kUiHeight};
        cover->color = {0.08f, 0.06f, 0.18f, 0.97f};
        cover->sortOrder = kOrder;
        // Any tap on the cover is swallowed: the game under it waits.
        cover->onClick = [] {};
        auto* screen = Element(obj, "Screen", {90, 560, 900, 560}, {0.25f, 0.2f, 0.5f, 1}, kOrder + 1);
        screen->cornerRadius = 40;
        auto* play = Element(screen->gameObject(), "Play", {370, 200, 160, 160}, {1, 1, 1, 0.9f}, kOrder + 2);
        play->shape = UiShape::TriangleRight;
        panel->counter = Element(obj, "Counter", {0, 1180, kUiWidth, 200}, {0, 0, 0, 0}, kOrder + 2);
        panel->counter->textSize = 140;
        auto* skip = Element(obj, "Skip", {680, 1540, 320, 180}, {1, 1, 1, 0.95f}, kOrder + 3);
        skip->cornerRadius = 60;
        skip->controlId = "ad-skip";
        // A tap ends the video as not watched whatever outcome was configured, so the caller gets
        // the close event alone.
        skip->onClick = [] { StandIn().End(false, false); };
        auto* arrow =
            Element(skip->gameObject(), "Arrow", {40, 45, 90, 90}, {0.2f, 0.25f, 0.4f, 1}, kOrder + 4);
        arrow->shape = UiShape::TriangleRight;
        auto* bar = Element(skip->gameObject(), "Bar", {135, 45, 22, 90}, {0.2f, 0.25f, 0.4f, 1}, kOrder + 4);
        bar->cornerRadius = 6;
        return panel;
    }

    void Update() override {
        // A failure is reported from the first update and not from ShowVideo, so the callback
        // arrives after ShowVideo has returned to its caller.
        if (failing) {
            failing = false;
            StandIn().End(false, true);
            return;
        }
        // Unscaled time, so the count-down goes on while the game's time scale is 0.
        left -= Time::unscaledDeltaTime();
        // Rounded up, so 2.3 seconds left reads 3, and 0 appears only when the time is up.
        if (counter) counter->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0, left))));
        // Running to the end counts as watched only for the Finish outcome; with Skip it ends like
        // a tap on the skip control.
        if (left <= 1e-9)
            StandIn().End(StandIn().options.outcome == StandInVideoOptions::Outcome::Finish, false);
    }
};

// Does nothing when no video is ready, and `cb` is then never called. Otherwise the callback is
// held until End.
void StandInVideos::ShowVideo(AdCallback cb) {
    if (!VideoIsReady()) return;
    showing = true;
    callback = std::move(cb);
    Sound().SetPaused(true);
    // Made again only if the earlier panel is gone; End merely deactivates it.
    if (!panel_) panel_ = Ref<StandInPanel>(StandInPanel::Create());
    panel_->gameObject()->SetActive(true);
    panel_->left = options.length;
    panel_->failing = options.outcome == StandInVideoOptions::Outcome::Fail;
    panel_->counter->text = std::to_string(static_cast<int>(std::ceil(options.length)));
    // A video that cannot be shown covers nothing.
    if (panel_->failing)
        panel_->GetComponent<UiElement>()->alpha = 0;
    else
        panel_->GetComponent<UiElement>()->alpha = 1;
    Log::Info(std::string("Rewarded video shown (stand-in, ") +
              (options.outcome == StandInVideoOptions::Outcome::Finish ? "finish"
               : options.outcome == StandInVideoOptions::Outcome::Skip ? "skip"
                                                                       : "fail") +
              ")");
}

// Closes the video and reports it: a failure sends the fail event and then close, a watched video
// sends finish and then close, a skipped one sends close alone. A second call for the same video
// returns at the first line, so the events go out once.
void StandInVideos::End(bool watched, bool failed) {
    if (!showing) return;
    showing = false;
    if (panel_) panel_->gameObject()->SetActive(false);
    // The wait for the next video counts from the end of this one, not from its start.
    readyAt = Time::realtimeSinceStartup() + kVideoReloadSeconds;
    Sound().SetPaused(false);
    // The callback runs last and from a local, when all state is already reset. It may therefore
    // start another video, which stores a new callback in the member, without disturbing the one
    // being run.
    AdCallback cb = std::move(callback);
    callback = nullptr;
    if (!cb) return;
    if (failed) {
        cb(AdEvent::AdEventShowFail, "the video could not be shown");
    } else if (watched) {
        cb(AdEvent::AdEventFinish, "");
    }
    cb(AdEvent::AdEventClose, "");
}

// The whole text must be a number from 0 to 86400: "2.5" and "1e3" pass, while "5s", "-1", "inf"
// and an empty text fail. `out` is left untouched on failure.
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v) || v < 0 || v > 86400) return false;
    out = v;
    return true;
}

}  // namespace

RewardedVideoService& RewardedVideos() {
    return Current() ? *Current() : StandIn();
}

RewardedVideoService& StandInRewardedVideos() {
    return StandIn();
}

void SetRewardedVideos(RewardedVideoService* service) {
    Current() = service;
}

void ConfigureStandInVideos(const StandInVideoOptions& options) {
    StandInVideos& s = StandIn();
    s.options = options;
    // The delay counts from this call, not from the start of the process.
    s.readyAt = Time::realtimeSinceStartup() + options.readyAfter;
    s.showing = false;
    s.callback = nullptr;
}

// Stops at the first bad value and explains it in `error`. `out` is written only when all three
// values are good, so a failed call leaves the caller's options as they were.
bool ParseStandInVideoOptions(const std::string& readyAfter, const std::string& outcome,
                              const std::string& length, StandInVideoOptions& out, std::string& error) {
    StandInVideoOptions o;
    if (readyAfter == "never") {
        o.neverReady = true;
    } else if (!ParseSeconds(readyAfter, o.readyAfter)) {
        error = "--ad-ready-after: expected seconds (0 to 86400) or 'never', not '" + readyAfter + "'";
        return false;
    }
    if (outcome == "finish") {
        o.outcome = StandInVideoOptions::Outcome::Finish;
    } else if (outcome == "skip") {
        o.outcome = StandInVideoOptions::Outcome::Skip;
    } else if (outcome == "fail") {
        o.outcome = StandInVideoOptions::Outcome::Fail;
    } else {
        error = "--ad-outcome: expected finish, skip or fail, not '" + outcome + "'";
        return false;
    }
    // ParseSeconds accepts 0, which suits the delay but not a length, hence the extra test.
    if (!ParseSeconds(length, o.length) || o.length <= 0) {
        error = "--ad-length: expected seconds above 0 (up to 86400), not '" + length + "'";
        return false;
    }
    out = o;
    return true;
}

}  // namespace engine
