#pragma once
// What a play of a sound hands back: its source and the source's generation at that play. A
// source counts a new generation each time it is set up for another sound, so a stop, a timed stop
// or a fade holding an old handle leaves alone whatever the source plays now.
#include <cstdint>

#include "platform/scene.h"

class AudioSourceController;

struct SoundHandle {
    engine::Ref<AudioSourceController> source;
    uint64_t generation = 0;
};
