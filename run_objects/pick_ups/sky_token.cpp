/*
 * Clones a token component, carrying over nothing but its kind.
 */
#include "run_objects/pick_ups/sky_token.h"

std::shared_ptr<engine::Component> SkyToken::CloneComponent() const {
    auto copy = std::make_shared<SkyToken>();
    copy->pickUpType = pickUpType;
    return copy;
}
