/*
 * Serves files from one content folder by relative path, keeping loaded ones in a shared cache.
 * Load looks in the cache first and otherwise reads through ReadAsset, which refuses unsafe paths
 * and parses JSON. LoadAsync only queues a request; Pump, called once per frame, counts it down
 * and then runs the same Load on the calling thread. Changing the root empties the cache but
 * leaves queued requests, which then read from the new folder.
 */
#include "platform/content.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
struct ContentState {
    std::string root;
    std::map<std::string, ContentAssetPtr> cache;
    struct Pending {
        ContentRequestPtr request;
        int framesLeft;
    };
    std::vector<Pending> pending;
};
ContentState& S() {
    static ContentState s;
    return s;
}

// Returns null and fills error, if given, when the path is refused, the file cannot be opened or a
// .json file does not parse. Other extensions get text only, and error is left untouched on
// success.
ContentAssetPtr ReadAsset(const std::string& path, std::string* error) {
    if (!Content::IsSafePath(path)) {
        if (error) *error = "refused path outside the content folder: " + path;
        return nullptr;
    }
    const fs::path full = fs::path(Content::Root()) / path;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        if (error) *error = "missing content file: " + path;
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    auto asset = std::make_shared<ContentAsset>();
    asset->path = path;
    asset->text = ss.str();
    if (full.extension() == ".json") {
        try {
            asset->json = Json::parse(asset->text);
        } catch (const std::exception& e) {
            if (error) *error = path + ": not valid JSON (" + e.what() + ")";
            return nullptr;
        }
    }
    return asset;
}
}  // namespace

int Content::framesToComplete = 1;

const std::string& Content::Root() {
    auto& s = S();
    // An empty root means not resolved yet. The environment is read on the first call and the
    // answer kept until SetRoot replaces it.
    if (s.root.empty()) {
        if (const char* env = std::getenv("TW_CONTENT_DIR"); env && *env) {
            s.root = env;
        } else {
            s.root = std::string(TW_SOURCE_DIR) + "/content";
        }
    }
    return s.root;
}

void Content::SetRoot(const std::string& dir) {
    S().root = dir;
    // Keys are relative paths, so without this Load would go on returning files of the former
    // folder.
    S().cache.clear();
}

// Judges the spelling alone and never touches the disk. "a/../b" is refused although it stays
// inside, while "a/..b" passes because only a whole ".." part counts.
bool Content::IsSafePath(const std::string& path) {
    if (path.empty()) return false;
    const fs::path p(path);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

ContentAssetPtr Content::Load(const std::string& path, std::string* error) {
    auto& s = S();
    if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
    auto asset = ReadAsset(path, error);
    // Failures are not cached, so a file that was missing is looked for again on the next call.
    if (asset) s.cache[path] = asset;
    return asset;
}

ContentRequestPtr Content::LoadAsync(const std::string& path) {
    auto req = std::make_shared<ContentRequest>();
    req->path = path;
    S().pending.push_back({req, std::max(1, framesToComplete)});
    return req;
}

void Content::Release(const std::string& path) {
    S().cache.erase(path);
}

std::vector<std::string> Content::List(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    // An empty folder means the whole root; IsSafePath would refuse it, so it is let through here.
    if (!folder.empty() && !IsSafePath(folder)) return out;
    const fs::path base = fs::path(Root());
    const fs::path dir = base / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator();
         ++it) {
        if (!it->is_regular_file()) continue;
        if (!extension.empty() && it->path().extension() != extension) continue;
        out.push_back(fs::relative(it->path(), base).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Content::Pump() {
    auto& s = S();
    if (s.pending.empty()) return;
    // Taken out first because the loop pushes unfinished requests back into s.pending, which must
    // not grow while it is being walked.
    auto list = std::move(s.pending);
    s.pending.clear();
    for (auto& p : list) {
        // A request queued with 3 goes back at 2 and at 1, and loads on the third Pump.
        if (--p.framesLeft > 0) {
            s.pending.push_back(std::move(p));
            continue;
        }
        std::string err;
        p.request->asset = Load(p.request->path, &err);
        p.request->error = err;
        // Set on failure too, after asset and error, so a finished request still needs its asset
        // checked for null.
        p.request->isDone = true;
        if (!p.request->asset) Log::Warning(err);
    }
}

}  // namespace engine
