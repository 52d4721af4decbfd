#include "backends/desktop/draw_order.h"

#include <algorithm>
#include <bit>

namespace engine::desktop {
namespace {
constexpr std::uint64_t kTranslucentBit = 1ull << 63;
constexpr int kShapeShift = 60;
constexpr int kDepthShift = 28;
constexpr std::uint64_t kIndexMask = (1ull << kDepthShift) - 1;

// The float's bits as an unsigned number in the same order (negative depths first).
std::uint32_t Ordered(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value);  // -0 sorts as 0
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}
}  // namespace

std::uint64_t DrawOrder::Key(const DrawPrimitive& p, float depth, std::uint32_t index) {
    if (!(depth == depth)) depth = 0;  // NaN from a broken transform: anywhere, but the same place
    if (p.color.a < 0.999f)
        return kTranslucentBit | (static_cast<std::uint64_t>(~Ordered(depth)) << kDepthShift) | index;
    return (static_cast<std::uint64_t>(p.shape) << kShapeShift) |
           (static_cast<std::uint64_t>(Ordered(depth)) << kDepthShift) | index;
}

void DrawOrder::Finish() {
    std::sort(keys_.begin(), keys_.end());
    indices_.resize(keys_.size());
    opaqueCount_ = 0;
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        indices_[k] = static_cast<std::uint32_t>(keys_[k] & kIndexMask);
        if (!(keys_[k] & kTranslucentBit)) ++opaqueCount_;
    }
}

}  // namespace engine::desktop
