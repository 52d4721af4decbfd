#pragma once
// The authored outfit bonuses and the run-start booster: content/outfits/outfit_bonuses.json.
//  - "allPowerUpBonuses": each boosted pick-up kind's shared bonus variable, by name.
//  - "allOutfitBonusValues": per outfit tier, per boosted kind, the bonus at each upgrade level
//    (ascending, not negative; seconds for a power-up, a percentage for tokens).
//  - "excludedType": the kind the booster popup never offers.
//  - "PowerUpLookUp": each kind's shown name (a localization key) and badge.
// Problems name file and field: a tier without a table, a table without a list for a boosted
// kind, an empty, negative or descending list, an unknown variable, tier or kind.
#include <functional>
#include <string>

#include "foundation/content_reader.h"
#include "outfits/outfit_content.h"
#include "platform/render.h"

/// A boosted kind as the wardrobe and the booster popup show it.
struct BoosterTypeLook {
    /// The pick-up kind's name.
    std::string type;
    /// Localization key of its name.
    std::string typeName;
    /// Its badge: a colour and a short label.
    engine::Color color{1, 1, 1, 1};
    std::string label;
    /// The interface icon drawn big on the badge instead of the label ("magnet", ...); "" for none.
    std::string icon;
};

struct BoosterSettings {
    std::string excludedType;
    std::vector<BoosterTypeLook> lookUp;

    /// The kind's look, or null.
    const BoosterTypeLook* Find(const std::string& type) const {
        for (const auto& look : lookUp)
            if (look.type == type) return &look;
        return nullptr;
    }
};

class OutfitBonusContent {
public:
    static constexpr const char* kPath = "outfits/outfit_bonuses.json";
    /// Tells whether a name is a pick-up kind of the game (null: names are not checked).
    using KindFinder = std::function<bool(const std::string&)>;

    /// Fills the catalogue's bonus tables (the tiers come from `outfits`) and `booster`; false
    /// when any problem was noted.
    static bool Load(OutfitContent& outfits, BoosterSettings& booster, const KindFinder& kinds,
                     ContentProblems& problems);
    static bool Read(const engine::Json& document, OutfitContent& outfits, BoosterSettings& booster,
                     const KindFinder& kinds, ContentProblems& problems);

    /// The game's tables: fills `outfits` (once, while the outfit content loads) and keeps the
    /// booster settings for StaticBoosterSettings.
    static void LoadForGame(OutfitContent& outfits, ContentProblems& problems);

private:
    static void ReadFile(ContentFile& file, OutfitContent& outfits, BoosterSettings& booster,
                         const KindFinder& kinds);
};

/// The game's booster settings (loaded with the outfit content).
const BoosterSettings& StaticBoosterSettings();
