#pragma once
// The rewarded-video ad service as the platform offers it: initialise, load a placement, ask
// whether it is ready, show it with a listener that hears how the show went. The game reaches it
// only through its ads wrapper (services/trevik_ads.h).
//
// Here the service is a local stand-in scripted by a small JSON file (content/services/ads.json,
// or --ads FILE):
//
//   { "init": "ok" | {"error": E, "message": M},
//     "readyAfter": seconds | null,      // real seconds after each load request; null: never
//     "shows": ["completed", "skipped", "failed", "hang"],   // outcomes in turn, the last repeats
//     "showSeconds": seconds }           // how long a shown video plays
//
// A shown video covers the screen with the stand-in's count-down panel and its skip control
// ("ad-skip"); skipping it ends the show as "skipped". A "hang" plays and never reports its end.
// Listener calls arrive on the main thread, from the frame loop.
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AdShowCompletion { Completed, Skipped };

class AdServiceListener {
public:
    virtual ~AdServiceListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
    virtual void OnShowFailure(const std::string& placement, const std::string& error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placement) = 0;
    virtual void OnShowClick(const std::string& placement) = 0;
    virtual void OnShowComplete(const std::string& placement, AdShowCompletion state) = 0;
};

struct AdScript {
    enum class Show { Completed, Skipped, Failed, Hang };
    bool initOk = true;
    std::string initError, initMessage;
    /// Real seconds from a load request until the video is ready; empty: never.
    std::optional<double> readyAfter = 0.0;
    std::vector<Show> shows{Show::Completed};
    double showSeconds = 3;
};

/// Reads a script. "" when it reads; otherwise what is wrong, and `out` is left as it was.
std::string ParseAdScript(const std::string& text, AdScript& out);
const char* AdShowName(AdScript::Show show);

class AdService {
public:
    virtual ~AdService() = default;
    /// The listener stays for the service's life; the answer comes on a later frame.
    virtual void Initialize(const std::string& gameId, AdServiceListener* listener) = 0;
    virtual void Load(const std::string& placement) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement, AdServiceListener* listener) = 0;
};

/// The scripted stand-in service (one per process), or the one tests set.
AdService& RewardedAdService();
/// Tests: another service; nullptr goes back to the scripted stand-in.
void SetRewardedAdServiceForTests(AdService* service);
/// Replaces the stand-in's script and forgets its loads, shows and listener (start-up, tests).
void SetAdScript(const AdScript& script);
const AdScript& CurrentAdScript();
/// Moves the stand-in on: delivers what is due (call once a frame).
void UpdateAdService();

}  // namespace engine
