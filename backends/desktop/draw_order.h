#pragma once
// The order a frame's primitives are drawn in: culled to the view, opaque ones grouped by shape
// (one instanced draw each) and near to far within a shape, so that the depth test spares the
// shading of what they hide; translucent ones after them, far to near. Sorting packed keys in
// place keeps the order deterministic and allocates nothing once the buffers have grown.
#include <cstdint>
#include <vector>

#include "platform/render.h"

namespace engine::desktop {

class DrawOrder {
public:
    /// `visible(i)` says whether primitive i is in view.
    template <class Visible>
    void Build(const std::vector<DrawPrimitive>& primitives, const Vec3& cameraPosition, const Vec3& forward,
               Visible&& visible);
    /// Indices into the frame's primitives, opaque first.
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t opaqueCount() const { return opaqueCount_; }

    /// More primitives than this in one frame are not drawn.
    static constexpr std::uint32_t kMaxPrimitives = (1u << 28) - 1;

private:
    static std::uint64_t Key(const DrawPrimitive& p, float depth, std::uint32_t index);
    void Finish();

    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> indices_;
    std::size_t opaqueCount_ = 0;
};

template <class Visible>
void DrawOrder::Build(const std::vector<DrawPrimitive>& primitives, const Vec3& cameraPosition,
                      const Vec3& forward, Visible&& visible) {
    keys_.clear();
    const std::size_t n = std::min<std::size_t>(primitives.size(), kMaxPrimitives);
    for (std::size_t i = 0; i < n; ++i) {
        if (!visible(i)) continue;
        const DrawPrimitive& p = primitives[i];
        const float depth = glm::dot(Vec3(p.model[3]) - cameraPosition, forward);
        keys_.push_back(Key(p, depth, static_cast<std::uint32_t>(i)));
    }
    Finish();
}

}  // namespace engine::desktop
