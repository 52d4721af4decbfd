#pragma once
// How a contact with an obstacle counts for the runner, from its normal (pointing from the
// obstacle towards the runner; the runner runs towards +z).
#include "platform/math.h"

enum class ContactKind {
    Ignored,  // ground, glancing
    Frontal,  // in the way ahead, but not square enough to name the obstacle
    HeadOn,   // square in front: names the obstacle for the crash report
    Side,     // brushed from the side: a soft hit
};

struct ContactCoverage {
    float xzMinCoverage = 0.6f;
    float yzMinCoverage = 0.9f;
    float xyMinCoverage = 0.9f;
};

ContactKind ClassifyContact(const engine::Vec3& normal, const ContactCoverage& coverage);
