#include "foundation/process_reset.h"

#include <vector>

#include "platform/preferences.h"

namespace Trevik {
namespace {

// The engine's preference store knows nothing of the game, so its reset is listed here.
void ResetPreferences() {
    engine::Preferences::SetWriteHookForTests(nullptr);
    engine::Preferences::ReleaseDataDirectoryLock();
    engine::Preferences::ResetForTests();
}

std::vector<void (*)()>& Resets() {
    static auto* resets = new std::vector<void (*)()>{ResetPreferences};
    return *resets;
}

}  // namespace

bool RegisterProcessReset(void (*reset)()) {
    Resets().push_back(reset);
    return true;
}

void ResetProcessForTests() {
    for (auto* reset : Resets()) reset();
}

}  // namespace Trevik
