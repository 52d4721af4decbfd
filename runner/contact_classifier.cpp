/*
 * Sorts a contact by how squarely its normal faces back along the track, testing the frontal kinds
 * before the side.
 */
#include "runner/contact_classifier.h"

#include <cmath>

ContactKind ClassifyContact(const engine::Vec3& n, const ContactCoverage& coverage) {
    const engine::Vec3 forward = engine::kForward;
    const engine::Vec3 right = engine::kRight;
    // With the default coverage, a normal of (0, 0, -1) gives f = g = 1 and HeadOn, while (0, 0.6,
    // -0.8) gives 0.8 for both and Frontal.
    const float f = -(n.x * forward.x + n.z * forward.z);
    const float g = -(n.y * forward.y + n.z * forward.z);
    if (f > coverage.xzMinCoverage)
        return g > coverage.yzMinCoverage ? ContactKind::HeadOn : ContactKind::Frontal;
    if (std::fabs(n.x * right.x + n.y * right.y) > coverage.xyMinCoverage) return ContactKind::Side;
    return ContactKind::Ignored;
}
