#pragma once
// Scenery authored as primitive parts: each part becomes a lit shape on the object.
#include <vector>

#include "levels/model_asset.h"
#include "platform/scene.h"

/// Adds one primitive renderer per part to `object`, in the parts' order.
void AddPrimitiveParts(engine::GameObject* object, const std::vector<ModelPart>& parts);
