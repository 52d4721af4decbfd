#include "run_objects/power_ups/power_up_table.h"

#include <vector>

#include "flow/game_play_session_tracker.h"
#include "run_objects/power_ups/double_pet_trails_power_up.h"
#include "run_objects/power_ups/flying_power_power_up.h"
#include "run_objects/power_ups/pet_token_magnet_power_up.h"
#include "run_objects/power_ups/power_up_ui_manager.h"
#include "run_objects/power_ups/shield_power_power_up.h"
#include "ui/ui_icons.h"

namespace {

template <class T>
BasePowerUp* Add(engine::GameObject& runner) {
    return runner.AddComponent<T>();
}

using engine::Shape;
using engine::Vec3;
using Trevik::UI::UiIcon;

constexpr int Icon(UiIcon icon) {
    return static_cast<int>(icon);
}

// The effects sit on the runner's feet (its origin): a bubble round the shielded runner, a wide
// ring on the ground for the magnet, a golden halo over the head for double tokens, a cloud under
// the flying runner's feet. The badges are pale, so that each kind's picture stands out on them
// (a red magnet on cream, gold tokens on lavender), as on the booster's options.
const std::vector<PowerUpRow>& Rows() {
    static const std::vector<PowerUpRow> rows = {
        {"magnet",
         &Add<PetTokenMagnetPowerUp>,
         10,
         {"MagnetRing", Shape::Cylinder, {1.0f, 0.35f, 0.45f, 0.35f}, {0, 0.03f, 0}, {4.0f, 0.02f, 4.0f}},
         {{1.0f, 0.9f, 0.6f, 1}, "Magnet", Icon(UiIcon::Magnet)},
         &SharedNames::PowerUpUsage_magnet,
         &SharedNames::OnPowerUpStarted_magnet,
         &SharedNames::OnPowerUpEnded_magnet,
         &GamePlaySessionTracker::MagnetPickedUp,
         &PowerUpUIManager::magnet,
         &PowerUpUIManager::SpawnMagnetPowerUp},
        {"shield",
         &Add<ShieldPowerPowerUp>,
         10,
         {"ShieldBubble", Shape::Sphere, {0.55f, 0.85f, 1.0f, 0.35f}, {0, 0.7f, 0}, Vec3(1.7f)},
         {{0.55f, 0.85f, 1.0f, 1}, "Shield", Icon(UiIcon::Shield)},
         &SharedNames::PowerUpUsage_shield,
         &SharedNames::OnPowerUpStarted_shield,
         &SharedNames::OnPowerUpEnded_shield,
         &GamePlaySessionTracker::ShieldPickedUp,
         &PowerUpUIManager::shield,
         &PowerUpUIManager::SpawnShieldPowerUp},
        {"flying",
         &Add<FlyingPowerPowerUp>,
         8,
         {"FlyingCloud", Shape::Sphere, {1.0f, 1.0f, 1.0f, 0.8f}, {0, -0.15f, 0}, {1.6f, 0.5f, 1.2f}},
         {{0.75f, 0.9f, 1.0f, 1}, "Fly", Icon(UiIcon::Flying)},
         &SharedNames::PowerUpUsage_flying,
         &SharedNames::OnPowerUpStarted_flying,
         &SharedNames::OnPowerUpEnded_flying,
         &GamePlaySessionTracker::FlyingPickedUp,
         &PowerUpUIManager::flying,
         &PowerUpUIManager::SpawnFlyingPowerUp},
        {"doubleToken",
         &Add<DoublePetTrailsPowerUp>,
         10,
         {"DoubleHalo", Shape::Cylinder, {1.0f, 0.85f, 0.2f, 0.6f}, {0, 1.55f, 0}, {0.6f, 0.03f, 0.6f}},
         {{0.85f, 0.78f, 1.0f, 1}, "x2", Icon(UiIcon::DoubleTokens)},
         &SharedNames::PowerUpUsage_doubleToken,
         &SharedNames::OnPowerUpStarted_doubleToken,
         &SharedNames::OnPowerUpEnded_doubleToken,
         &GamePlaySessionTracker::DoubleTokenPickedUp,
         &PowerUpUIManager::doubleToken,
         &PowerUpUIManager::SpawnDoubleTokenPowerUp},
    };
    return rows;
}

}  // namespace

std::span<const PowerUpRow> PowerUpRows() {
    return Rows();
}

const PowerUpRow* FindPowerUpRow(std::string_view kind) {
    for (const PowerUpRow& row : Rows())
        if (kind == row.kind) return &row;
    return nullptr;
}
