/*
 * Reads the pet catalogue, the collection rules and the carrier and token templates from three
 * content documents into one PetContent. Problems are collected rather than thrown, and reading
 * goes on with fallback values, so one pass can report many of them. The order is fixed:
 * ReadCollection looks up pets and tiers that ReadPets has stored. StaticPetContent does the load
 * once, on first use, and shares the result.
 */
#include "pets/pet_content.h"

#include <algorithm>
#include <set>
#include <utility>

#include "levels/level_content.h"

namespace {
// Starts at 1 so that 0, the fallback passed to Int, can stand for an ID that could not be read.
constexpr ContentRange kPetID = Between(1, 1000000);
constexpr ContentRange kModelSize = Positive(20);
constexpr ContentRange kModelOffset = Between(-20, 20);
constexpr ContentRange kScale = Positive(10);

ModelAsset ReadModel(ContentObject model, const std::string& path) {
    ModelAsset m;
    m.path = path;
    const auto parts = model.List("parts", Presence::Required);
    for (const ContentValue& part : parts) m.parts.push_back(ReadModelPart(part, kModelSize, kModelOffset));
    // A missing list is already covered by Presence::Required. The Has test limits this message to
    // a list that is there but empty.
    if (parts.empty() && model.Has("parts")) model.Problem("parts", "a model needs at least one part");
    return m;
}

}  // namespace

// Makes the reader above, which is local to this source, available to other code. The path is only
// stored in the model and opens nothing.
ModelAsset ReadPetModel(ContentObject model, const std::string& path) {
    return ReadModel(std::move(model), path);
}

namespace {

// A new PetIcon supplies the fallback colours, so the defaults live in the struct and not here.
PetIcon ReadIcon(ContentObject icon) {
    PetIcon i;
    i.background = icon.Color("background", i.background);
    i.mark = icon.Color("mark", i.mark);
    i.label = icon.Name("label");
    return i;
}

PetSoundEffect ReadSound(ContentObject sound) {
    PetSoundEffect s;
    s.clip = sound.Name("clip");
    s.volume = sound.Float("volume", s.volume, NotNegative(1));
    s.pitch = sound.Float("pitch", s.pitch, Positive(4));
    return s;
}

/// (min, max) with min <= max, both in `range`.
engine::Vec2 ReadRange(ContentObject& o, const std::string& key, engine::Vec2 fallback, ContentRange range) {
    // v is used only after Floats succeeds. [2, 2] is accepted; [2.5, 1.5] is reported and the
    // fallback kept, so callers always get an ordered range if their fallback is one.
    float v[2];
    ContentValue field = o.Field(key, Presence::Required);
    if (!field.Floats(v, range)) return fallback;
    if (v[0] > v[1]) {
        field.Problem("expected [min, max] with min <= max");
        return fallback;
    }
    return {v[0], v[1]};
}

// A character that is not in the object gets no entry, and
// PetCollectionManager::PlayCharacterSound then plays nothing for it.
std::map<CharacterAnimationTypes, PetSoundEffect> ReadCharacterSounds(ContentObject o) {
    std::map<CharacterAnimationTypes, PetSoundEffect> sounds;
    for (auto [name, character] : {std::pair{"kelva", CharacterAnimationTypes::kelva},
                                   std::pair{"tovo", CharacterAnimationTypes::tovo}})
        if (o.Has(name)) sounds[character] = ReadSound(o.Object(name));
    return sounds;
}
}  // namespace

// Pets and collection entries keep the returned pointer and are matched by it, not by name. It
// points into `tiers`, so the list must be complete before any pointer is stored.
const PetTier* PetContent::FindTier(const std::string& name) const {
    for (const PetTier& tier : tiers)
        if (tier.name == name) return &tier;
    return nullptr;
}

