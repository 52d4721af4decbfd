#pragma once
// The player's pet collection as stored under "_PetSaveData": the owned pets in order of
// acquisition (which one runs with the character, which are new, how happy each is) and whether a
// pet was added since the gallery was last opened.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PetLocalData {
public:
    PetLocalData() = default;
    explicit PetLocalData(int32_t petBaseID) : PetBaseID(petBaseID) {}

    int32_t PetBaseID = 0;
    /// This pet runs with the character; at most one owned pet has it.
    bool IsRunner = false;
    /// Added and not yet looked at in the gallery.
    bool newPet = false;
    /// Happiness, 0 to maxHappiness.
    int32_t happyMeter = 0;
    /// Always 100; not stored.
    int32_t maxHappiness = 100;
    /// Told by AddHappiness of the amount asked for (not stored).
    std::vector<std::function<void(int32_t)>> OnhappinessIncrease;

    /// Adds `amount` (clamped to 0..100), then tells OnhappinessIncrease of `amount` as asked.
    void AddHappiness(int32_t amount);
    /// Happiness as a fraction: 1 only when full.
    float GetHappyMeter() const { return static_cast<float>(happyMeter) / 100.0f; }
    void ResetHappiness() { happyMeter = 0; }
};

struct AllPetLocalData {
    std::vector<PetLocalData> allSavedPets;
    bool newPetFound = false;

    /// {"allSavedPets":[{"PetBaseID":..,"IsRunner":..,"newPet":..,"happyMeter":..}],"newPetFound":..}
    std::string ToJson() const;
    /// Reads a stored document: missing members keep their defaults, unknown ones are ignored,
    /// happiness is kept within 0..100. "" when it reads; otherwise what is wrong (`out` untouched).
    static std::string Read(const std::string& text, AllPetLocalData& out);
};
