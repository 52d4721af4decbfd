#pragma once
// The title's pet screens: the `pets` button that opens the gallery (with a pulsing badge when a
// new pet was found), the gallery and detail screens on the title's interface root, and the pet
// stage far behind the title that the detail screen shows its pet on. Every event of the pet
// screens is wired here.
#include "platform/scene.h"

namespace Trevik::UI {
class UIManager;
}
class PetDetailManager;

/// The button goes under `parent`, the screens open on `views`. The title hides its own objects
/// while the returned stage shows a pet (its onStageShown).
PetDetailManager* BuildTitlePets(engine::Scene& scene, engine::Transform* parent,
                                 Trevik::UI::UIManager* views);
