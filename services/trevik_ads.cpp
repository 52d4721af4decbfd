/*
 * Plays rewarded videos through the ad service and passes the outcome to one stored callback.
 * ShowVideo stores the callback and numbers the show; the service then answers through the
 * listener methods, which end the show, release the audio, start the timed reload and report
 * through Tell. Awake has to run first, since it publishes the instance and starts the
 * initialisation whose completion requests the first video. The show number and the showing flag
 * keep a late reload from dropping the callback of a newer show.
 */
#include "services/trevik_ads.h"

#include "audio/static_sound_system.h"
#include "foundation/logger.h"
#include "platform/service_trace.h"

namespace Trevik::Ads {
namespace {

TrevikAds*& Instance() {
    static TrevikAds* ads = nullptr;
    return ads;
}

const char* EventName(engine::AdEvent event) {
    switch (event) {
        case engine::AdEvent::AdEventClick:
            return "AdEventClick";
        case engine::AdEvent::AdEventClose:
            return "AdEventClose";
        case engine::AdEvent::AdEventShowSuccess:
            return "AdEventShowSuccess";
        case engine::AdEvent::AdEventShowFail:
            return "AdEventShowFail";
        case engine::AdEvent::AdEventFinish:
            return "AdEventFinish";
    }
    return "";
}

}  // namespace

TrevikAds* TrevikAds::EnsureExists() {
    // The pointer is set in Awake and cleared in OnDestroy, so a destroyed wrapper is replaced by
    // a new one on the next call.
    if (Instance()) return Instance();
    auto* obj = engine::SceneManager::Persistent().CreateObject(kObjectName);
    return obj->AddComponent<TrevikAds>();
}

TrevikAds* TrevikAds::instance() {
    return Instance();
}

void TrevikAds::Awake() {
    Instance() = this;
    engine::SetRewardedVideos(this);
    // The child-safe interstitial service is set up and preloads its two placements; nothing in
    // the game shows them.
    engine::ServiceTrace::Call("interstitial", "Configure",
                               {{"environment", "staging"},
                                {"orientation", "portrait"},
                                {"parentalGate", true},
                                {"backButton", true}});
    engine::ServiceTrace::Call("interstitial", "Load", {{"placement", 1}});
    engine::ServiceTrace::Call("interstitial", "Load", {{"placement", 2}});
    engine::RewardedAdService().Initialize("tumbleway", this);
}

void TrevikAds::OnDestroy() {
    // Clears the pointer only if it is still this object, so a newer instance that has registered
    // itself stays reachable.
    if (Instance() == this) Instance() = nullptr;
    engine::SetRewardedVideos(nullptr);
}

void TrevikAds::Update() {
    engine::UpdateAdService();
}

bool TrevikAds::VideoIsReady() {
    return engine::RewardedAdService().IsReady(kPlacement);
}

void TrevikAds::ShowVideo(engine::AdCallback callback) {
    // With no video ready the callback is dropped without being called, so callers check
    // VideoIsReady first.
    if (!VideoIsReady()) return;
    eventCallback = std::move(callback);
    // The count and flag change before Show, so they already describe this show if the service
    // answers from inside that call.
    ++show_;
    showing_ = true;
    StaticSoundSystem::SetListenerPaused(true);
    engine::RewardedAdService().Show(kPlacement, this);
}

void TrevikAds::LoadRewardedVideo() {
    // During a show the callback is still owed its events, so it is cleared only when nothing is
    // playing.
    if (!showing_) eventCallback = nullptr;
    engine::RewardedAdService().Load(kPlacement);
}

void TrevikAds::ReloadAfterShow(uint64_t show) {
    // The lambda captures nothing: self and ended are parameters, which the coroutine keeps in its
    // own frame, while captures would be gone with the temporary lambda after the first
    // suspension. Example: show 1 ends and show 2 starts within the 3 seconds; ended is 1 and
    // show_ is 2, so the callback stays, and the load is requested all the same.
    tasks().Start([](TrevikAds* self, uint64_t ended) -> engine::Task {
        co_await engine::WaitRealSeconds(kReloadSeconds);
        // A show started meanwhile keeps its callback: it has not been answered yet.
        if (self->show_ == ended && !self->showing_) self->eventCallback = nullptr;
        engine::RewardedAdService().Load(kPlacement);
    }(this, show));
}

void TrevikAds::Tell(engine::AdEvent event, const std::string& error) {
    engine::ServiceTrace::Callback("ads-wrapper", "eventCallback",
                                   {{"event", EventName(event)}, {"error", error}});
    // A copy: the callback may show another video, which replaces eventCallback.
    if (engine::AdCallback cb = eventCallback) cb(event, error);
}

void TrevikAds::OnInitializationComplete() {
    LoadRewardedVideo();
}

void TrevikAds::OnInitializationFailed(const std::string& error, const std::string& message) {
    Logger::LogError("OnInitializationFailed event received " + error + " " + message);
}

void TrevikAds::OnShowComplete(const std::string& placement, engine::AdShowCompletion state) {
    // Taken before any Tell, because the callback may start another show and raise show_; the
    // reload must carry the number of the show that ended.
    const uint64_t ended = show_;
    showing_ = false;
    if (state == engine::AdShowCompletion::Completed) {
        Logger::Log("Rewarded video " + placement + " shown: COMPLETED");
        Tell(engine::AdEvent::AdEventFinish, "");
    }
    ReloadAfterShow(ended);
    StaticSoundSystem::SetListenerPaused(false);
    Tell(engine::AdEvent::AdEventClose, "");
}

void TrevikAds::OnShowFailure(const std::string& placement, const std::string& error,
                              const std::string& message) {
    // The caller hears of it and may close its offer; the next video is requested as after any show.
    const uint64_t ended = show_;
    showing_ = false;
    Logger::LogWarning("Rewarded video " + placement + " could not be shown: " + error + " " + message);
    StaticSoundSystem::SetListenerPaused(false);
    ReloadAfterShow(ended);
    Tell(engine::AdEvent::AdEventShowFail, error);
    Tell(engine::AdEvent::AdEventClose, "");
}

}  // namespace Trevik::Ads
