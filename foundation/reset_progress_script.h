#pragma once
// The reset control's component. Execute(): ClearAllData(), delete every key of the
// preference store (the blob and the keys other Parts keep there directly), flush the store to
// disk, then (mended fault) run the save store's reload callbacks so that every persistent
// manager reads its now empty key again instead of writing its stale in-memory state back.
#include "platform/scene.h"

namespace Trevik::SaveLoad {

class ResetProgressScript : public engine::Component {
public:
    void Execute();
    /// The same, without a component (debug tools).
    static void ResetAllProgress();
};

}  // namespace Trevik::SaveLoad
