#include "backends/desktop/frame_fence.h"

namespace engine::desktop {
namespace {
constexpr GLuint64 kWaitNanoseconds = 2'000'000'000;  // a stuck driver must not hang the game
}

void FrameFence::Mark() {
    Clear();
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void FrameFence::Wait() {
    if (!fence_) return;
    glClientWaitSync(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
    Clear();
}

void FrameFence::Clear() {
    if (fence_) glDeleteSync(fence_);
    fence_ = nullptr;
}

}  // namespace engine::desktop
