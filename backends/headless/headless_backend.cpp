// The headless backend: no window, a fixed 60 Hz frame time, no drawing, sound that keeps time
// without playing.
// Tests, CI, benchmarks and the autoplay bot run the same game code through it.
#include "platform/backend.h"

namespace engine {
namespace {
class HeadlessBackend : public Backend {
public:
    bool Open(const BackendOptions& options) override {
        // Rays from touches need the view's proportions even where nothing is drawn.
        viewSize_ = {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
        return true;
    }
    void Close() override {}
    void PollEvents(std::vector<InputEvent>&) override {}
    void Render(const RenderFrame&) override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    double Now() override { return now_; }
    float NextFrameDelta(int) override {
        now_ += kStep;
        sound_.Advance(kStep);
        return kStep;
    }
    SoundOutput& sound() override { return sound_; }
    // Roughly the width of Noto Sans glyphs, good enough for layout without fonts.
    float MeasureText(const std::string& text, float size) override {
        return static_cast<float>(text.size()) * size * 0.55f;
    }
    bool drawsFrames() const override { return false; }
    Vec2 viewSize() const override { return viewSize_; }

private:
    static constexpr float kStep = 1.0f / 60.0f;
    double now_ = 0;
    Vec2 viewSize_{540.0f, 960.0f};
    ClockedSoundOutput sound_;
};
}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
