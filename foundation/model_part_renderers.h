#pragma once
// Models authored as coloured primitive parts, drawn: every piece, pet, carrier and backdrop
// turns its parts into renderers here, so a part's shape name and size mean the same everywhere.
#include <string>
#include <vector>

#include "foundation/model_part.h"
#include "platform/render.h"
#include "platform/scene.h"

/// A renderer on `object` for one part's shape name ("sphere", "cylinder", anything else a box),
/// full-extent size and colour. The caller places it (its offset, or the object's position).
engine::PrimitiveRenderer* AddPartRenderer(engine::GameObject* object, const std::string& shape,
                                           engine::Vec3 size, engine::Color color);

/// One renderer per part on `object`, each at its part's offset, in the parts' order.
void AddPrimitiveParts(engine::GameObject* object, const std::vector<ModelPart>& parts);
