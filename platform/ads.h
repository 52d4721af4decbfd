#pragma once
// Rewarded videos: asking whether one is ready, and showing one with a callback that hears what
// happened. A watched video gives Finish then Close, a skipped one Close alone, one that could not
// be shown ShowFail then Close. Rewards are granted on Finish only.
//
// Until the game has a real ad service the stand-in below plays: after a set real time it has a
// video ready; showing it covers the screen with a count-down and a skip control ("ad-skip").
#include <functional>
#include <string>

namespace engine {

enum class AdEvent : int {
    AdEventClick = 0,
    AdEventClose = 1,
    AdEventShowSuccess = 2,
    AdEventShowFail = 3,
    AdEventFinish = 4,
};
using AdCallback = std::function<void(AdEvent event, const std::string& error)>;

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    virtual bool VideoIsReady() = 0;
    /// Shows a ready video; with none ready nothing happens and the callback is never called.
    virtual void ShowVideo(AdCallback callback) = 0;
};

/// The service the game uses (the stand-in unless another was set).
RewardedVideoService& RewardedVideos();
/// Tests: another service; nullptr goes back to the stand-in.
void SetRewardedVideos(RewardedVideoService* service);
/// The stand-in itself, whatever service is set (the scripted ad service shows its panel).
RewardedVideoService& StandInRewardedVideos();

struct StandInVideoOptions {
    enum class Outcome { Finish, Skip, Fail };
    /// Real seconds from start until a video is ready.
    double readyAfter = 0;
    bool neverReady = false;
    Outcome outcome = Outcome::Finish;
    /// Real seconds a video plays.
    double length = 3;
};
void ConfigureStandInVideos(const StandInVideoOptions& options);
/// The texts of --ad-ready-after (seconds or "never"), --ad-outcome (finish, skip or fail) and
/// --ad-length (seconds); false with `error` naming the option and the value.
bool ParseStandInVideoOptions(const std::string& readyAfter, const std::string& outcome,
                              const std::string& length, StandInVideoOptions& out, std::string& error);
/// Seconds after a video before the next one is ready (the service reloads one).
constexpr double kVideoReloadSeconds = 3;

}  // namespace engine
