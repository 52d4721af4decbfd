#pragma once
// The world's table from pick-up kind to the loadable template of its object.
#include "foundation/resource_asset.h"
#include "foundation/serializable_dictionary.h"
#include "run_objects/pick_ups/pick_up_type.h"

struct PickUpData {
    Trevik::Utils::SerializableDictionary<const PickUpType*, ResourceAsset> availablePickUps;

    /// Starts the asynchronous load of every template.
    void LoadAll() {
        for (auto& entry : availablePickUps)
            if (auto* asset = availablePickUps.Find(entry.first); asset && !asset->asyncLoaded)
                asset->LoadAsync();
    }
    /// Releases every template (the run scene is ending).
    void UnloadAll() {
        for (auto& entry : availablePickUps)
            if (auto* asset = availablePickUps.Find(entry.first)) asset->Unload();
    }
};
