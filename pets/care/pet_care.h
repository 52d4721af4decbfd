#pragma once
// Looking after a pet between runs: the food offered, what a finished meal and a stroke give, and
// choosing a happy pet to run.
//
// Mended faults: with a single food the draw [0, 0) was empty: that food is offered; an empty food
// list offers nothing (the feed button then does nothing).
#include <cstdint>
#include <vector>

class GameEvent;
class PetLocalData;
struct PetFood;

namespace PetCare {
constexpr int32_t kMealHappiness = 50;
constexpr int32_t kStrokeHappiness = 5;

/// The food to offer, drawn from all but the last listed when there are two or more; null when
/// there is none.
const PetFood* ChooseFood(const std::vector<PetFood>& foods);
/// A meal finished: +50 happiness, stored, and `petFedEvent` raised once.
void MealFinished(PetLocalData& pet, GameEvent* petFedEvent);
/// A stroke: +5 happiness, stored, and `petPattedEvent` raised.
void Stroked(PetLocalData& pet, GameEvent* petPattedEvent);
/// Only a pet whose happiness is full runs: it becomes the runner pet, its happiness starts again
/// from 0, the collection is stored and `runnerPetChanged` raised. False when it is not happy yet.
bool RunWithPet(PetLocalData& pet, GameEvent* runnerPetChanged);
}  // namespace PetCare
