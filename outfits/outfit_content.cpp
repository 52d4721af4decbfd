/*
 * Loads the outfit catalogue and the per-outfit rows, then checks that both name the same outfits.
 * Problems are noted and reading goes on, so one pass reports as much as it can. Tier names become
 * pointers into `tiers`, shared by prices, outfits, rows and bonus tables, so the tiers come first
 * and must stay in place afterwards. StaticOutfitContent() does this once for the game and then
 * adds the bonus tables.
 */
#include "outfits/outfit_content.h"

#include "outfits/outfit_bonus_content.h"

namespace {
constexpr ContentRange kOutfitID = Between(1, 1000000);
constexpr ContentRange kGems = NotNegative(1000000);

// The lambda holds a reference, so it must not outlive `content`; it searches the tiers present at
// the time of each call.
auto TierFinder(const OutfitContent& content) {
    return [&content](const std::string& name) { return content.FindTier(name); };
}

OutfitModel ReadModel(ContentObject model) {
    OutfitModel m;
    m.body = model.Color("body", m.body);
    m.head = model.Color("head", m.head);
    m.accent = model.Color("accent", m.accent);
    return m;
}
}  // namespace

// The address found here is the tier's identity: ReadTiers matches tables by comparing pointers,
// not names. Changing `tiers` or copying the content afterwards can leave such pointers aimed at
// the wrong object.
const OutfitTier* OutfitContent::FindTier(const std::string& name) const {
    for (const OutfitTier& tier : tiers)
        if (tier.name == name) return &tier;
    return nullptr;
}

// Expects a newly made content: tiers, outfits and rows are appended, so a second load would
// report the tiers as listed twice. The catalogue goes before the rows, which look up its tiers,
// and the match check needs both.
bool OutfitContent::Load(ContentProblems& problems) {
    const size_t before = problems.size();
    ContentFile catalogueFile(kCataloguePath, problems);
    ReadCatalogue(catalogueFile);
    ContentFile rowsFile(kRowsPath, problems);
    ReadRows(rowsFile);
    CheckRowsMatch(rowsFile);
    return problems.size() == before;
}

bool OutfitContent::Read(const engine::Json& catalogue, const engine::Json& rowsDoc,
                         ContentProblems& problems) {
    const size_t before = problems.size();
    ContentFile catalogueFile(kCataloguePath, catalogue, problems);
    ReadCatalogue(catalogueFile);
    ContentFile rowsFile(kRowsPath, rowsDoc, problems);
    ReadRows(rowsFile);
    CheckRowsMatch(rowsFile);
    return problems.size() == before;
}

void OutfitContent::ReadCatalogue(ContentFile& file) {
    ContentObject root = file.Root();
    for (const ContentValue& item : root.List("tiers", Presence::Required)) {
        const std::string name = item.Name();
        if (name.empty()) continue;
        if (FindTier(name))
            item.Problem("tier '" + name + "' is listed twice");
        else
            tiers.push_back({name});
    }
    // Resolved after the whole tier list, since growing the list could move the tiers and spoil a
    // pointer taken earlier.
    achievementTier = root.Token("achievementTier", "tier", TierFinder(*this));

    // Each tier's prices: entry 0 buys, the rest upgrade. Every tier needs a list.
    for (const ContentValue& item : root.List("tierCosts", Presence::Required)) {
        ContentObject t = item.Object();
        OutfitBonus bonus;
        bonus.outfitTier = t.Token("tier", "tier", TierFinder(*this));
        for (const ContentValue& cost : t.List("allTierCosts", Presence::Required))
            bonus.allTierCosts.push_back(cost.Int(0, kGems));
        if (!bonus.outfitTier) continue;
        if (catalogue.allOutfitBonuses.Find(bonus.outfitTier)) {
            t.Problem("tier", "tier '" + bonus.outfitTier->name + "' has two price lists");
            continue;
        }
        // An empty list is reported yet still stored, which keeps the tier from being reported as
        // having no prices too.
        if (bonus.allTierCosts.empty()) t.Problem("allTierCosts", "a tier needs at least its buying price");
        catalogue.allOutfitBonuses.allOutfitBonusValues.push_back(std::move(bonus));
    }
    for (const OutfitTier& tier : tiers)
        if (!catalogue.allOutfitBonuses.Find(&tier))
            root.Problem("tierCosts", "tier '" + tier.name + "' has no prices");

    const auto outfits = root.List("outfits", Presence::Required);
    for (const ContentValue& item : outfits) {
        ContentObject o = item.Object();
        OutfitDataType outfit;
        // 0 marks an ID that could not be read, as valid ones start at 1. The entry is dropped
        // further down, after its other fields have been read and their problems noted.
        outfit.ID = o.Field("ID", Presence::Required).Int(0, kOutfitID);
        outfit.displayName = o.Name("displayName");
        outfit.actualName = o.Name("actualName");
        outfit.live = o.Bool("live", true);
        outfit.outfitTier = o.Token("outfitTier", "tier", TierFinder(*this));
        outfit.outfitIcon = o.Color("outfitIcon");
        outfit.outfitPrefab = ReadModel(o.Object("outfitPrefab", Presence::Required));
        const auto bonuses = o.List("allOutfitBonuses");
        for (size_t i = 0; i < bonuses.size(); ++i) {
            ContentObject b = bonuses[i].Object();
            OutfitPowerupData bonus{b.Token("outfitTier", "tier", TierFinder(*this)), b.Name("pickUpType")};
            // Kinds are not checked here; each name is kept with its file and field so that a
            // problem with it can still be located.
            if (!bonus.pickUpType.empty())
                namedPickUpKinds.push_back({file.path(), b.path() + ".pickUpType", bonus.pickUpType});
            outfit.allOutfitBonuses.push_back(std::move(bonus));
        }
        if (outfit.ID == 0) continue;
        // The first outfit with an ID wins; a later one is reported and left out.
        if (catalogue.GetOutfitData(outfit.ID)) {
            o.Problem("ID", "outfit ID " + std::to_string(outfit.ID) + " is used twice");
            continue;
        }
        catalogue.allOutfitDataTypes.push_back(std::move(outfit));
    }
    // The first outfit is what a new player wears and what every fallback gives.
    if (const OutfitDataType* first = catalogue.First(); first && (first->ID != 1 || !first->live))
        root.Problem("outfits[0]", "the first outfit must be outfit 1, and live");
    // `outfits` is the list as read, not the accepted entries. Has() separates an empty list from
    // a missing one, which Required already covers.
    if (outfits.empty() && root.Has("outfits")) root.Problem("outfits", "must list at least one outfit");
}

