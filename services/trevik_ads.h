#pragma once
// The game's one door to advertising: whether a rewarded video is ready, and showing one with a
// callback that hears what happened. It lives on the persistent object "[Trevik Ads]" for the
// whole process and is the rewarded-video service every watch-ad button asks
// (engine::RewardedVideos()).
//
// A watched video gives the callback Finish then Close, a skipped one Close alone, one that could
// not be shown ShowFail (with the error) then Close; callers grant their reward on Finish only.
// After every show the next video is requested 3 seconds of real time later. Game audio is held
// while a video plays.
#include <cstdint>
#include <string>

#include "platform/ad_service.h"
#include "platform/ads.h"
#include "platform/scene.h"

namespace Trevik::Ads {

class TrevikAds : public engine::Component,
                  public engine::RewardedVideoService,
                  public engine::AdServiceListener {
public:
    static constexpr const char* kObjectName = "[Trevik Ads]";
    static constexpr const char* kPlacement = "rewardedVideo";
    static constexpr double kReloadSeconds = 3;

    /// The wrapper, created on the persistent object and initialised unless it exists already.
    static TrevikAds* EnsureExists();
    static TrevikAds* instance();

    /// The callback of the video being shown (or of the last one until the reload clears it).
    engine::AdCallback eventCallback;

    bool VideoIsReady() override;
    void ShowVideo(engine::AdCallback callback) override;

    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& error, const std::string& message) override;
    void OnShowFailure(const std::string& placement, const std::string& error,
                       const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& placement, engine::AdShowCompletion state) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadRewardedVideo();
    /// The next video 3 s of real time after the show `show` ended.
    void ReloadAfterShow(uint64_t show);
    void Tell(engine::AdEvent event, const std::string& error);
    uint64_t show_ = 0;  // counts shows; a reload clears only the callback of the show it follows
    bool showing_ = false;
};

}  // namespace Trevik::Ads
