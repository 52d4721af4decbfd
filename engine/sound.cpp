#include "platform/sound.h"

namespace engine {
namespace {
// Plays nothing: the headless game and machines without an audio device carry on muted.
class SilentOutput : public SoundOutput {
public:
    int Play(const std::string&, float, float, bool) override { return ++next_; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void SetPitch(int, float) override {}
    bool IsPlaying(int) const override { return false; }
    void SetListenerVolume(float) override {}
    void SetPaused(bool) override {}

private:
    int next_ = 0;
};
SilentOutput g_silent;
SoundOutput* g_output = nullptr;
}  // namespace

SoundOutput& Sound() {
    return g_output ? *g_output : g_silent;
}
void SetSoundOutput(SoundOutput* output) {
    g_output = output;
}

}  // namespace engine
