/*
 * Counts runs in the trial record of the shared outfit state and writes the document after each
 * change.
 */
#include "outfits/trial_manager.h"

#include "outfits/static_local_outfit_data_manager.h"

void TrialManager::CheckPopupConditions() {
    auto& trial = StaticLocalOutfitDataManager::allLoadedOutfits().trialLocalData;
    // With 29 counted runs nothing changes or is written; 30 go on.
    if (trial.totalRuns < kRunsBeforeOffer) return;
    trial.totalRuns = 0;
    StaticLocalOutfitDataManager::SerializeAllOutfits();
}

void TrialManager::RunStarted() {
    auto& trial = StaticLocalOutfitDataManager::allLoadedOutfits().trialLocalData;
    trial.runsLeft -= 1;
    if (!trial.trialActive) trial.totalRuns += 1;
    StaticLocalOutfitDataManager::SerializeAllOutfits();
}
