#pragma once
// Content check rows of the missions and of the outfit bonuses and boosters: each runs the
// loader as the game does and adds the cross-checks between files. Return a summary.
#include "foundation/content_reader.h"

std::string CheckMissionContent(ContentProblems& problems);
std::string CheckOutfitBonusContent(ContentProblems& problems);

struct BoosterSettings;
/// Every boosted kind's look names one of the interface's icons.
void CheckBoosterIcons(const BoosterSettings& booster, ContentProblems& problems);
