/*
 * Loads one path in two independent ways, directly or through an asynchronous request. Each way
 * has its own flag that blocks a second load until Unload, and its own result, so using one does
 * not fill the other.
 */
#include "foundation/resource_asset.h"

#include "foundation/logger.h"

namespace {
constexpr const char* kNoAsset = "No asset linked to this ResourceAsset";

// The parameters are values so that the coroutine's frame owns them; references could dangle if
// the ResourceAsset were unloaded or destroyed during the wait.
engine::Task WaitForRequest(engine::ContentRequestPtr request, std::string path) {
    if (!request) co_return;
    if (!request->isDone) {
        Logger::Log("asset not loaded!! " + path);
        while (!request->isDone) co_await engine::NextFrame();
    }
    if (!request->asset)
        Logger::LogError("ResourceAsset: loading " + path + " failed" +
                         (request->error.empty() ? std::string() : ": " + request->error));
}
}  // namespace

engine::ContentAssetPtr ResourceAsset::Load() {
    if (!directlyLoaded) {
        if (path.empty()) {
            Logger::LogWarning(kNoAsset);
            return nullptr;
        }
        // Set before the outcome is known, so a failed load counts as done: later calls return
        // null without trying or logging again until Unload.
        directlyLoaded = true;
        std::string error;
        cachedObject = engine::Content::Load(path, &error);
        if (!cachedObject) Logger::LogError("ResourceAsset: loading " + path + " failed: " + error);
    }
    return cachedObject;
}

engine::ContentRequestPtr ResourceAsset::LoadAsync() {
    if (asyncLoaded) {
        Logger::LogWarning("trying to async load twice! " + path);
        return nullptr;
    }
    if (path.empty()) {
        Logger::LogWarning(kNoAsset);
        return nullptr;
    }
    asyncLoaded = true;
    resourceRequest = engine::Content::LoadAsync(path);
    return resourceRequest;
}

engine::ContentAssetPtr ResourceAsset::GetResourceAsset() const {
    if (!asyncLoaded || !resourceRequest || !resourceRequest->isDone) return nullptr;
    return resourceRequest->asset;
}

engine::Task ResourceAsset::WaitForAssetToLoad() const {
    return WaitForRequest(asyncLoaded ? resourceRequest : nullptr, path);
}

void ResourceAsset::Unload() {
    if (directlyLoaded) {
        if (cachedObject) engine::Content::Release(path);
        cachedObject.reset();
        // The typed cache holds its own pointer to the asset and would keep the content alive if
        // it were not dropped too.
        directTyped_ = {};
        directlyLoaded = false;
    }
    if (asyncLoaded) {
        if (resourceRequest && resourceRequest->asset) engine::Content::Release(path);
        resourceRequest.reset();
        asyncTyped_ = {};
        asyncLoaded = false;
    }
}
