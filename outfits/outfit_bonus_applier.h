#pragma once
// Writes the worn outfit's bonuses into the shared bonus variables the run reads: every variable
// to 0, then each kind the outfit boosts to its tier's value at the worn upgrade level. Done when
// the run scene builds the runner and whenever the worn outfit changes.
class AllOutfitData;
struct OutfitLocalData;

/// The bonuses of `worn` (none: every bonus 0) from `catalogue`.
void ApplyOutfitBonuses(const AllOutfitData& catalogue, const OutfitLocalData* worn);
/// The game's worn outfit over the game's catalogue.
void ApplyWornOutfitBonuses();