// True when this load added no problem. The list may already hold others: 3 before and 3 after
// still counts as success. Meant for a new object, since the readers append: a second load would
// report every tier as listed twice.
bool PetContent::Load(ContentProblems& problems, const WorldFinder& worlds) {
    const size_t before = problems.size();
    ContentFile petsFile(kPetsPath, problems);
    ReadPets(petsFile, worlds);
    ContentFile collectionFile(kCollectionPath, problems);
    ReadCollection(collectionFile);
    ContentFile templatesFile(kTemplatesPath, problems);
    ReadTemplates(templatesFile);
    return problems.size() == before;
}

// Same steps and order as Load, but on documents already parsed. The paths still serve to name the
// source and to build the model paths.
bool PetContent::Read(const engine::Json& petsDoc, const engine::Json& collectionDoc,
                      const engine::Json& templatesDoc, ContentProblems& problems,
                      const WorldFinder& worlds) {
    const size_t before = problems.size();
    ContentFile petsFile(kPetsPath, petsDoc, problems);
    ReadPets(petsFile, worlds);
    ContentFile collectionFile(kCollectionPath, collectionDoc, problems);
    ReadCollection(collectionFile);
    ContentFile templatesFile(kTemplatesPath, templatesDoc, problems);
    ReadTemplates(templatesFile);
    return problems.size() == before;
}

void PetContent::ReadPets(ContentFile& file, const WorldFinder& worlds) {
    ContentObject root = file.Root();
    // Runs before the pets, whose Tier field is resolved against this list. A repeated name is
    // reported and the first entry kept.
    for (const ContentValue& item : root.List("tiers", Presence::Required)) {
        const std::string name = item.Name();
        if (name.empty()) continue;
        if (FindTier(name))
            item.Problem("tier '" + name + "' is listed twice");
        else
            tiers.push_back({name});
    }
    const auto findTier = [this](const std::string& name) { return FindTier(name); };

    for (const ContentValue& item : root.List("pets", Presence::Required)) {
        ContentObject p = item.Object();
        PetDataVariations pet;
        pet.petID = p.Field("petID", Presence::Required).Int(0, kPetID);
        pet.petName = p.Name("petName");
        pet.displayName = p.Name("displayName");
        pet.CameFrom = p.Token("CameFrom", "world", worlds);
        pet.Tier = p.Token("Tier", "tier", findTier);
        pet.IconAsset = ReadIcon(p.Object("IconAsset", Presence::Required));
        pet.petIconLocked = ReadIcon(p.Object("petIconLocked", Presence::Required));
        // All pet models come from one document, so the ID is added to give each its own path: pet
        // 7 ends in "#7".
        pet.petPrefabAsset = ReadModel(p.Object("petPrefabAsset", Presence::Required),
                                       file.path() + "#" + std::to_string(pet.petID));
        pet.animalSoundEffect = ReadSound(p.Object("animalSoundEffect", Presence::Required));
        pet.live = p.Bool("live", true);
        for (const ContentValue& bone : p.List("pettingBoneNames", Presence::Required))
            pet.pettingBoneNames.push_back(bone.Name());
        pet.randomYAngle = ReadRange(p, "randomYAngle", pet.randomYAngle, Between(-180, 180));
        pet.petUIScale = p.Vec3("petUIScale", pet.petUIScale, kScale);
        pet.petCollectionScale = p.Vec3("petCollectionScale", pet.petCollectionScale, kScale);
        // Tested only after all fields have been read, so the other problems of a pet without a
        // usable ID are reported as well.
        if (pet.petID == 0) continue;
        // GetPetData sees the pets stored so far, so the first pet with an ID stays and later ones
        // are dropped.
        if (pets.GetPetData(pet.petID)) {
            p.Problem("petID", "pet ID " + std::to_string(pet.petID) + " is used twice");
            continue;
        }
        pets._allPetDataVariations.push_back(std::move(pet));
    }

    const auto foods = root.List("_allAvailablePetFood", Presence::Required);
    // With no food the pet screen's feed button does nothing.
    if (foods.empty() && root.Has("_allAvailablePetFood"))
        root.Problem("_allAvailablePetFood", "at least one food");
    for (const ContentValue& item : foods) {
        ContentObject f = item.Object();
        PetFood food;
        food.foodName = f.Name("foodName");
        // An unreadable count falls back to 1. A food of 3 bites needs at least 3 parts and may
        // have more; one with 2 parts is reported but still added. A model without parts is left
        // out of that test, as ReadModel deals with it.
        food.bites = f.Field("bites", Presence::Required).Int(1, Between(1, 20));
        food.model = ReadModel(f.Object("model", Presence::Required), file.path() + "#" + food.foodName);
        // Its first `bites` parts are the pieces eaten one by one.
        if (!food.model.parts.empty() && food.model.parts.size() < static_cast<size_t>(food.bites))
            f.Problem("model", "a part for each of its " + std::to_string(food.bites) + " bites");
        pets._allAvailablePetFood.push_back(std::move(food));
    }
    // Has to follow the pet loop, because the lists are compared with the finished catalogue.
    ReadPreparedLists(root, worlds);
}

