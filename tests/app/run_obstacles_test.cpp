// Obstacles dressed by the run scene answer to the run's own assets: a falling prop makes the
// runner call out through the scene's wiring, and not while the flying power-up carries it.
// Which obstacles the shipped pack dresses as surprises, and where it may place them.
#include "app/scenes/run_obstacles.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "app/program_start.h"
#include "app/run_assets.h"
#include "app_fixture.h"
#include "levels/level_content.h"
#include "levels/model_asset.h"
#include "platform/sound.h"
#include "run_objects/obstacles/interactable_start_animation.h"
#include "run_objects/obstacles/obstacle_set_piece_content.h"
#include "run_objects/power_ups/flying_power_power_up.h"

namespace {

// Counts the clips started, by name without the extension; otherwise as silent as a machine
// without a sound device.
class CountingSound : public engine::SilentSoundOutput {
public:
    int Play(const std::string& clip, float volume, float pitch, bool loop) override {
        ++plays[std::filesystem::path(clip).stem().string()];
        return engine::SilentSoundOutput::Play(clip, volume, pitch, loop);
    }
    std::map<std::string, int> plays;
};

class RunObstaclesTest : public AppTest {
protected:
    void TearDown() override {
        engine::SetSoundOutput(&backend->sound());
        AppTest::TearDown();
    }
    // A falling log placed far ahead of the runner (out of its sensor's reach), dressed as the
    // track dresses it.
    Interactable_StartAnimation* PlaceFallingLog() {
        LevelSegment::ParsedObject object;
        object.assetReference = &model;
        object.obstacle = true;
        auto* placed = engine::SceneManager::GetActiveScene()->CreateObject(model.path);
        placed->transform()->setPosition({0, 0, 500});
        DressObstacle(placed, object);
        return placed->GetComponentInParent<Interactable_StartAnimation>();
    }

    ModelAsset model{"worlds/in_forest.json#long_mossy_log"};
    CountingSound sound;
};

TEST_F(RunObstaclesTest, AFallingPropMakesTheRunnerCallOutUnlessItFlies) {
    GameProgram::Start("Game");
    ASSERT_TRUE(RunUntil([] { return CurrentRunState() == RunState::Running; }, 60 * 5));
    engine::SetSoundOutput(&sound);

    auto* first = PlaceFallingLog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ObjectFallingCharacterSoundEvent,
              &SharedAssets::Event(SharedNames::ObjectFallingCharacterSound));
    EXPECT_EQ(first->flyingBooster, &SharedAssets::Float(SharedNames::PowerUpUsage_flying));
    first->ActivateInteractable();
    // The runner's voice in the worn outfit's character's words: a new player's outfit is kelva's.
    EXPECT_EQ(sound.plays["kelva_whoa"], 1);

    // The flying power-up publishes its time on the variable the set pieces read.
    auto* flying = engine::SceneManager::GetActiveScene()->Find("Runner")->GetComponent<FlyingPowerPowerUp>();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->_usagePercent, &SharedAssets::Float(SharedNames::PowerUpUsage_flying));
    flying->Activate();
    RunFrames(30);
    ASSERT_GT(SharedAssets::Float(SharedNames::PowerUpUsage_flying).RuntimeValue, 0.0f);
    PlaceFallingLog()->ActivateInteractable();
    EXPECT_EQ(sound.plays["kelva_whoa"], 1);
    RunFrames(60);
    EXPECT_EQ(sound.plays["thud"], 2) << "both logs still land with their sound";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Most obstacles stand still and can be seen from afar; the ones that come to life late are kept
// for the quicker players of the later tiers, and never two in a row, nor first or last in a block
// (so two blocks back to back cannot bring two either).
TEST(RunObstacles, ShippedBlocksKeepSurprisesForTheLaterTiersAndNeverTwoInARow) {
    const LevelContent& levels = StaticLevelContent();
    const ObstacleSetPieceContent& pieces = ObstacleSetPieceContent::Shared();
    const std::set<std::string> calmTiers = {"tier_tutorial", "tier_gentle", "tier_steady"};
    int surprises = 0;
    for (const auto& world : levels.worlds) {
        auto isSurprise = [&](const SizeType* size) {
            const auto* models = world.AvailableObstacles().Find(size);
            if (!models) return false;
            for (const ModelAsset* model : *models) {
                const std::string name = model->path.substr(model->path.rfind('#') + 1);
                const ObstacleSetPiece* piece = pieces.ForModel(name);
                if (piece && piece->kind != ObstacleSetPiece::Kind::Still) return true;
            }
            return false;
        };
        for (const auto& [tier, blocks] : world.AvailableLevelBlocks())
            for (const LevelBlock* block : blocks) {
                // Rows along the block: obstacles at the same distance, nearest first.
                std::map<float, bool> rows;
                for (size_t j = 0; j < block->Segments().size(); ++j)
                    for (const auto& o : block->Segments()[j].Obstacles) {
                        bool& surprise = rows[o.Position.z + 30.0f * static_cast<float>(j)];
                        surprise = surprise || isSurprise(o.Size);
                    }
                std::vector<bool> row;
                for (const auto& [z, surprise] : rows) row.push_back(surprise);
                if (row.empty()) continue;
                const std::string where = block->name + " in " + world.name;
                EXPECT_FALSE(row.front()) << where << " opens with a surprise";
                EXPECT_FALSE(row.back()) << where << " ends with a surprise";
                for (size_t i = 0; i < row.size(); ++i) {
                    if (!row[i]) continue;
                    ++surprises;
                    EXPECT_EQ(calmTiers.count(tier->name), 0u) << where << " is too early for a surprise";
                    EXPECT_FALSE(i > 0 && row[i - 1]) << where << " has two surprises in a row";
                }
            }
    }
    EXPECT_GT(surprises, 0) << "the later tiers keep some surprises";
}

}  // namespace
