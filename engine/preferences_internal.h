#pragma once
// Shared between engine/preferences_*.cpp only.
#include <functional>
#include <string>

namespace engine::prefs_detail {

/// Test hook run half-way through every atomic write (see Preferences::SetWriteHookForTests).
std::function<bool()>& WriteHook();

/// Local time as "YYYYMMDD-HHMMSS".
std::string Timestamp();

/// Sixteen hex digits from the kernel's random source: temporary names nobody can guess.
std::string RandomSuffix();

struct ReadResult {
    bool exists = false;
    bool ok = false;  // exists and was read whole
    std::string text;
    std::string error;  // why an existing file could not be read
};
/// Reads a file whole. A missing file is not an error; one that exists but cannot be opened or
/// read (permissions, a folder in its place, an I/O error) is reported with the reason.
ReadResult ReadWholeFile(const std::string& path);

/// Writes `text` to a new file "dir/stem+extension" (or "dir/stem-2+extension", ...): never
/// over an existing file or link. Returns its path, or "" with `error` filled.
std::string WriteNewFile(const std::string& dir, const std::string& stem, const std::string& extension,
                         const std::string& text, std::string* error);

}  // namespace engine::prefs_detail
