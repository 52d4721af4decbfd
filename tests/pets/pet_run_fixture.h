/*
 * Connects a PetCollectionManager to data, events and callbacks that belong to the test fixture,
 * so a test can drive a run's meter and see every effect. A test sets the tokens, the cost and the
 * segments, then calls Collect(), which hands the manager one token at a time. When the manager
 * wants carriers it asks for the segments and calls the prefab function, which records each
 * carrier it makes. Events, pets won and scene loads end up in counters. The manager holds plain
 * pointers to fixture members, so they must stay in place while it is in use.
 */
#pragma once
// The pet meter's run pieces over a headless engine and a fresh store: a small catalogue (pet 1
// first, pets 2 and 3, pet 4 not live), costs of 10, 15 and 20 tokens, a gem prize of 25 to 50,
// segments to place carriers on, and a sound output that records what plays.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/active_sound_system.h"
#include "economy/collection_share_information.h"
#include "economy/static_consumable_game_data.h"
#include "foundation/game_event.h"
#include "foundation/shared_variables.h"
#include "levels/streaming/level_segment_handler.h"
#include "pets/pet_collection_carrier_manager.h"
#include "pets/pet_collection_manager.h"
#include "pets/static_local_pet_manager.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "support/engine_store_fixture.h"

// Keeps two views of the sound: `playing` holds the voices not yet stopped, and `played` is a log
// that stopping does not shorten. No clip ends by itself here, so even a one-shot counts as
// playing until Stop() is called for it.
class RecordingSound : public engine::SoundOutput {
public:
    int Play(const std::string& clip, float, float, bool loop) override {
        // Named as the sound table names them: the clip's file without its extension.
        const std::string name = std::filesystem::path(clip).stem().string();
        playing[next] = name;
        if (loop) looping.insert(next);
        played.push_back(name);
        // Voice numbers start at 1 and are not reused, so a late Stop() for an old voice cannot
        // silence a newer one.
        return next++;
    }
    void Stop(int voice) override { playing.erase(voice); }
    void SetVolume(int, float) override {}
    void SetPitch(int, float) override {}
    bool IsPlaying(int voice) const override { return playing.count(voice) != 0; }
    void SetListenerVolume(float) override {}
    void SetPaused(bool) override {}
    // Searches by clip name, since tests do not know the voice numbers; one voice with that name
    // is enough.
    bool Playing(const std::string& clip) const {
        for (const auto& [voice, name] : playing)
            if (name == clip) return true;
        return false;
    }
    std::map<int, std::string> playing;
    std::set<int> looping;
    std::vector<std::string> played;
    int next = 1;
};

class PetRunTest : public EngineStoreTest {
protected:
    // The base set-up comes first, since the steps after it create engine objects. The sound
    // output is in place before the sound system is made, and the fixed seed keeps random results
    // such as the gem prize repeatable.
    void SetUp() override {
        EngineStoreTest::SetUp();
        engine::SetSoundOutput(&sound);
        ActiveSoundSystem::EnsureExists();
        engine::Random::InitState(5);
        BuildCatalogue();
        Wire();
    }
    void TearDown() override {
        // The base goes down while the recorder is still the output, so a sound stopped on the way
        // still reaches a live object. The pointer is cleared afterwards, before the member it
        // refers to is destroyed.
        EngineStoreTest::TearDown();
        engine::SetSoundOutput(nullptr);
    }

    void BuildCatalogue() {
        for (int32_t id : {1, 2, 3, 4}) {
            PetDataVariations pet;
            pet.petID = id;
            pet.Tier = &common;
            // Owning 1, 2 and 3 therefore leaves nothing to win although pet 4 is not owned, which
            // is the case where a carrier pays gems.
            pet.live = id != 4;
            pets._allPetDataVariations.push_back(pet);
        }
        pets.PrepareLists();
        settings.firstPetID = 1;
        settings.randomGemIfMaxPets = {25, 50};
        // Indexed by the number of pets owned: the first costs 10, and with two owned the next
        // costs 20.
        settings.FirstSequence = {{&common, 10}, {&common, 15}, {&common, 20}};
        look.petMeterFullSoundEffect = {"pet_meter_full", 1, 1};
        look.petCarrierHitSoundEffect = {"pet_carrier_hit", 1, 1};
    }

