/*
 * Reads the bonus file into the outfit catalogue and the booster settings, noting problems and
 * carrying on instead of stopping at the first. The boosted kinds are read first, and the tier
 * tables and booster entries are checked against them. Tier names resolve through the outfit
 * content, so its tiers must be loaded before. The game's booster settings live in one static
 * object, filled while the outfit content loads.
 */
#include "outfits/outfit_bonus_content.h"

#include <algorithm>

#include "foundation/shared_assets.h"

namespace {
constexpr ContentRange kBonus = NotNegative(100);

void ReadVariables(ContentObject& root, AllOutfitBonuses& bonuses,
                   const OutfitBonusContent::KindFinder& kinds) {
    for (auto& [kind, value] : root.Entries("allPowerUpBonuses", Presence::Required)) {
        if (kinds && !kinds(kind)) {
            value.Problem("unknown pick-up kind '" + kind + "'");
            continue;
        }
        // A kind skipped here counts as not boosted, so tier lists that name it are reported as
        // well.
        const std::string name = value.SharedName(SharedKind::Float);
        if (!name.empty()) bonuses.allPowerUpBonuses.emplace_back(kind, SharedAssets::FindFloat(name));
    }
}

// Gives the bonuses indexed by upgrade level, or an empty list after a problem, which the caller
// takes as nothing to store.
std::vector<int32_t> ReadList(const ContentValue& value) {
    std::vector<int32_t> list;
    const size_t before = value.file().ProblemCount();
    for (const ContentValue& item : value.List()) list.push_back(item.Int(0, kBonus));
    // One bad item drops the whole list, because leaving out just that item would shift later
    // levels to the wrong index. A value already reported also does not get the empty-list message
    // on top.
    if (value.file().ProblemCount() != before) return {};
    if (list.empty()) {
        value.Problem("expected a bonus for each upgrade level, not an empty list");
        return {};
    }
    // Equal neighbours pass. {5, 10, 8} is refused at i = 2, as 8 is below 10.
    // GetLocalMaxOutfitBonus relies on this order when it takes the last entry as the highest.
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i] < list[i - 1]) {
            value.Problem("expected ascending bonuses: level " + std::to_string(i) + " (" +
                          std::to_string(list[i]) + ") is below level " + std::to_string(i - 1) + " (" +
                          std::to_string(list[i - 1]) + ")");
            return {};
        }
    return list;
}

void ReadTiers(ContentObject& root, OutfitContent& outfits) {
    AllOutfitBonuses& bonuses = outfits.catalogue.allOutfitBonuses;
    std::vector<const OutfitTier*> seen;
    for (const ContentValue& item : root.List("allOutfitBonusValues", Presence::Required)) {
        ContentObject entry = item.Object();
        const OutfitTier* tier = entry.Token(
            "outfitTier", "tier", [&outfits](const std::string& n) { return outfits.FindTier(n); });
        if (!tier) {
            entry.Dismiss();
            continue;
        }
        if (std::find(seen.begin(), seen.end(), tier) != seen.end()) {
            entry.Problem("outfitTier", "tier '" + tier->name + "' is listed twice");
            entry.Dismiss();
            continue;
        }
        // Marked before its lists are read, so a tier with faulty lists is not also reported as
        // having no table.
        seen.push_back(tier);
        // A table made by the catalogue file already holds the tier's prices, so it is reused and
        // just its bonus lists are replaced. The search is repeated for each entry, since adding a
        // table may move the others.
        OutfitBonus* table = nullptr;
        for (OutfitBonus& b : bonuses.allOutfitBonusValues)
            if (b.outfitTier == tier) table = &b;
        if (!table) table = &bonuses.allOutfitBonusValues.emplace_back(OutfitBonus{tier, {}, {}});
        table->allTierPowerupUpgrades.clear();
        for (auto& [kind, value] : entry.Entries("allTierPowerupUpgrades", Presence::Required)) {
            if (!bonuses.Variable(kind)) {
                value.Problem("'" + kind + "' has no bonus variable in allPowerUpBonuses");
                continue;
            }
            std::vector<int32_t> list = ReadList(value);
            if (!list.empty()) table->allTierPowerupUpgrades.emplace_back(kind, std::move(list));
        }
        // Every tier table holds every boosted kind.
        for (const auto& [kind, variable] : bonuses.allPowerUpBonuses)
            if (!table->Upgrades(kind) && !entry.Field("allTierPowerupUpgrades").Absent())
                entry.Problem("allTierPowerupUpgrades", "missing the bonus list of '" + kind + "'");
    }
    for (const OutfitTier& tier : outfits.tiers)
        if (std::find(seen.begin(), seen.end(), &tier) == seen.end())
            root.Problem("allOutfitBonusValues", "missing the bonus table of tier '" + tier.name + "'");
}

