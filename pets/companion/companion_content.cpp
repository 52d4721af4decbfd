/*
 * Turns the companion's JSON document into a filled CompanionContent, noting faults in the
 * caller's problem list and reading on, so one pass can report several. Load and Read differ only
 * in where the document comes from; both hand it to ReadAll and succeed when the list has not
 * grown. ReadAll takes the rig scale before the clips, because ReadTrack multiplies scale keys by
 * it. StaticCompanionContent runs this once against the pet catalogue and keeps the result.
 */
#include "pets/companion/companion_content.h"

#include "foundation/ease_names.h"
#include "pets/pet_content.h"
#include "pets/pet_data.h"

namespace {
// Serves the action mapping, the names under "clips" and the check that no state lacks clips, so a
// new state has to be added here to be both accepted and required.
constexpr std::pair<const char*, PetState> kStates[] = {
    {"Idle", PetState::Idle},       {"Running", PetState::Running}, {"Falling", PetState::Falling},
    {"Sliding", PetState::Sliding}, {"Jumping", PetState::Jumping}, {"Celebrate", PetState::Celebrate},
    {"Eat", PetState::Eat},
};
constexpr std::pair<const char*, engine::AnimatedProperty> kProperties[] = {
    {"position", engine::AnimatedProperty::Position},
    {"rotation", engine::AnimatedProperty::Rotation},
    {"eulerAngles", engine::AnimatedProperty::EulerAngles},
    {"scale", engine::AnimatedProperty::Scale},
};

void ReadTrack(const ContentValue& value, engine::AnimationClip& clip, const PetRigScale& rigScale) {
    ContentObject t = value.Object();
    engine::AnimationTrack track;
    track.path = t.String("path");
    track.property =
        t.Field("property", Presence::Required).Choice(engine::AnimatedProperty::Position, kProperties);
    const auto keys = t.List("keys", Presence::Required);
    // An absent list is left to Presence::Required; this covers a list that is there but empty.
    if (keys.empty() && t.Has("keys")) t.Problem("keys", "must list its keys");
    for (const ContentValue& keyValue : keys) {
        ContentObject k = keyValue.Object();
        engine::AnimationKey key;
        key.time = k.Field("time", Presence::Required).Float(0, Between(0, 60));
        key.value = k.Field("value", Presence::Required).Vec3(key.value, Between(-1000, 1000));
        key.ease = k.Choice("ease", engine::Ease::Linear, EaseNames());
        track.keys.push_back(key);
    }
    // Clips scale the nodes relative to the rig's own scale (1 is the node's size at rest).
    if (track.property == engine::AnimatedProperty::Scale) {
        // The head hangs under the body, so its rest scale is divided by the body's, as
        // BuildPetModel does. With body 2 and head 3 the head rests at 1.5: a key of 1 becomes
        // 1.5, and times the body's 2 that gives 3 against the root. Without this, a key of 1
        // would undo the rig's scale.
        const float rest = track.path == "body"        ? rigScale.body
                           : track.path == "body/head" ? rigScale.head / rigScale.body
                                                       : 1.0f;
        for (engine::AnimationKey& key : track.keys) key.value *= rest;
    }
    clip.tracks.push_back(std::move(track));
}

PetClip ReadClip(const ContentValue& value, const PetRigScale& rigScale) {
    ContentObject c = value.Object();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = c.Name("name");
    clip->length = c.Field("length", Presence::Required).Float(1, Positive(60));
    clip->loop = c.Bool("loop", false);
    const auto tracks = c.List("tracks", Presence::Required);
    for (const ContentValue& track : tracks) ReadTrack(track, *clip, rigScale);
    if (!tracks.empty())
        if (const std::string problem = clip->Problem(); !problem.empty()) {
            // Null makes ReadAll leave the clip out, so a faulty clip does not count towards the
            // number its state needs.
            c.Problem("", problem);
            return nullptr;
        }
    return clip;
}
}  // namespace

// The first match wins, so a second rig for the same pet stays in the list but is not returned.
const PetRig* CompanionContent::RigOf(int32_t petID) const {
    for (const PetRig& rig : rigs)
        if (rig.petID == petID) return &rig;
    return nullptr;
}

bool CompanionContent::Load(ContentProblems& problems, const AllPetData* pets) {
    // The list may already hold problems from other files, so success means no growth, not an
    // empty list.
    const size_t before = problems.size();
    ContentFile file(kPath, problems);
    ReadAll(file, pets);
    return problems.size() == before;
}

