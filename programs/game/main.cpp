// tumbleway: the game. In a window by default; --headless runs without one at a fixed 60 Hz.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/program_start.h"
#include "app/scripted_rewards.h"
#include "autoplay/autoplay_driver.h"
#include "foundation/local_date_time.h"
#include "pets/care/pet_care_stage.h"
#include "platform/ad_service.h"
#include "platform/ads.h"
#include "platform/backend.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/time.h"
#include "programs/command_line.h"
#include "programs/game/desktop_module.h"
#include "programs/game/frame_report.h"
#include "programs/game/input_script.h"
#include "programs/game/quit_signals.h"
#include "programs/game/run_report_writer.h"
#include "programs/game/trace_writer.h"
#include "programs/game/window_option.h"
#include "services/ads_script_file.h"
#include "services/static_push_notification_system.h"
#include "services/static_remote_config_manager.h"

namespace {
// What the command line fills in; the initial values are what a run without options gets. Zero
// frames or seconds means no limit, and an empty path or clock means that main skips the step that
// would use it.
struct Options {
    bool headless = false;
    bool fixedClock = false;
    int64_t frames = 0;
    double seconds = 0;
    uint64_t seed = 20261223;
    std::string dataDir, input, trace, screenshot, report, remoteConfig, scene = "Initial";
    bool autoplay = false;
    int botReactionMs = 250;
    std::string window;
    // The stand-in rewarded video.
    std::string adReadyAfter = "0", adOutcome = "finish", adLength = "3";
    std::string ads;
    std::string notificationPermission = "granted";
    std::string clock;
};

// Gives the window backend when one can be loaded and opened, and in every other case falls
// through to the headless one. A run that asked for a window therefore still plays on a machine
// without a display, with a warning in the log.
std::unique_ptr<engine::Backend> PickBackend(const Options& o) {
    if (!o.headless) {
#ifdef TW_HAVE_DESKTOP
        auto desktop = LoadDesktopBackend();
        engine::BackendOptions options;
        options.fixedClock = o.fixedClock;
        // An empty --window has no 'x' in it, so it parses to nothing and the backend's own
        // default size stays.
        if (const auto size = ParseWindowSize(o.window)) {
            options.windowWidth = size->width;
            options.windowHeight = size->height;
        }
        // Links are switched on only once the window is really open, so a run that falls back to
        // headless keeps recording them.
        if (desktop && desktop->Open(options)) {
            engine::SetUrlOpening(true);  // headless runs only record the links they would open
            return desktop;
        }
        engine::Log::Warning("No window could be opened; running headless instead");
#else
        engine::Log::Warning("Built without the desktop backend; running headless");
#endif
    }
    auto headless = engine::CreateHeadlessBackend();
    headless->Open({});
    return headless;
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Tumbleway: a runner game for young children", "tumbleway"};
    app.add_flag("--headless", o.headless, "No window: fixed 60 Hz frames, as fast as it can");
    app.add_flag("--fixed-clock", o.fixedClock,
                 "In the window too, frames of exactly 1/60 s: plays the same frames as --headless");
    app.add_option("--frames", o.frames, "Stop after this many frames")->check(command_line::WholeFrom(1));
    app.add_option("--seconds", o.seconds, "Stop after this much game time")
        ->check(command_line::FiniteNumber(1e9, true));
    app.add_option("--seed", o.seed, "Seed of the game's random generator")->check(command_line::Seed());
    app.add_option("--data-dir", o.dataDir, "Folder of the saved game (default: the user's data folder)")
        ->check(command_line::Folder());
    app.add_option("--input", o.input, "Scripted input file: '<frame> <verb> [args]' per line")
        ->check(CLI::ExistingFile);
    app.add_option("--trace", o.trace, "Write events, scene changes and log lines as JSON lines");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame");
    app.add_option("--report", o.report, "Write the game's state as JSON at exit");
    app.add_flag("--autoplay", o.autoplay, "Let the bot play, run after run");
    app.add_option("--bot-reaction", o.botReactionMs, "The bot's reaction time in milliseconds")
        ->check(CLI::Range(0, 5000));
    app.add_option("--window", o.window, "Window size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->check([](const std::string& text) {
            return ParseWindowSize(text)
                       ? std::string()
                       : std::string("expected WIDTHxHEIGHT, each from 64 to 8192, e.g. 1280x720");
        });
    app.add_option("--remote-config", o.remoteConfig,
                   "Remote configuration values from this JSON file instead of the content pack's")
        ->check(CLI::ExistingFile);
    app.add_option("--clock", o.clock,
                   "Set the local wall clock at start, YYYY-MM-DDTHH:MM:SS (local time follows TZ)")
        ->check([](const std::string& text) {
            std::string why;
            return Trevik::Utils::ParseDateTime(text, &why) ? std::string() : "\"" + text + "\": " + why;
        });
    app.add_option("--scene", o.scene, "Start in this scene instead of the start-up scene (testing)");
    app.add_option("--ad-ready-after", o.adReadyAfter,
                   "Real seconds until the stand-in rewarded video is ready, or 'never' (default 0)");
    app.add_option("--ad-outcome", o.adOutcome,
                   "How the stand-in video ends: finish, skip or fail (default finish)");
    app.add_option("--ad-length", o.adLength, "Real seconds the stand-in video plays (default 3)");
    app.add_option("--ads", o.ads, "Script of the stand-in video service (default content/services/ads.json)")
        ->check(CLI::ExistingFile);
    app.add_option(
           "--notification-permission", o.notificationPermission,
           "What the player answers when asked to allow notifications: granted or denied (default granted)")
        ->check(CLI::IsMember({"granted", "denied"}));
    // A result of zero or more ends the program with that exit code; a negative one means go on.
    // From here on, 2 is returned for options or input that cannot be understood, 1 for something
    // that failed while running.
    if (int rc = command_line::Parse(app, argc, argv); rc >= 0) return rc;