void ReadBooster(ContentObject& root, BoosterSettings& booster, const AllOutfitBonuses& bonuses,
                 const OutfitBonusContent::KindFinder& kinds) {
    booster.excludedType = root.Name("excludedType");
    if (!booster.excludedType.empty() && !bonuses.Variable(booster.excludedType))
        root.Problem("excludedType", "'" + booster.excludedType + "' is not a boosted kind");
    booster.lookUp.clear();
    for (const ContentValue& item : root.List("PowerUpLookUp", Presence::Required)) {
        ContentObject entry = item.Object();
        BoosterTypeLook look;
        look.type = entry.Name("type");
        if (kinds && !look.type.empty() && !kinds(look.type))
            entry.Problem("type", "unknown pick-up kind '" + look.type + "'");
        look.typeName = entry.Name("typeName");
        look.color = entry.Color("color", look.color);
        look.label = entry.Name("label");
        look.icon = entry.Name("icon", Presence::Optional);
        booster.lookUp.push_back(std::move(look));
    }
    // Covers the excluded kind too: each boosted kind needs a look.
    for (const auto& [kind, variable] : bonuses.allPowerUpBonuses)
        if (!booster.Find(kind)) root.Problem("PowerUpLookUp", "missing the entry of '" + kind + "'");
}
}  // namespace

bool OutfitBonusContent::Load(OutfitContent& outfits, BoosterSettings& booster, const KindFinder& kinds,
                              ContentProblems& problems) {
    // The list may already hold problems of other files, so success means that it did not grow
    // here.
    const size_t before = problems.size();
    ContentFile file(kPath, problems);
    ReadFile(file, outfits, booster, kinds);
    return problems.size() == before;
}

bool OutfitBonusContent::Read(const engine::Json& document, OutfitContent& outfits, BoosterSettings& booster,
                              const KindFinder& kinds, ContentProblems& problems) {
    const size_t before = problems.size();
    ContentFile file(kPath, document, problems);
    ReadFile(file, outfits, booster, kinds);
    return problems.size() == before;
}

void OutfitBonusContent::ReadFile(ContentFile& file, OutfitContent& outfits, BoosterSettings& booster,
                                  const KindFinder& kinds) {
    ContentObject root = file.Root();
    // ReadVariables appends, so the old kinds are cleared to let a second read replace them. It
    // runs first because the other two steps look kinds up in its result.
    outfits.catalogue.allOutfitBonuses.allPowerUpBonuses.clear();
    ReadVariables(root, outfits.catalogue.allOutfitBonuses, kinds);
    ReadTiers(root, outfits);
    ReadBooster(root, booster, outfits.catalogue.allOutfitBonuses, kinds);
}

namespace {
BoosterSettings& GameBooster() {
    static BoosterSettings booster;
    return booster;
}
}  // namespace

// No KindFinder is passed, so pick-up names are not checked against the game's kinds here.
// `outfits` comes as a parameter because StaticOutfitContent() is still initialising when it calls
// this and must not be entered again.
void OutfitBonusContent::LoadForGame(OutfitContent& outfits, ContentProblems& problems) {
    Load(outfits, GameBooster(), nullptr, problems);
}

const BoosterSettings& StaticBoosterSettings() {
    // Called for its effect: the first call runs LoadForGame, which fills GameBooster(). Without
    // it the settings could be read while still empty.
    StaticOutfitContent();
    return GameBooster();
}
