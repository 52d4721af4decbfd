// `ads run`: drives the ads wrapper over the scripted video service in 60 Hz frames of real time,
// showing a video at each given second, and prints every call to and from the service and every
// event the caller hears, with its real time. `--time-scale 0` stops game time, as the pause
// screen does, to show that the wrapper keeps real time.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ad_service.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/service_trace.h"
#include "platform/time.h"
#include "programs/tool/commands.h"
#include "services/ads_script_file.h"
#include "services/trevik_ads.h"

namespace {

// `script` may stay empty, which stands for the content pack's own file. `shows` keeps the order
// typed on the command line.
struct RunOptions {
    std::string script;
    std::vector<double> shows;
    float timeScale = 1;
};

// The stamp is read at the moment of printing, so log lines, service calls and events share one
// time column: 2.5 seconds shows as 2.500, right-aligned in eight characters.
void Print(const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "%8.3f ", engine::Time::realtimeSinceStartup());
    std::cout << at << what << '\n';
}

const char* EventName(engine::AdEvent e) {
    switch (e) {
        case engine::AdEvent::AdEventFinish:
            return "Finish";
        case engine::AdEvent::AdEventClose:
            return "Close";
        case engine::AdEvent::AdEventShowFail:
            return "ShowFail";
        case engine::AdEvent::AdEventClick:
            return "Click";
        case engine::AdEvent::AdEventShowSuccess:
            return "ShowSuccess";
    }
    return "";
}

// Takes its options by value because it sorts `shows` in place. Both observers go in before the
// engine starts, so what passes during start-up is printed too.
void Run(RunOptions o) {
    engine::Log::SetConsole(false);
    engine::Log::AddObserver([](engine::LogLevel level, const std::string& text) {
        Print(std::string("log ") + engine::ToString(level) + " " + text);
    });
    std::string problem;
    const engine::AdScript script = Trevik::Ads::ReadAdScript(o.script, problem);
    if (!problem.empty()) throw CLI::ValidationError("--script", problem);
    engine::SetAdScript(script);
    engine::ServiceTrace::AddObserver([](const std::string& service, const std::string& direction,
                                         const std::string& name, const engine::Json& arguments) {
        Print(direction + " " + service + " " + name + " " + arguments.dump());
    });

    auto backend = engine::CreateHeadlessBackend();
    backend->Open({});
    engine::Engine eng(*backend);
    Trevik::Ads::TrevikAds* ads = Trevik::Ads::TrevikAds::EnsureExists();
    engine::Time::setTimeScale(o.timeScale);
    // The loop below walks `shows` with a cursor that only moves forward, and its end time takes
    // the last element as the latest. Shows given as 9 and 2 run as 2 and 9, and the printed show
    // numbers follow that order.
    std::sort(o.shows.begin(), o.shows.end());
    // Long enough for the last show to play, end and bring the next video.
    const double until = (o.shows.empty() ? 0 : o.shows.back()) + script.showSeconds + 5;
    size_t next = 0;
    bool ready = false;
    // Real time ends the loop, so it finishes even at time scale 0. With a last show at 9 and
    // `showSeconds` of 30 it runs until second 44.
    while (engine::Time::realtimeSinceStartup() < until) {
        eng.Frame();
        if (ads->VideoIsReady() != ready) {
            ready = !ready;
            Print(ready ? "ready" : "not ready");
        }
        // Several shows can fall due within one frame, hence a loop. The 1e-9 lets a clock that
        // rounding left just short of the second still count.
        while (next < o.shows.size() && engine::Time::realtimeSinceStartup() + 1e-9 >= o.shows[next]) {
            // Advancing before the readiness test lets `continue` move on; a show that finds no
            // video is dropped, not retried.
            ++next;
            if (!ads->VideoIsReady()) {
                Print("ShowVideo: no video is ready, nothing shown");
                continue;
            }
            Print("ShowVideo");
            // `show` is a copy because `next` keeps moving while events arrive; having been
            // advanced already, it numbers shows from 1.
            ads->ShowVideo([show = next](engine::AdEvent e, const std::string& error) {
                Print("show " + std::to_string(show) + " hears " + EventName(e) +
                      (error.empty() ? "" : " " + error));
            });
        }
    }
    engine::Engine::ResetWorld();
    backend->Close();
}

}  // namespace

void AddAdsCommands(CLI::App& app) {
    auto* ads = app.add_subcommand("ads", "The ads wrapper over the scripted video service");
    ads->require_subcommand(1);
    auto* run = ads->add_subcommand("run", "Show videos at the given real seconds and print what passes");
    // Parsing happens after this function returns, so the callback's shared pointer keeps the
    // bound options alive.
    auto o = std::make_shared<RunOptions>();
    run->add_option("--script", o->script,
                    "The service's script (default: the content pack's services/ads.json)")
        ->check(CLI::ExistingFile);
    run->add_option("--show", o->shows, "Real seconds at which a video is asked for")
        ->required()
        ->check(CLI::Range(0.0, 3600.0));
    run->add_option("--time-scale", o->timeScale, "Game time scale while it runs (default 1)")
        ->check(CLI::Range(0.0, 10.0));
    run->callback([o] { Run(*o); });
}
