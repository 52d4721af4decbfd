/*
 * Turns authored parts into primitive renderers: the shape name picks the kind, the size is fitted
 * to that kind's unit shape, and the list form then moves each new renderer to its part's offset.
 */
#include "foundation/model_part_renderers.h"

engine::PrimitiveRenderer* AddPartRenderer(engine::GameObject* object, const std::string& shape,
                                           engine::Vec3 size, engine::Color color) {
    const engine::Shape kind = shape == "sphere"     ? engine::Shape::Sphere
                               : shape == "cylinder" ? engine::Shape::Cylinder
                                                     : engine::Shape::Box;
    // A cylinder part of size (1, 3, 1) gets y = 1.5 below.
    auto* renderer = object->AddComponent<engine::PrimitiveRenderer>(kind, color);
    // The unit cylinder stands 2 tall; part sizes are full extents.
    renderer->size = kind == engine::Shape::Cylinder ? engine::Vec3(size.x, size.y * 0.5f, size.z) : size;
    return renderer;
}

void AddPrimitiveParts(engine::GameObject* object, const std::vector<ModelPart>& parts) {
    for (const ModelPart& part : parts)
        AddPartRenderer(object, part.shape, part.size, part.color)->offset = part.offset;
}
