// Kills the game at random instants while it plays and autosaves over a folder that already holds
// a save, then reads the folder as the next start would: the store always loads whole, nothing is
// kept aside as corrupt, and no balance or lifetime count ever goes backwards.
// TW_KILL_SOAK_KILLS sets the number of kills (100 by default), TW_KILL_SOAK_SEED the instants.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "child_process.h"
#include "stored_progress.h"

namespace {

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Every lifetime count of `now` is at least that of `before`; names the first that is not.
std::string WentBackwards(const StoredProgress& before, const StoredProgress& now) {
    if (now.gems < before.gems)
        return "gems " + std::to_string(before.gems) + " -> " + std::to_string(now.gems);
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

}  // namespace

TEST(KillSoak, RandomKillsDuringAutosavesNeverLoseProgress) {
    const std::string game = TW_GAME_PROGRAM;
    const int kills = EnvInt("TW_KILL_SOAK_KILLS", 100);
    const unsigned seed = static_cast<unsigned>(EnvInt("TW_KILL_SOAK_SEED", 20261224));
    TempDir out, data;

    // A folder with a save, and how long a start takes on this build.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(RunProgram(game, {"--headless", "--autoplay", "--seconds", "120", "--data-dir", data.path()},
                         out.path())
                  .exitCode,
              0);
    const auto started = std::chrono::steady_clock::now() - t0;
    StoredProgress last = ReadStoredProgress(data.path());
    ASSERT_EQ(last.problem, "");
    ASSERT_GT(last.lifetime.PlayTimes, 0);
    const StoredProgress first = last;

    // Instants from the start-up (loading, the first save) well into play: the headless game saves
    // every five seconds of game time, many times a second of real time.
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(started * 2) +
                      std::chrono::microseconds(100000);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int64_t> instant(0, span.count());
    int progressed = 0, killedBySignal = 0;
    for (int i = 0; i < kills; ++i) {
        ChildProcess child(game,
                           {"--headless", "--autoplay", "--seed", std::to_string(i + 1), "--seconds", "1e9",
                            "--data-dir", data.path()},
                           out.path(), "kill");
        ASSERT_TRUE(child.started());
        std::this_thread::sleep_for(std::chrono::microseconds(instant(rng)));
        child.Signal(SIGKILL);
        ASSERT_TRUE(child.Wait());
        if (child.termSignal() == SIGKILL) ++killedBySignal;

        const StoredProgress now = ReadStoredProgress(data.path());
        ASSERT_EQ(now.problem, "") << "kill " << i << " (seed " << seed << ")";
        ASSERT_TRUE(now.keptCopies.empty()) << "kill " << i << ": " << now.keptCopies.front();
        ASSERT_EQ(WentBackwards(last, now), "") << "kill " << i << " (seed " << seed << ")";
        if (now.lifetime.PlayTimes > last.lifetime.PlayTimes || now.gems > last.gems) ++progressed;
        last = now;
    }
    EXPECT_EQ(killedBySignal, kills) << "every game was still running when it was killed";
    // The kills came while the game was saving, not only before it got going.
    EXPECT_GT(progressed, kills / 10);
    std::cout << kills << " kills, progress saved between " << progressed << " of them; plays "
              << first.lifetime.PlayTimes << " -> " << last.lifetime.PlayTimes << ", gems " << first.gems
              << " -> " << last.gems << "\n";
}