    engine::StandInVideoOptions videos;
    // The three video options carry no check of their own above, so this is where a bad word or
    // number is refused. Their defaults are parsed as well, which leaves videos filled in whether
    // or not an option was given.
    if (std::string error;
        !engine::ParseStandInVideoOptions(o.adReadyAfter, o.adOutcome, o.adLength, videos, error)) {
        std::cerr << "tumbleway: " << error << '\n';
        return 2;
    }
    engine::ConfigureStandInVideos(videos);
    // The service's script; the stand-in's own options, when given, say what they say instead.
    StaticPushNotificationSystem::SetPermission(o.notificationPermission == "granted");
    // Loaded before the block below, which reads the script back, changes single fields and sets
    // it again; the other way round, the file would replace what the options asked for.
    Trevik::Ads::LoadAdScript(o.ads);
    {
        engine::AdScript script = engine::CurrentAdScript();
        // Asks whether the option was typed, not what it holds, because the default "0" looks the
        // same as a typed 0. With a script that says 5 seconds, no option keeps 5,
        // "--ad-ready-after 0" makes it 0, and "never" clears the value.
        if (app.count("--ad-ready-after"))
            script.readyAfter = videos.neverReady ? std::nullopt : std::optional<double>(videos.readyAfter);
        // The script's whole list of shows gives way to a list of one, so an outcome from the
        // command line is not mixed with those of the file.
        if (app.count("--ad-outcome"))
            script.shows = {videos.outcome == engine::StandInVideoOptions::Outcome::Finish
                                ? engine::AdScript::Show::Completed
                            : videos.outcome == engine::StandInVideoOptions::Outcome::Skip
                                ? engine::AdScript::Show::Skipped
                                : engine::AdScript::Show::Failed};
        if (app.count("--ad-length")) script.showSeconds = videos.length;
        engine::SetAdScript(script);
    }

    // Seeded before the game starts, so that whatever the first scene draws already comes from
    // this seed.
    engine::Random::InitState(o.seed);
    // The option's check has parsed the same text with the same function, so the result holds a
    // value here and can be dereferenced.
    if (!o.clock.empty()) engine::Time::setWallClock(*Trevik::Utils::ParseDateTime(o.clock));
    // Chosen before the lock is taken, since the lock has to be on the folder this run will save
    // to.
    if (!o.dataDir.empty()) engine::Preferences::SetDataDirectory(o.dataDir);
    // One game per data folder, held for the whole run: a second copy would save over this one.
    // A folder that cannot take a lock file (one that cannot be written) is still played.
    std::string lockError;
    bool inUse = false;
    // Two kinds of failure part here. A folder in use by another copy ends the run before anything
    // is saved; any other failure is only logged, and the game goes on without a lock.
    if (!engine::Preferences::LockDataDirectory(&lockError, &inUse)) {
        if (inUse) {
            std::cerr << "tumbleway: " << lockError << "; nothing was changed\n";
            return 1;
        }
        engine::Log::Error("Data folder not locked: " + lockError);
    }
    // Saves are written by a thread of their own, so that a frame never waits for the disk; they
    // are all on disk when the game quits (SaveNow flushes them).
    engine::Preferences::SetBackgroundSaves(true);

    std::vector<ScriptAction> script;
    if (!o.input.empty()) {
        std::ifstream in(o.input);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        // When the file cannot be read the parser is not called and error stays empty, which is
        // how the next line knows to supply its own message. A malformed line comes with the
        // parser's text.
        if (!in || !ParseInputScript(ss.str(), o.input, script, error)) {
            if (error.empty()) error = "cannot read " + o.input;
            std::cerr << "tumbleway: bad input script: " << error << '\n';
            return 2;
        }
    }

    TraceWriter trace;
    if (!o.trace.empty() && !trace.Open(o.trace)) {
        std::cerr << "tumbleway: the trace cannot be written: " << trace.error() << '\n';
        return 1;
    }

    // After the trace opens, so that it shows the launch's fetch.
    StaticRemoteConfigManager::UseCacheFile(true);
    // Set before GameProgram::Start, so that the game begins with these values.
    if (!o.remoteConfig.empty()) {
        std::ifstream in(o.remoteConfig);
        std::stringstream ss;
        ss << in.rdbuf();
        StaticRemoteConfigManager::UseValuesText(ss.str(), o.remoteConfig);
    }

