#include "platform/sound.h"

namespace engine {
namespace {
// The headless game and machines without an audio device carry on muted.
SilentSoundOutput g_silent;
SoundOutput* g_output = nullptr;
}  // namespace

SoundOutput& Sound() {
    return g_output ? *g_output : g_silent;
}
void SetSoundOutput(SoundOutput* output) {
    g_output = output;
}

}  // namespace engine
