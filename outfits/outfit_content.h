#pragma once
// The authored outfits: content/outfits/outfits.json (the tiers, each tier's gem prices and the
// catalogue) and content/outfits/outfit_rows.json (one row per outfit). Read through the content
// reader; problems name file and field, and what is usable is kept.
#include <deque>
#include <string>
#include <vector>

#include "foundation/content_reader.h"
#include "outfits/outfit_data.h"
#include "outfits/outfit_rows.h"

class OutfitContent {
public:
    static constexpr const char* kCataloguePath = "outfits/outfits.json";
    static constexpr const char* kRowsPath = "outfits/outfit_rows.json";

    OutfitContent() = default;
    OutfitContent(const OutfitContent&) = delete;
    OutfitContent& operator=(const OutfitContent&) = delete;

    std::deque<OutfitTier> tiers;
    /// The tier whose outfits are earned from achievements, not bought.
    const OutfitTier* achievementTier = nullptr;
    AllOutfitData catalogue;
    OutfitGoogleSheetImporter rows;

    const OutfitTier* FindTier(const std::string& name) const;
    /// Every pick-up kind an outfit or a row names, with where it is named (for the cross-check
    /// against the pick-up table).
    struct NamedKind {
        std::string file, field, kind;
    };
    std::vector<NamedKind> namedPickUpKinds;

    /// Reads both files from the content folder; false when any problem was noted.
    bool Load(ContentProblems& problems);
    /// The same from documents in memory (tests).
    bool Read(const engine::Json& catalogue, const engine::Json& rows, ContentProblems& problems);

private:
    void ReadCatalogue(ContentFile& file);
    void ReadRows(ContentFile& file);
    void CheckRowsMatch(ContentFile& rowsFile);
};

/// The game's outfits, loaded on first use (problems logged).
const OutfitContent& StaticOutfitContent();
