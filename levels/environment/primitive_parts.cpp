/*
 * Gives an object one primitive renderer per scenery part, translating shape names and full
 * extents into what the renderer expects.
 */
#include "levels/environment/primitive_parts.h"

#include "platform/render.h"

void AddPrimitiveParts(engine::GameObject* object, const std::vector<ModelPart>& parts) {
    for (const ModelPart& part : parts) {
        // Names must match exactly; any other name becomes a box.
        const engine::Shape shape = part.shape == "sphere"     ? engine::Shape::Sphere
                                    : part.shape == "cylinder" ? engine::Shape::Cylinder
                                                               : engine::Shape::Box;
        auto* renderer = object->AddComponent<engine::PrimitiveRenderer>(shape, part.color);
        // A part 6 tall gets a y size of 3 as a cylinder and 6 as a sphere or box.
        renderer->offset = part.offset;
        // The unit cylinder stands 2 tall; part sizes are full extents.
        renderer->size = shape == engine::Shape::Cylinder
                             ? engine::Vec3(part.size.x, part.size.y * 0.5f, part.size.z)
                             : part.size;
    }
}
