/*
 * Loads the mission, outfit bonus and booster content into local objects, separate from the game's
 * shared copies, and adds checks that span several files. Findings go into the caller's problem
 * list, and the returned string only gives a count, so success has to be judged by the list.
 */
#include "progression/progression_content_check.h"

#include "economy/rewards/all_reward_types.h"
#include "outfits/outfit_bonus_content.h"
#include "outfits/outfit_content.h"
#include "progression/mission_content.h"
#include "progression/mission_texts.h"
#include "run_objects/pick_ups/pick_up_content.h"
#include "ui/ui_icons.h"

namespace {
// Keys the mission button and popup show besides the rows' descriptions.
constexpr const char* kScreenKeys[] = {"DailyMissionBlock/Time", "DailyMissionBlock/New",
                                       "DailyMissionBlock/Claim"};
}  // namespace

std::string CheckMissionContent(ContentProblems& problems) {
    MissionContent missions;
    missions.Load(problems, StaticRewards());
    MissionTexts texts;
    texts.Load(problems);
    // Covers only rows that made it into the table; a dropped row has already been reported by
    // Load.
    for (const DailyMissionGoogleData& row : missions.table.dailyMissionData)
        if (!texts.texts.count(row.description))
            problems.push_back({MissionTexts::kPath, "texts",
                                "no English text for mission " + std::to_string(row.ID) + "'s description '" +
                                    row.description + "'"});
    for (const char* key : kScreenKeys)
        if (!texts.texts.count(key))
            problems.push_back({MissionTexts::kPath, "texts", std::string("no text for '") + key + "'"});
    return std::to_string(missions.table.dailyMissionData.size()) + " missions";
}

// The index in the message is the position in lookUp, counted from 0, so the second entry is
// reported as PowerUpLookUp[1].icon. An empty icon is reported with the entry's type, since there
// is no icon name to show.
void CheckBoosterIcons(const BoosterSettings& booster, ContentProblems& problems) {
    // The booster popup shows each kind by its picture, for children who cannot read its name.
    for (size_t i = 0; i < booster.lookUp.size(); ++i)
        if (const BoosterTypeLook& look = booster.lookUp[i]; Trevik::UI::IconByName(look.icon) < 0)
            problems.push_back(
                {OutfitBonusContent::kPath, "PowerUpLookUp[" + std::to_string(i) + "].icon",
                 look.icon.empty() ? "'" + look.type + "' names no icon" : "'" + look.icon + "' is no icon"});
}

std::string CheckOutfitBonusContent(ContentProblems& problems) {
    OutfitContent outfits;
    ContentProblems outfitProblems;  // reported by the outfits' own row
    // The catalogue has to be filled before the bonuses are loaded against it and before its
    // outfits are walked below.
    outfits.Load(outfitProblems);
    PickUpContent kinds;
    ContentProblems kindProblems;  // reported by the pick-ups' own row
    const bool kindsRead = kinds.Load(kindProblems);
    BoosterSettings booster;
    OutfitBonusContent::KindFinder isKind;
    // Set only when the pick-up kinds loaded successfully, since a lookup in a half-read list
    // could call a good kind unknown. The lambda refers to the local kinds, so it must not be kept
    // beyond this function.
    if (kindsRead) isKind = [&kinds](const std::string& name) { return kinds.Find(name) != nullptr; };
    // Has to run before the icon check, which reads the booster settings passed in here.
    OutfitBonusContent::Load(outfits, booster, isKind, problems);
    CheckBoosterIcons(booster, problems);
    // Every kind an outfit boosts needs its bonus list in its tier (and so a variable).
    for (const OutfitDataType& outfit : outfits.catalogue.allOutfitDataTypes)
        for (size_t i = 0; i < outfit.allOutfitBonuses.size(); ++i) {
            // An entry with a tier is reported when the tier has no table, or when its table does
            // not upgrade the entry's pick-up type. An entry without a tier is passed over here.
            const OutfitPowerupData& entry = outfit.allOutfitBonuses[i];
            const OutfitBonus* table = outfits.catalogue.allOutfitBonuses.Find(entry.outfitTier);
            if (entry.outfitTier && (!table || !table->Upgrades(entry.pickUpType)))
                problems.push_back({OutfitBonusContent::kPath, "allOutfitBonusValues",
                                    "outfit " + std::to_string(outfit.ID) + " boosts '" + entry.pickUpType +
                                        "' from tier '" + entry.outfitTier->name +
                                        "', which has no bonus list for it"});
        }
    return std::to_string(outfits.catalogue.allOutfitBonuses.allPowerUpBonuses.size()) + " boosted kinds";
}