    void Wire() {
        auto* holder = engine::CreateObject("Pets");
        m = holder->AddComponent<PetCollectionManager>();
        m->settings = &settings;
        m->allPets = &pets;
        m->carrierLook = &look;
        m->extraTokenBonus = &bonus;
        m->doubleTokenActive = &doubled;
        m->petTokenMeterUpdated = &meterUpdated;
        m->petCarrierCollected = &carrierCollected;
        m->petCarrierSpawned = &carrierSpawned;
        m->flashScreen = &flash;
        m->sharedInfo = &info;
        info.loadCollectionScene = [this] { ++sceneLoads; };
        // The lists are read when the manager asks, not now, so a test can fill or replace
        // `current` and `next` after set-up.
        m->currentThemedLevel = [this] { return Handlers(current); };
        m->nextThemedLevel = [this] { return Handlers(next); };
        m->petWorldObjectPrefab = [this](engine::Transform* segment) {
            // The carrier is a child of its segment, so destroying the segment takes the carrier
            // with it.
            auto* root = segment->gameObject()->CreateChild("Carrier");
            auto* carrier = root->AddComponent<PetCollectionCarrierManager>();
            auto* body = root->CreateChild("Body");
            carrier->petCarrier = engine::Ref<engine::GameObject>(body);
            // The body is also listed among the things to switch off, so its active state tells a
            // carrier that shows from one that only clears.
            carrier->notactiveThings = {carrier->petCarrier};
            placed.emplace_back(carrier);
            return carrier;
        };
        m->petWon = [this] { ++petsWon; };
        // Counts are kept under the event's name, and an event not raised yet reads as 0. The
        // screen flash is wired but not counted.
        for (GameEvent* e : {&meterUpdated, &carrierCollected, &carrierSpawned})
            Listen(*e, [this, e] { ++raised[e->name()]; });
    }

    /// `n` segments along the track, 30 units apart from `z`.
    std::vector<engine::Ref<LevelSegmentHandler>> Segments(int n, float z) {
        std::vector<engine::Ref<LevelSegmentHandler>> out;
        for (int i = 0; i < n; ++i) {
            auto* node = engine::CreateObject("Segment");
            // For example, Segments(4, 30) stands at z 30, 60, 90 and 120.
            node->transform()->setPosition({0, 0, z + 30.0f * static_cast<float>(i)});
            out.emplace_back(node->AddComponent<LevelSegmentHandler>());
        }
        return out;
    }
    static std::vector<LevelSegmentHandler*> Handlers(
        const std::vector<engine::Ref<LevelSegmentHandler>>& refs) {
        std::vector<LevelSegmentHandler*> out;
        // A reference to a destroyed segment tests false and is left out, so the manager is not
        // handed a dead pointer.
        for (const auto& r : refs)
            if (r) out.push_back(r.get());
        return out;
    }

    // Returns a reference into the live data, so a test can assign to Tokens() or Cost() to set up
    // a state.
    static int32_t& Tokens() { return StaticConsumableGameData::localData().currentTokenCurrency; }
    static int32_t& Cost() { return StaticConsumableGameData::localData().currentNeededTokens; }
    void Collect(int n) {
        for (int i = 0; i < n; ++i) m->OnPetTrailTokenCollect();
    }
    // In the order of placing. A carrier counts until it is really destroyed, which happens at the
    // end of the frame, so after a catch a test must run a frame before expecting none.
    std::vector<PetCollectionCarrierManager*> LiveCarriers() const {
        std::vector<PetCollectionCarrierManager*> out;
        for (const auto& c : placed)
            if (c) out.push_back(c.get());
        return out;
    }

    RecordingSound sound;
    PetTier common{"common"};
    AllPetData pets;
    PetCollectionSettings settings;
    PetCarrierTemplate look;
    FloatVariable bonus{0};
    BoolVariable doubled{false};
    GameEvent meterUpdated{"petTokenMeterUpdated"}, carrierCollected{"petCarrierCollected"},
        carrierSpawned{"petCarrierSpawned"}, flash{"FlashScreen"};
    CollectionShareInformation info;
    int sceneLoads = 0, petsWon = 0;
    std::map<std::string, int> raised;
    std::vector<engine::Ref<LevelSegmentHandler>> current, next;
    std::vector<engine::Ref<PetCollectionCarrierManager>> placed;
    PetCollectionManager* m = nullptr;
};
