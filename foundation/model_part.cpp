/*
 * Fills a default-constructed part field by field, handing size and offset their current values as
 * fallbacks, so those defaults are set in ModelPart alone.
 */
#include "foundation/model_part.h"

ModelPart ReadModelPart(const ContentValue& value, ContentRange sizeRange, ContentRange offsetRange) {
    ContentObject part = value.Object();
    ModelPart p;
    p.shape = part.Choice<const char*>("shape", "box",
                                       {{"box", "box"}, {"sphere", "sphere"}, {"cylinder", "cylinder"}});
    p.size = part.Vec3("size", p.size, sizeRange);
    p.offset = part.Vec3("offset", p.offset, offsetRange);
    p.color = part.Color("color");
    return p;
}
