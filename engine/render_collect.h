#pragma once
#include "platform/render.h"

namespace engine {
/// Fill the frame from the loaded scenes' cameras, renderers and interface elements, after the
/// components' before-draw phase.
void CollectFrame(RenderFrame& frame);
}  // namespace engine
