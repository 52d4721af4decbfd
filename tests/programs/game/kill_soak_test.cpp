// Kills the game at random instants while it plays and saves over a folder that already holds a
// save, then reads the folder as the next start would: the store always loads whole, nothing is
// kept aside as corrupt, and no gem balance, pet or lifetime count ever goes backwards. Half the
// kills come at a random instant of the game's life, half in the middle of a save: a random time
// after the save's temporary file appears (while it is written, flushed and renamed).
// TW_KILL_SOAK_KILLS sets the number of kills (100 by default), TW_KILL_SOAK_SEED the instants.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "programs/child_process.h"
#include "programs/stored_progress.h"

namespace {

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Every lifetime count of `now` is at least that of `before`; names the first that is not.
std::string WentBackwards(const StoredProgress& before, const StoredProgress& now) {
    if (now.gems < before.gems)
        return "gems " + std::to_string(before.gems) + " -> " + std::to_string(now.gems);
    if (now.pets < before.pets)
        return "pets " + std::to_string(before.pets) + " -> " + std::to_string(now.pets);
    const GameSessionData& a = before.lifetime;
    const GameSessionData& b = now.lifetime;
    if (b.DistanceTravelled < a.DistanceTravelled) return "DistanceTravelled";
    const std::pair<const char*, int32_t GameSessionData::*> counts[] = {
        {"PetTrailTokensCollected", &GameSessionData::PetTrailTokensCollected},
        {"Score", &GameSessionData::Score},
        {"PlayTimes", &GameSessionData::PlayTimes},
        {"Levels", &GameSessionData::Levels},
        {"obstaclesJumped", &GameSessionData::obstaclesJumped},
        {"gemsCollected", &GameSessionData::gemsCollected},
    };
    for (const auto& [name, field] : counts)
        if (b.*field < a.*field)
            return std::string(name) + " " + std::to_string(a.*field) + " -> " + std::to_string(b.*field);
    return "";
}

// Watches a folder for the temporary files that saves create.
class SaveWatch {
public:
    explicit SaveWatch(const std::string& dir) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) inotify_add_watch(fd_, dir.c_str(), IN_CREATE);
    }
    ~SaveWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    /// Saves begun since the last call (waits up to `timeoutMs` for the first).
    int SavesBegun(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return 0;
        alignas(inotify_event) char buf[8192];
        int saves = 0;
        for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;) {
            for (char* at = buf; at < buf + n;) {
                auto* e = reinterpret_cast<inotify_event*>(at);
                if (e->len && std::string(e->name).rfind("preferences.json.tmp-", 0) == 0) ++saves;
                at += sizeof(inotify_event) + e->len;
            }
        }
        return saves;
    }

private:
    int fd_;
};

}  // namespace

TEST(KillSoak, RandomKillsDuringAutosavesNeverLoseProgress) {
    const std::string game = TW_GAME_PROGRAM;
    const int kills = EnvInt("TW_KILL_SOAK_KILLS", 100);
    const unsigned seed = static_cast<unsigned>(EnvInt("TW_KILL_SOAK_SEED", 20261224));
    TempDir out, data;

    // A folder with a save of a finished play (a slow bot loses its first run within the minute),
    // and how long a start takes on this build.
    ASSERT_EQ(RunProgram(game,
                         {"--headless", "--autoplay", "--bot-reaction", "2000", "--seconds", "60",
                          "--data-dir", data.path()},
                         out.path())
                  .exitCode,
              0);
    StoredProgress last = ReadStoredProgress(data.path());
    ASSERT_EQ(last.problem, "");
    ASSERT_GT(last.lifetime.PlayTimes, 0);
    const StoredProgress first = last;
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(
        RunProgram(game, {"--headless", "--frames", "1", "--data-dir", data.path()}, out.path()).exitCode, 0);
    const auto startUp =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);

    // Instants from the start-up (loading, the first save) well into play: the headless game saves
    // every five seconds of game time, many times a second of real time.
    const auto span = startUp * 3 + std::chrono::microseconds(250000);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int64_t> instant(0, span.count());
    int progressed = 0, killedBySignal = 0;
    std::uniform_int_distribution<int> nthSave(1, 3);
    std::uniform_int_distribution<int64_t> intoSave(0, 3000);  // µs: writing, flushing, renaming
    int duringSave = 0;
    for (int i = 0; i < kills; ++i) {
        SaveWatch watch(data.path());
        ASSERT_TRUE(watch.ok());
        // A slow bot loses its runs soon, so the game records a finished run every few seconds of
        // game time and the store changes often.
        ChildProcess child(game,
                           {"--headless", "--autoplay", "--bot-reaction", "2000", "--seed",
                            std::to_string(i + 1), "--seconds", "1e9", "--data-dir", data.path()},
                           out.path(), "kill");
        ASSERT_TRUE(child.started());
        if (i % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(instant(rng)));
        } else {
            const int wanted = nthSave(rng);
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            for (int begun = 0; begun < wanted && std::chrono::steady_clock::now() < giveUp;)
                begun += watch.SavesBegun(100);
            std::this_thread::sleep_for(std::chrono::microseconds(intoSave(rng)));
            ++duringSave;
        }
        child.Signal(SIGKILL);
        ASSERT_TRUE(child.Wait());
        if (child.termSignal() == SIGKILL) ++killedBySignal;

        const StoredProgress now = ReadStoredProgress(data.path());
        ASSERT_EQ(now.problem, "") << "kill " << i << " (seed " << seed << ")";
        ASSERT_TRUE(now.keptCopies.empty()) << "kill " << i << ": " << now.keptCopies.front();
        ASSERT_EQ(WentBackwards(last, now), "") << "kill " << i << " (seed " << seed << ")";
        // Progress: a finished run, gems, a pet won, or tokens put into the meter.
        if (now.lifetime.PlayTimes > last.lifetime.PlayTimes || now.gems > last.gems ||
            now.pets > last.pets || now.tokens > last.tokens)
            ++progressed;
        last = now;
    }
    EXPECT_EQ(killedBySignal, kills) << "every game was still running when it was killed";
    // The kills came while the game was saving, not only before it got going.
    EXPECT_GT(progressed, kills / 10);
    std::cout << kills << " kills (" << duringSave << " in the middle of a save), progress saved between "
              << progressed << " of them; plays " << first.lifetime.PlayTimes << " -> "
              << last.lifetime.PlayTimes << ", gems " << first.gems << " -> " << last.gems << ", pets "
              << first.pets << " -> " << last.pets << ", tokens " << first.tokens << " -> " << last.tokens
              << "\n";
}
