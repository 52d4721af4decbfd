#pragma once
// The scripted input's reward verbs, as a claim does them: reset the shared reveal queue (with its
// flags), and grant a reward of a kind with its values.
#include <cstdint>
#include <string>
#include <vector>

void ScriptedRewardReset(bool selectOutfit, bool petGems);
/// Grants `values` of the kind named `kind`; false (logged) for a kind the game has not.
bool ScriptedReward(const std::string& kind, const std::vector<int32_t>& values);
