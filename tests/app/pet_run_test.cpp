// A pet won in a run played by the bot: the full meter sends a carrier, catching it pauses the
// run while the reveal shows the pet, continuing resumes it, and the pet and the meter reach the
// store for the next start.
#include <algorithm>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "app/run_assets.h"
#include "app_fixture.h"
#include "autoplay/autoplay_driver.h"
#include "economy/static_consumable_game_data.h"
#include "foundation/process_reset.h"
#include "pets/static_local_pet_manager.h"
#include "platform/time.h"

namespace {
class PetRunPlayTest : public AppTest {};

size_t IndexOf(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}
}  // namespace

TEST_F(PetRunPlayTest, APetWonInARunIsRevealedWithTheRunPausedAndKeptForTheNextStart) {
    std::vector<std::string> log;
    RecordRaises(log);
    RecordScenes(log);
    AutoplayDriver bot(250);
    eng->AddEventSource([&bot](int64_t f, std::vector<engine::InputEvent>& ev) { bot.Feed(f, ev); });
    GameProgram::Start();
    float pausedScale = -1;
    bool revealed = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const bool collected = std::count(log.begin(), log.end(), "petCarrierCollected") > 0;
            if (collected && !revealed) {
                revealed = true;
                pausedScale = engine::Time::timeScale();
            }
            return std::count(log.begin(), log.end(), "unload:CollectionScene") > 0;
        },
        60 * 120));

    // In order: the carrier, the reveal's scene, the pause, the continue, the scene going away.
    const size_t spawned = IndexOf(log, "petCarrierSpawned"), loaded = IndexOf(log, "load:CollectionScene"),
                 collected = IndexOf(log, "petCarrierCollected"), ended = IndexOf(log, "endCollectionEvent"),
                 unloaded = IndexOf(log, "unload:CollectionScene");
    EXPECT_LT(spawned, loaded);
    EXPECT_LT(loaded, collected);
    EXPECT_LT(collected, ended);
    EXPECT_LT(ended, unloaded);
    EXPECT_EQ(pausedScale, 0.0f);
    // The resume count-down, then the run goes on.
    EXPECT_EQ(CurrentRunState(), RunState::Paused);
    EXPECT_TRUE(RunUntil([] { return CurrentRunState() == RunState::Running; }, 60 * 5));
    ASSERT_NE(StaticLocalPetManager::GetRunnerPet(), nullptr);
    EXPECT_EQ(StaticLocalPetManager::GetRunnerPet()->PetBaseID, 1);
    EXPECT_EQ(RunAssets::Session().GameSession()->petsCollected, 1);
    const ConsumableLocalData meter = StaticConsumableGameData::localData();
    EXPECT_EQ(meter.currentNeededTokens, 50);  // the second pet's cost
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The autosave stores what was won once the run goes on: a start over it has the pet and the
    // meter's next cost.
    RunFrames(60 * 6);
    const std::string blob = store->slots[SDM::SlotKey];
    engine::Engine::ResetWorld();
    Trevik::ResetProcessForTests();
    auto handler = std::make_unique<Trevik::SaveLoad::MemorySaveDataHandler>();
    handler->slots[SDM::SlotKey] = blob;
    SDM::SetHandlerForTests(std::move(handler));
    ASSERT_NE(StaticLocalPetManager::GetRunnerPet(), nullptr);
    EXPECT_EQ(StaticLocalPetManager::GetRunnerPet()->PetBaseID, 1);
    EXPECT_EQ(StaticConsumableGameData::localData().currentNeededTokens, 50);
}