    FrameReport frameReport;  // its wall clock starts before the window opens
    InstallQuitSignals();
    auto backend = PickBackend(o);
    engine::Engine eng(*backend);
    // Progress is also saved when the engine suspends, as a suspended program may never get back
    // to the save after the loop.
    eng.AddSuspendHook([] { GameProgram::SaveNow(); });
    if (!o.trace.empty()) eng.AddFrameHook([&trace] { trace.Flush(); });

    InputScriptPlayer player(std::move(script));
    // Both verbs go straight to the scripted rewards, at the frame the player reports them.
    player.onGameVerb = [](const ScriptAction& a) {
        if (a.verb == "reward-reset") {
            // Flags are found by name, so their order does not matter: "reward-reset pet-gems"
            // gives false for the outfit and true for the gems.
            auto has = [&a](const char* flag) {
                return std::find(a.args.begin(), a.args.end(), flag) != a.args.end();
            };
            ScriptedRewardReset(has("select-outfit"), has("pet-gems"));
        } else if (a.verb == "reward") {
            // The first argument is the kind and the rest are its numbers, so "reward gem 5 10"
            // calls ScriptedReward with "gem" and {5, 10}.
            std::vector<int32_t> values;
            for (size_t i = 1; i < a.args.size(); ++i)
                values.push_back(static_cast<int32_t>(std::stol(a.args[i])));
            ScriptedReward(a.args[0], values);
        }
    };
    // The stage is looked up anew for each touch, because it may have opened or closed since the
    // last one. With no stage showing the answer is false and the touch is dropped.
    player.resolveNode = [](const std::string& node, engine::Vec2& at) {
        const PetCareStage* stage = PetCareStage::Showing();
        return stage && stage->ScreenPointOf(node, at);
    };
    eng.AddEventSource([&player](int64_t f, std::vector<engine::InputEvent>& ev) { player.Feed(f, ev); });
    // Declared outside the if because the event source holds a reference to this pointer and is
    // called on each frame of the loop below.
    std::unique_ptr<AutoplayDriver> bot;
    if (o.autoplay) {
        bot = std::make_unique<AutoplayDriver>(o.botReactionMs);
        eng.AddEventSource([&bot](int64_t f, std::vector<engine::InputEvent>& ev) { bot->Feed(f, ev); });
    }

    // Comes after the hooks, event sources, trace and configuration are in place, so that the
    // launch itself is already covered by them.
    GameProgram::Start(o.scene);

    // A paused game stops game time, so --seconds also gives up after a generous real time.
    const double realCap = o.seconds * 4.0 + 10.0;
    // Each way out of this loop, be it the engine, a signal or a limit, leads to the same save and
    // reports below.
    while (eng.Frame()) {
        frameReport.AfterFrame(backend->lastFrameTiming());
        // Looked at between frames, so the save never starts halfway through a frame's changes.
        if (QuitSignal()) {
            engine::Log::Info("Quitting on signal " + std::to_string(QuitSignal()));
            break;
        }
        const int64_t f = engine::Time::frameCount();
        if (o.frames > 0 && f >= o.frames) break;
        // With --seconds 30 the run ends at 30 seconds of game time, or at 30 * 4 + 10 = 130 real
        // seconds if the game sat paused. Without --seconds the cap would be 10, so the test for a
        // positive value has to come first.
        if (o.seconds > 0 &&
            (engine::Time::time() >= o.seconds || engine::Time::realtimeSinceStartup() >= realCap))
            break;
    }
    // Done before the screenshot and the report, so that a failure in either cannot cost the
    // player's progress.
    GameProgram::SaveNow();

    // Failures from here on only set the exit code; the remaining outputs are still tried and the
    // backend is still closed.
    int rc = 0;
    if (!o.screenshot.empty()) {
        if (backend->SaveScreenshot(o.screenshot)) {
            std::cout << "Screenshot written to " << o.screenshot << '\n';
        } else {
            std::cerr << "tumbleway: no screenshot: this run drew no frames (run without --headless; with no "
                         "display set SDL_VIDEODRIVER=offscreen)\n";
            rc = 1;
        }
    }
    // Has to run while the world is standing, since the report reads the active scene and the
    // runner's position from it. The frame timings go in as the extra keys.
    if (std::string error; !o.report.empty() && !WriteRunReport(o.report, frameReport.ToJson(), &error)) {
        std::cerr << "tumbleway: the report cannot be written: " << error << '\n';
        rc = 1;
    }
    // The world goes first, while the backend is still open. The trace is closed last, so that
    // lines raised during the teardown can still be written.
    engine::Engine::ResetWorld();
    backend->Close();
    // Also false when a write failed long before, in the middle of the run, as the trace keeps its
    // first error.
    if (!trace.Close()) {
        std::cerr << "tumbleway: the trace cannot be written: " << trace.error() << '\n';
        rc = 1;
    }
    return rc;
}