void PetContent::ReadPreparedLists(ContentObject& root, const WorldFinder& worlds) {
    // The lists are written out with the catalogue; they must say what the pets themselves say.
    pets.PrepareLists();
    // Compares one written list with the one held in `pets`, in both directions: each key in the
    // document must be known and name the right pets, and each key that has pets must be in the
    // document. findKey turns a name into the pointer that `expected` uses as its key.
    const auto check = [&](const std::string& key, const char* what, const auto& expected, auto&& findKey) {
        std::set<std::string> listed;
        for (auto& [name, value] : root.Pairs(key, Presence::Required)) {
            const auto* k = findKey(name);
            if (!k) {
                value.Problem(std::string("unknown ") + what + " '" + name + "'");
                continue;
            }
            // Noted before the IDs are compared, so a key with wrong pets is not also reported as
            // missing.
            listed.insert(name);
            std::vector<int32_t> ids;
            // A bad ID becomes 0, which no stored pet has, so the comparison below fails too.
            for (const ContentValue& id : value.List()) ids.push_back(id.Int(0, kPetID));
            std::vector<int32_t> want;
            if (auto it = expected.find(k); it != expected.end())
                for (const PetDataVariations* pet : it->second) want.push_back(pet->petID);
            // Sorted copies make the order irrelevant, but repeats still count: [5, 3] matches 3
            // and 5, while [3, 3, 5] does not. A key without pets must have an empty list.
            std::vector<int32_t> sortedIds = ids, sortedWant = want;
            std::sort(sortedIds.begin(), sortedIds.end());
            std::sort(sortedWant.begin(), sortedWant.end());
            if (sortedIds != sortedWant) value.Problem("does not list the same pets as the pet list");
        }
        for (const auto& [k, list] : expected)
            if (!listed.count(k->name)) root.Problem(key, "'" + k->name + "' has pets but is not listed");
    };
    check("cachedPetsPerWorld", "world", pets.cachedPetsPerWorld, worlds);
    check("cachedPetsPerTier", "tier", pets.cachedPetsPerTier,
          [this](const std::string& n) { return FindTier(n); });
}

