#pragma once
// Shared between engine/preferences_*.cpp only.
#include <functional>
#include <string>

namespace engine::prefs_detail {

/// Test hook run half-way through every atomic write (see Preferences::SetWriteHookForTests).
std::function<bool()>& WriteHook();

/// Local time as "YYYYMMDD-HHMMSS".
std::string Timestamp();

/// `dir/stem+extension`, or `dir/stem-2+extension`, ... : the first name not taken yet.
std::string UniquePath(const std::string& dir, const std::string& stem, const std::string& extension);

struct ReadResult {
    bool exists = false;
    bool ok = false;  // exists and was read whole
    std::string text;
    std::string error;
};
ReadResult ReadWholeFile(const std::string& path);

}  // namespace engine::prefs_detail
