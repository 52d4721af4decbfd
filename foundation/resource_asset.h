#pragma once
// A serialisable reference to loadable content by resource path (platform/content.h),
// with synchronous and asynchronous loads and release. Heavy assets are loaded only when needed.
//
// Types: the untyped ResourceAsset loads engine::ContentAsset; Load<T>() and GetResourceAsset<T>()
// convert the loaded content to T (null when it is not a T), and ResourceAssetOf<T> is the typed
// form with Get(). A T is one of engine::ContentAsset, engine::Json (the parsed JSON of a .json
// file), std::string (the raw text), or a type with
//   static std::shared_ptr<const T> FromContent(const engine::ContentAsset&);   // null: not a T
//
// Mended fault: WaitForAssetToLoad() ends when the request completes, also when the load failed
// (then logged as an error), and logs "asset not loaded!!" + path once, not every frame.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/content.h"
#include "platform/json.h"
#include "platform/tasks.h"

template <class T>
struct ResourceConverter {
    static std::shared_ptr<const T> Convert(const engine::ContentAssetPtr& asset) {
        if (!asset) return nullptr;
        if constexpr (std::is_same_v<T, engine::ContentAsset>) {
            return asset;
        } else if constexpr (std::is_same_v<T, engine::Json>) {
            if (!asset->json) return nullptr;
            return std::shared_ptr<const engine::Json>(asset, &*asset->json);  // shares the asset's lifetime
        } else if constexpr (std::is_same_v<T, std::string>) {
            return std::shared_ptr<const std::string>(asset, &asset->text);
        } else {
            return T::FromContent(*asset);
        }
    }
};

class ResourceAsset {
public:
    ResourceAsset() = default;
    /// A reference to the content at `resourcePath` (its GUID is the path).
    explicit ResourceAsset(std::string resourcePath) : GUID(resourcePath), path(std::move(resourcePath)) {}

    std::string GUID;  // identity; empty means no asset
    std::string path;  // resources path used for loading
    engine::ContentAssetPtr cachedObject;
    engine::ContentRequestPtr resourceRequest;
    bool directlyLoaded = false;
    bool asyncLoaded = false;

    /// Synchronous load, once until Unload(); later calls return the cached object. Null (with
    /// the warning "No asset linked to this ResourceAsset") for an empty path, null when missing.
    engine::ContentAssetPtr Load();
    template <class T>
    std::shared_ptr<const T> Load() {
        return Typed<T>(Load(), directTyped_);
    }

    /// Start an asynchronous load, once until Unload(): a second call logs
    /// "trying to async load twice!" + path and returns null.
    engine::ContentRequestPtr LoadAsync();

    /// The finished asynchronous result; null while loading, if it is not a T (or failed), or
    /// if no asynchronous load was started.
    engine::ContentAssetPtr GetResourceAsset() const;
    template <class T>
    std::shared_ptr<const T> GetResourceAsset() const {
        return Typed<T>(GetResourceAsset(), asyncTyped_);
    }

    /// Frame-driven wait for the asynchronous load: ends at once when none was started, else when
    /// the request completes (loaded or failed). The task keeps what it needs, so it may outlive
    /// this reference.
    engine::Task WaitForAssetToLoad() const;

    /// Release what was loaded (both kinds) and allow loading again.
    void Unload();

    /// True for a missing reference or an empty GUID.
    static bool IsNullOrEmpty(const ResourceAsset* asset) { return !asset || asset->GUID.empty(); }
    static bool IsNullOrEmpty(const ResourceAsset& asset) { return asset.GUID.empty(); }

private:
    struct TypedCache {
        engine::ContentAssetPtr source;
        std::type_index type = typeid(void);
        std::shared_ptr<const void> value;
    };
    template <class T>
    static std::shared_ptr<const T> Typed(const engine::ContentAssetPtr& asset, TypedCache& cache) {
        if (!asset) return nullptr;
        if (cache.source != asset || cache.type != std::type_index(typeid(T))) {
            cache.source = asset;
            cache.type = typeid(T);
            cache.value = ResourceConverter<T>::Convert(asset);
        }
        return std::static_pointer_cast<const T>(cache.value);
    }
    mutable TypedCache directTyped_;
    mutable TypedCache asyncTyped_;
};

/// The typed form.
template <class T>
class ResourceAssetOf : public ResourceAsset {
public:
    using ResourceAsset::ResourceAsset;
    std::shared_ptr<const T> Get() const { return GetResourceAsset<T>(); }
    std::shared_ptr<const T> LoadTyped() { return Load<T>(); }
};
