/*
 * Turns the pet collection into JSON text and back, and changes a pet's happiness. Read parses the
 * text, checks each entry through ReadPet and its field readers, and hands the result over only
 * when all of it passed. Problems travel back as text, with an empty string meaning success, so
 * the first non-empty one ends the read.
 */
#include "pets/pet_local_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/json.h"

namespace {
using engine::Json;

// A missing member leaves `out` as it was. A number with a whole value passes however it is
// written, so 3.0 reads as 3 while 2.5 is refused.
std::string ReadInt(const Json& object, const char* name, int32_t& out) {
    auto it = object.find(name);
    if (it == object.end()) return "";
    if (it->is_number()) {
        const double d = it->get<double>();
        // The range is tested on the double, since casting a value outside int32_t is undefined.
        if (std::trunc(d) == d && d >= std::numeric_limits<int32_t>::min() &&
            d <= std::numeric_limits<int32_t>::max()) {
            out = static_cast<int32_t>(d);
            return "";
        }
    }
    return std::string("\"") + name + "\" is not a whole number";
}

std::string ReadBool(const Json& object, const char* name, bool& out) {
    auto it = object.find(name);
    if (it == object.end()) return "";
    if (!it->is_boolean()) return std::string("\"") + name + "\" is not true or false";
    out = it->get<bool>();
    return "";
}

std::string ReadPet(const Json& j, size_t index, PetLocalData& out) {
    const std::string where = "\"allSavedPets\"[" + std::to_string(index) + "]";
    if (!j.is_object()) return where + " is not an object";
    PetLocalData pet;
    // All four readers run before the loop starts; the first problem in this order is the one
    // reported.
    for (std::string problem : {ReadInt(j, "PetBaseID", pet.PetBaseID), ReadBool(j, "IsRunner", pet.IsRunner),
                                ReadBool(j, "newPet", pet.newPet), ReadInt(j, "happyMeter", pet.happyMeter)})
        if (!problem.empty()) return where + ": " + problem;
    // maxHappiness is not read from the text, so the bound is its default: a stored 130 becomes
    // 100.
    pet.happyMeter = std::clamp(pet.happyMeter, 0, pet.maxHappiness);
    out = std::move(pet);
    return "";
}
}  // namespace

void PetLocalData::AddHappiness(int32_t amount) {
    // Summed in 64 bits so that a huge amount cannot overflow before the clamp. With 95 and an
    // amount of 10 the meter stops at 100, yet listeners hear 10.
    const int64_t sum = static_cast<int64_t>(happyMeter) + amount;
    happyMeter = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, maxHappiness));
    // The listeners may be changed by a response: walk a copy.
    const auto listeners = OnhappinessIncrease;
    for (const auto& listener : listeners)
        if (listener) listener(amount);
}

std::string AllPetLocalData::ToJson() const {
    Json pets = Json::array();
    for (const PetLocalData& pet : allSavedPets) {
        Json j = Json::object();
        j["PetBaseID"] = pet.PetBaseID;
        j["IsRunner"] = pet.IsRunner;
        j["newPet"] = pet.newPet;
        j["happyMeter"] = pet.happyMeter;
        pets.push_back(std::move(j));
    }
    Json j = Json::object();
    j["allSavedPets"] = std::move(pets);
    j["newPetFound"] = newPetFound;
    return j.dump();
}

std::string AllPetLocalData::Read(const std::string& text, AllPetLocalData& out) {
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return "not JSON";
    if (!j.is_object()) return "not a JSON object";
    AllPetLocalData read;
    if (auto it = j.find("allSavedPets"); it != j.end()) {
        if (!it->is_array()) return "\"allSavedPets\" is not a list";
        for (size_t i = 0; i < it->size(); ++i) {
            PetLocalData pet;
            if (std::string problem = ReadPet((*it)[i], i, pet); !problem.empty()) return problem;
            read.allSavedPets.push_back(std::move(pet));
        }
    }
    if (std::string problem = ReadBool(j, "newPetFound", read.newPetFound); !problem.empty()) return problem;
    out = std::move(read);
    return "";
}