void PetContent::ReadCollection(ContentFile& file) {
    ContentObject root = file.Root();
    ContentValue first = root.Field("firstPetID", Presence::Required);
    settings.firstPetID = first.Int(settings.firstPetID, kPetID);
    // Skipped when the field is absent, so a missing ID is not reported a second time through the
    // default. The pet must also be live, because DrawNextPet passes over a first pet that is not.
    if (!first.Absent()) {
        const PetDataVariations* pet = pets.GetPetData(settings.firstPetID);
        if (!pet)
            first.Problem("pet " + std::to_string(settings.firstPetID) + " is not in " + kPetsPath);
        else if (!pet->live)
            first.Problem("pet " + std::to_string(settings.firstPetID) + " is not live");
    }
    settings.randomGemIfMaxPets =
        ReadRange(root, "randomGemIfMaxPets", settings.randomGemIfMaxPets, NotNegative(100000));
    const auto findTier = [this](const std::string& name) { return FindTier(name); };
    ContentValue sequence = root.Field("FirstSequence", Presence::Required);
    for (const ContentValue& item : sequence.List()) {
        ContentObject e = item.Object();
        PetCollectionData entry;
        entry.tier = e.Token("tier", "tier", findTier);
        entry.neededAmount = e.Field("neededAmount", Presence::Required).Float(0, Between(1, 1000000));
        // Float gives 0 for an unreadable amount, which drops the entry here. The position in the
        // list is the number of pets owned, so after a dropped entry 1 the old entry 2 is used at
        // 1 pet owned.
        if (entry.tier && entry.neededAmount >= 1) settings.FirstSequence.push_back(entry);
    }
    // With an empty list GetMilestone returns 0, which the meter takes as no milestone, and no
    // carrier would ever come.
    if (!sequence.Absent() && settings.FirstSequence.empty())
        sequence.Problem("needs at least one entry (the cost of the first pet)");
}

void PetContent::ReadTemplates(ContentFile& file) {
    ContentObject root = file.Root();
    ContentObject c = root.Object("carrier", Presence::Required);
    carrier.model = ReadModel(c.Object("model", Presence::Required), file.path() + "#carrier");
    // Here and below, the member's own value is passed as the fallback, so the defaults in the
    // template structs apply when a field cannot be used.
    carrier.durationRange = ReadRange(c, "durationRange", carrier.durationRange, Positive(30));
    carrier.hoverHalfWidth = c.Float("hoverHalfWidth", carrier.hoverHalfWidth, NotNegative(10));
    carrier.hoverHeight = c.Float("hoverHeight", carrier.hoverHeight, NotNegative(10));
    carrier.triggerSize = c.Vec3("triggerSize", carrier.triggerSize, kModelSize);
    carrier.safeGroundSearch = c.Float("safeGroundSearch", carrier.safeGroundSearch, NotNegative(300));
    carrier.petMeterFullSoundEffect = ReadSound(c.Object("petMeterFullSoundEffect", Presence::Required));
    carrier.petCarrierHitSoundEffect = ReadSound(c.Object("petCarrierHitSoundEffect", Presence::Required));
    // Not marked as required, unlike the two sound effects above: without it the map stays empty
    // and no voice is played.
    carrier.petMeterFullCharacterSound = ReadCharacterSounds(c.Object("petMeterFullCharacterSound"));
    carrier.petCarrierCollectedCharacterSound =
        ReadCharacterSounds(c.Object("petCarrierCollectedCharacterSound"));

    ContentObject t = root.Object("token", Presence::Required);
    token.single = ReadModel(t.Object("single", Presence::Required), file.path() + "#token");
    token.doubled = ReadModel(t.Object("doubled", Presence::Required), file.path() + "#doubleToken");
    token.doubleSpread = t.Float("doubleSpread", token.doubleSpread, NotNegative(2));
    token.doubleSpreadSeconds = t.Float("doubleSpreadSeconds", token.doubleSpreadSeconds, Positive(5));
    token.speed = t.Float("speed", token.speed, NotNegative(2000));
}

// The static reference runs the lambda once, even with several threads calling. `loaded` is filled
// in place and never copied or moved, because its pets and collection entries point into its own
// tiers. Problems are only logged: callers get whatever could be read.
const PetContent& StaticPetContent() {
    static const PetContent& content = []() -> const PetContent& {
        static PetContent loaded;
        ContentProblems problems;
        // Fetched before loading, since the world names in the pet catalogue are resolved against
        // the level content.
        const LevelContent& levels = StaticLevelContent();
        if (!loaded.Load(problems, [&levels](const std::string& name) { return levels.FindWorldType(name); }))
            LogContentProblems("Pet content", problems);
        return loaded;
    }();
    return content;
}
