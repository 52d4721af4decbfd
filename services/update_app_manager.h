#pragma once
// At the end of the splash: whether a new version is announced. Remote configuration's
// "ShowForcedAppUpdate" and "ShowOptionalAppUpdate" choose the forced popup, the optional one or
// none; start-up goes on when neither key is there, when the service is out of reach, or when a
// fetch in flight has not answered within 5 seconds of real time (the values of the last launch
// decide then). A fetch that never started is not waited for.
#include <functional>

#include "platform/scene.h"

class UpdateAppManager : public engine::Component {
public:
    std::function<void()> showOptionalUpdate, showForceNewUpdate, endInitialScene;

    /// Decides, now or once the fetch in flight answers (once; later calls do nothing).
    void Decide();
    void OnDestroy() override;

private:
    void Choose();
    engine::Task GiveUpWaiting();
    bool started_ = false, chosen_ = false;
    int listener_ = 0;
};
