#pragma once
#include "platform/render.h"

namespace engine {
/// Fill the frame from the loaded scenes' cameras, renderers and interface elements.
void CollectFrame(RenderFrame& frame);
}  // namespace engine
