#pragma once
// The title's music and sound switches and its daily-gift button, until the settings popup and
// the shop take them over: each switch turns its volume off or full, and a claimed gift schedules
// the reminder that the next one is ready.
#include "platform/scene.h"

void BuildTitleServiceControls(engine::Scene& scene, engine::Transform* parent);
