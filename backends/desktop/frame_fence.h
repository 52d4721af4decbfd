#pragma once
// Keeps the GL driver from running ahead of the game. A swap that does not block (the offscreen
// driver) lets a software renderer queue thousands of frames, with its heap growing by gigabytes
// and single frames stalling for seconds. Each frame waits until its own drawing is done, so the
// frame's measured work includes its drawing and nothing is ever queued.
#include <epoxy/gl.h>

namespace engine::desktop {

class FrameFence {
public:
    FrameFence() = default;
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;
    ~FrameFence() { Clear(); }

    /// After the frame's last draw call, before the swap (so the wait does not include it).
    void Mark();
    /// Waits until everything before the mark is drawn.
    void Wait();
    /// Drops the mark (before the context goes).
    void Clear();

private:
    GLsync fence_ = nullptr;
};

}  // namespace engine::desktop