bool CompanionContent::Read(const engine::Json& document, ContentProblems& problems, const AllPetData* pets) {
    const size_t before = problems.size();
    ContentFile file(kPath, document, problems);
    ReadAll(file, pets);
    return problems.size() == before;
}

// Expects a fresh object: clips and rigs are appended without clearing, so a second read would
// double the clips and report the rigs as duplicates.
void CompanionContent::ReadAll(ContentFile& file, const AllPetData* pets) {
    ContentObject root = file.Root();
    {
        ContentObject m = root.Object("mimic", Presence::Required);
        mimic.positionOffSet = m.Vec3("positionOffSet", mimic.positionOffSet, Between(-10, 10));
        mimic.delay = m.Float("delay", mimic.delay, NotNegative(5));
    }
    for (auto& [action, state] : root.Entries("actionToCharacterState", Presence::Required))
        actionToCharacterState[action] = state.Choice(PetState::Idle, kStates);

    {
        ContentObject r = root.Object("rigScale");
        rigScale.body = r.Float("body", rigScale.body, Between(0.1, 50));
        rigScale.head = r.Float("head", rigScale.head, Between(0.1, 50));
    }
    for (auto& [name, clips] : root.Entries("clips", Presence::Required)) {
        bool known = false;
        for (const auto& [stateName, state] : kStates)
            if (name == stateName) {
                known = true;
                // This makes the state's entry even when no clip gets through, which is why the
                // count below looks at the list's size too. File order is kept, and the first and
                // last clips are picked by it.
                auto& list = animations.AllcharacterStateToAnimation[state];
                for (const ContentValue& clip : clips.List())
                    if (PetClip read = ReadClip(clip, rigScale)) list.push_back(std::move(read));
            }
        if (!known) root.Problem("clips." + name, "not a pet state");
    }
    // With "clips" missing altogether, this would only add one more problem for every state.
    if (root.Has("clips"))
        for (const auto& [stateName, state] : kStates) {
            const auto it = animations.AllcharacterStateToAnimation.find(state);
            const size_t count = it == animations.AllcharacterStateToAnimation.end() ? 0 : it->second.size();
            // GetAnimationStateExceptFirstOne needs a second Idle clip to have anything but the
            // first to return.
            const size_t needed = state == PetState::Idle ? 2 : 1;
            if (count < needed)
                root.Problem(std::string("clips.") + stateName,
                             needed == 1 ? "needs a clip" : "needs at least two clips");
        }

    const auto rigList = root.List("rigs", Presence::Required);
    for (size_t i = 0; i < rigList.size(); ++i) {
        ContentObject r = rigList[i].Object();
        PetRig rig;
        rig.petID = r.Int("petID", 0, Between(1, 1000000));
        const PetDataVariations* pet = pets ? pets->GetPetData(rig.petID) : nullptr;
        if (pets && !pet) r.Problem("petID", "no pet " + std::to_string(rig.petID) + " in the catalogue");
        const auto head = r.List("head", Presence::Required);
        if (head.empty() && r.Has("head")) r.Problem("head", "must name the parts of the head");
        for (const ContentValue& part : head) {
            const int32_t index = part.Int(0, Between(0, 1000));
            // A model with 4 parts takes indices 0 to 3; 4 is noted and left out of the rig.
            // Without a catalogue entry there is no part count to check against.
            if (pet && static_cast<size_t>(index) >= pet->petPrefabAsset.parts.size())
                part.Problem("the model has no part " + std::to_string(index));
            else
                rig.head.push_back(index);
        }
        // Has to come before the push_back, or the rig would find itself and be reported as its
        // own duplicate.
        if (RigOf(rig.petID)) r.Problem("petID", "a second rig for pet " + std::to_string(rig.petID));
        rigs.push_back(std::move(rig));
    }
    if (pets)
        for (const PetDataVariations& pet : pets->allPetDataVariations())
            if (!RigOf(pet.petID))
                root.Problem("rigs", "pet " + std::to_string(pet.petID) + " has no rig (its head and body)");
}

const CompanionContent& StaticCompanionContent() {
    // A function-local static is initialised once, on the first call. Problems are logged and do
    // not stop the game from getting whatever could be read.
    static const CompanionContent content = [] {
        CompanionContent c;
        ContentProblems problems;
        c.Load(problems, &StaticPetContent().pets);
        LogContentProblems("pet companion", problems);
        return c;
    }();
    return content;
}
