#pragma once
// The authored look of each power-up kind on the in-run timer: a coloured badge with the kind's
// picture, so that a child who cannot read knows it; the short label stands in without one.
#include <string>
#include <vector>

#include "platform/render.h"
#include "run_objects/pick_ups/pick_up_type.h"

struct PowerUpIcon {
    engine::Color color{1, 1, 1, 1};
    std::string label;
    /// The interface's built-in icon drawn on the badge (ui_icons.h); -1 for the label instead.
    int icon = -1;
};

struct PowerUpData {
    const PickUpType* type = nullptr;
    PowerUpIcon sprite;
    std::string typeName;
};

struct PowerUpLookUp {
    std::vector<PowerUpData> allPowerUpData;

    /// The first entry of this kind, or nullptr.
    const PowerUpData* Find(const PickUpType* kind) const {
        for (const auto& data : allPowerUpData)
            if (data.type == kind) return &data;
        return nullptr;
    }
};
