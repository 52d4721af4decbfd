#pragma once
// Choosing a pet to run beside the character, from the pet detail screen.
class GameEvent;
class PetLocalData;

/// Only a pet whose happiness is full runs: it becomes the runner pet, its happiness starts again
/// from 0, the collection is stored and `runnerPetChanged` raised. False (nothing changed) when it
/// is not happy yet.
bool ChoosePetToRun(PetLocalData& pet, GameEvent* runnerPetChanged);
