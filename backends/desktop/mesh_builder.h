#pragma once
// Triangle meshes of the unit primitives (sizes as in platform/render.h), built on the CPU once and
// shared by every instance. Triangles wind counter-clockwise seen from outside (right-handed).
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"

namespace engine::desktop {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

MeshData BuildMesh(Shape shape);
/// The unit box with its four long sides cut into `slices` strips along z, so that a long piece
/// of track bends smoothly instead of as one straight chord.
MeshData BuildBendableBox(int slices);

}  // namespace engine::desktop
