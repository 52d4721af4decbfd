#pragma once
// Content loading by resource path, from the game's content/ folder: synchronous and asynchronous
// loads, and release. Paths are relative ("levels/tier1/zigzag.json"); a path that tries to leave
// the content folder ("..", absolute) is refused.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"

namespace engine {

/// A loaded piece of content. Parsed JSON for .json files, raw text otherwise.
struct ContentAsset {
    std::string path;
    std::string text;
    std::optional<Json> json;
};
using ContentAssetPtr = std::shared_ptr<const ContentAsset>;

/// An asynchronous load; completes on the main thread on a later frame.
struct ContentRequest {
    std::string path;
    bool isDone = false;
    ContentAssetPtr asset;  // null when the load failed
    std::string error;
};
using ContentRequestPtr = std::shared_ptr<ContentRequest>;

class Content {
public:
    /// The content folder: TW_CONTENT_DIR, else the source tree's content/.
    /// Stays valid until the next SetRoot.
    static const std::string& Root();
    static void SetRoot(const std::string& dir);

    /// Load at once; nullptr (and `error` filled) when missing or unreadable.
    static ContentAssetPtr Load(const std::string& path, std::string* error = nullptr);
    /// Start a load that completes `framesToComplete` frames later.
    static ContentRequestPtr LoadAsync(const std::string& path);
    /// Drop a cached asset so that the next load reads it again.
    static void Release(const std::string& path);
    /// Every file under a folder of the content, relative paths, sorted by name.
    static std::vector<std::string> List(const std::string& folder, const std::string& extension = ".json");
    /// True when the path stays inside the content folder.
    static bool IsSafePath(const std::string& path);

    /// Engine side: complete pending async loads (once per frame).
    static void Pump();
    static int framesToComplete;
};

}  // namespace engine
