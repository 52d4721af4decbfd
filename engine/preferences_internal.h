#pragma once
// Shared between engine/preferences_*.cpp only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

/// How a background write ended: the save it carried, and why it failed ("" when it did not).
struct WriteResult {
    uint64_t generation = 0;
    bool ok = true;
    std::string error;
};
/// Hands `text` to the background writer for an atomic write to `path` (a text still waiting for
/// the same path is dropped for it). Thread-safe; the writer starts with the first call.
void QueueWrite(const std::string& path, std::string text, uint64_t generation);
/// Returns once every queued text has been written or has failed.
void WaitForWrites();
/// How the writes that ended since the last call ended, oldest first, into `out` (emptied first;
/// pass the same list each time, so that no call allocates).
void TakeWriteResults(std::vector<WriteResult>& out);

}  // namespace engine::prefs_detail
