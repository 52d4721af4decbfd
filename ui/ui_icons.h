#pragma once
// The interface's built-in icons, drawn from simple shapes so that a child who cannot read yet
// knows every control by its picture. Text markup names them by number: "<sprite index= 0>" is
// the gem.
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace Trevik::UI {

enum class UiIcon : int {
    Gem = 0,
    Token = 1,
    Pause = 2,
    Play = 3,
    Home = 4,
    Video = 5,
    Star = 6,
    Close = 7,
    Magnet = 8,
    Shield = 9,
    Flying = 10,
    DoubleTokens = 11,
    Gift = 12,
};
constexpr int kIconCount = 13;

/// The icon content files name ("gem", "magnet", "doubleTokens", ...); -1 for an unknown name.
int IconByName(const std::string& name);

/// An object named "Icon" under `parent` whose shapes draw icon `index` in `rect` (relative to the
/// parent element) at `sortOrder`; nullptr for an index that is no icon.
engine::GameObject* BuildIcon(engine::Scene& scene, engine::Transform* parent, int index, engine::UiRect rect,
                              int sortOrder);

}  // namespace Trevik::UI
