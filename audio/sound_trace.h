#pragma once
// What the sound system does, for the trace: every play and stop of a source (the effect's name,
// the source, the clip, the volume and the pitch) and every change of a global volume. Nothing
// is built while no one listens.
#include <functional>

#include "platform/json.h"

class SoundTrace {
public:
    using Observer = std::function<void(const engine::Json& line)>;
    /// Returns an id for RemoveObserver.
    static int AddObserver(Observer observer);
    static void RemoveObserver(int id);
    static bool listening();
    /// Tells every observer; call only when listening().
    static void Record(const engine::Json& line);
};
