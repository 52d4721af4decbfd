#pragma once
// The headless backend with frames that count as drawn: the engine runs its before-draw phase and
// collects each frame, and nothing is shown. For what only a drawn picture asks for.
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

class DrawnHeadlessBackend : public engine::Backend {
public:
    bool Open(const engine::BackendOptions& options) override { return inner_->Open(options); }
    void Close() override { inner_->Close(); }
    void PollEvents(std::vector<engine::InputEvent>& out) override { inner_->PollEvents(out); }
    void Render(const engine::RenderFrame&) override { ++framesDrawn; }
    bool SaveScreenshot(const std::string&) override { return false; }
    double Now() override { return inner_->Now(); }
    float NextFrameDelta(int rate) override { return inner_->NextFrameDelta(rate); }
    engine::SoundOutput& sound() override { return inner_->sound(); }
    float MeasureText(const std::string& text, float size) override {
        return inner_->MeasureText(text, size);
    }
    bool drawsFrames() const override { return true; }

    int framesDrawn = 0;

private:
    std::unique_ptr<engine::Backend> inner_ = engine::CreateHeadlessBackend();
};