void OutfitContent::ReadRows(ContentFile& file) {
    ContentObject root = file.Root();
    for (const ContentValue& item : root.List("rows", Presence::Required)) {
        ContentObject r = item.Object();
        OutfitGameDataParent row;
        row.outfitID = r.Field("outfitID", Presence::Required).Int(0, kOutfitID);
        row.displayName = r.String("displayName");
        row.actualName = r.String("actualName");
        for (const ContentValue& kind : r.List("allPickUpBonuses")) {
            row.allPickUpBonuses.push_back(kind.Name());
            namedPickUpKinds.push_back({file.path(), kind.field(), row.allPickUpBonuses.back()});
        }
        row.outfitTier = r.Token("outfitTier", "tier", TierFinder(*this));
        row.available = r.Bool("available", true);
        row.live = r.Bool("live", true);
        row.characterType =
            r.Choice("characterType", CharacterAnimationTypes::kelva,
                     {{"kelva", CharacterAnimationTypes::kelva}, {"tovo", CharacterAnimationTypes::tovo}});
        // As with outfits, a row without a usable ID is dropped only after its other fields were
        // read.
        if (row.outfitID == 0) continue;
        if (rows.Find(row.outfitID)) {
            r.Problem("outfitID", "outfit " + std::to_string(row.outfitID) + " has two rows");
            continue;
        }
        rows.rows.push_back(std::move(row));
    }
}

// Compares in both directions and puts the problems on the rows file in either case.
void OutfitContent::CheckRowsMatch(ContentFile& rowsFile) {
    // A worn outfit without a live row is taken off: every outfit needs its row, and a row its outfit.
    for (size_t i = 0; i < rows.rows.size(); ++i)
        if (!catalogue.GetOutfitData(rows.rows[i].outfitID))
            rowsFile.Problem(
                "rows[" + std::to_string(i) + "].outfitID",
                "outfit " + std::to_string(rows.rows[i].outfitID) + " is not in " + kCataloguePath);
    for (const OutfitDataType& outfit : catalogue.allOutfitDataTypes)
        if (!rows.Find(outfit.ID))
            rowsFile.Problem("rows",
                             "outfit " + std::to_string(outfit.ID) + " of " + kCataloguePath + " has no row");
}

const OutfitContent& StaticOutfitContent() {
    // The inner object is static and returned by reference, so its tiers keep the addresses that
    // the catalogue's pointers hold. `loaded` is handed to LoadForGame directly, since calling
    // this function again during its own initialisation is undefined behaviour.
    static const OutfitContent& content = []() -> const OutfitContent& {
        static OutfitContent loaded;
        ContentProblems problems;
        loaded.Load(problems);
        OutfitBonusContent::LoadForGame(loaded, problems);
        // Problems are logged, not fatal: the content is returned with whatever was accepted.
        if (!problems.empty()) LogContentProblems("Outfit content", problems);
        return loaded;
    }();
    return content;
}
