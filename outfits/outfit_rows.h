#pragma once
// The outfit rows: the second outfit list, kept as the spreadsheet gives it. The rows say which
// character an outfit dresses, which pick-up kinds it boosts (as players are told), and whether a
// worn outfit is still valid (`live`).
#include <cstdint>
#include <string>
#include <vector>

#include "outfits/outfit_data.h"

enum class CharacterAnimationTypes : int32_t {
    kelva = 0,
    tovo = 1,
};

struct OutfitGameDataParent {
    int32_t outfitID = 0;
    std::string displayName;
    std::string actualName;
    /// Names of the pick-up kinds the outfit boosts.
    std::vector<std::string> allPickUpBonuses;
    const OutfitTier* outfitTier = nullptr;
    bool available = true;
    bool live = true;
    CharacterAnimationTypes characterType = CharacterAnimationTypes::kelva;
};

class OutfitGoogleSheetImporter {
public:
    std::vector<OutfitGameDataParent> rows;

    const std::vector<OutfitGameDataParent>& GetOutfits() const { return rows; }
    /// The row of that outfit, or null.
    const OutfitGameDataParent* Find(int32_t outfitID) const {
        for (const auto& row : rows)
            if (row.outfitID == outfitID) return &row;
        return nullptr;
    }
};
