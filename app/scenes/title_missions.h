#pragma once
// The title's daily-mission button and the interface root its popup opens on.
#include "platform/scene.h"

class TitleMissionButton;
namespace Trevik::UI {
class UIManager;
}

/// The button under `parent`; its popup opens on `views`, the title's interface root.
TitleMissionButton* BuildTitleMissions(engine::Scene& scene, engine::Transform* parent,
                                       Trevik::UI::UIManager* views);
