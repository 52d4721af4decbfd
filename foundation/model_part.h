#pragma once
// One coloured primitive shape of a model (level pieces, scenery, pets) and its one reader, so
// every content file writes a part the same way: {"shape", "size", "offset", "color"}.
#include <string>

#include "foundation/content_reader.h"
#include "platform/math.h"

struct ModelPart {
    std::string shape;  // "box", "sphere" or "cylinder"
    engine::Vec3 size{1, 1, 1};
    engine::Vec3 offset{0, 0, 0};  // from the model's pivot
    engine::Color color;
};

/// Reads one part. Each kind of model has its own scale, so the caller gives the valid ranges of
/// the size and the offset; a bad field is a problem of the file and keeps the part's default
/// (a white unit box at the pivot).
ModelPart ReadModelPart(const ContentValue& value, ContentRange sizeRange, ContentRange offsetRange);
