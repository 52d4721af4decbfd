/*
 * Joins the engine, the sound system and the log for tests of run objects. SetUp resets the shared
 * variables and installs the recording output before the sound system starts; TearDown resets the
 * variables again, so no value leaks into the next test. Derived fixtures call this SetUp first,
 * then place objects with the Make helpers, using the layer constants for their masks too.
 */
#pragma once
// A headless engine with helpers to place pick-ups and ground, the sound system, and a sound
// output that records what plays (by the clip's name, without its extension) and what is stopped.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/active_sound_system.h"
#include "foundation/shared_assets.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/sound.h"
#include "run_objects/pick_ups/pickable_object.h"
#include "support/engine_fixture.h"

// Voice numbers start at 1 and are not reused. A clip never ends by itself here: it counts as
// playing until Stop erases its voice, and stopping an unknown voice changes nothing.
class RecordingSound : public engine::SoundOutput {
public:
    int Play(const std::string& clip, float, float, bool) override {
        playing[next] = std::filesystem::path(clip).stem().string();
        return next++;
    }
    void Stop(int voice) override { playing.erase(voice); }
    void SetVolume(int, float) override {}
    void SetPitch(int, float) override {}
    bool IsPlaying(int voice) const override { return playing.count(voice) != 0; }
    void SetListenerVolume(float) override {}
    void SetPaused(bool) override {}
    std::map<int, std::string> playing;
    int next = 1;
};

class RunObjectsTest : public EngineTest {
protected:
    static constexpr int kPickUpLayer = 11;
    static constexpr int kGroundLayer = 8;
    static constexpr int kObstacleLayer = 9;

    void SetUp() override {
        EngineTest::SetUp();
        SharedAssets::ResetVariables();
        engine::SetSoundOutput(&sound);
        ActiveSoundSystem::EnsureExists();
        logId = engine::Log::AddObserver([this](engine::LogLevel level, const std::string& m) {
            if (level != engine::LogLevel::Info) logged.push_back(m);
        });
    }
    void TearDown() override {
        // The observer captures this fixture, so it must be gone before the fixture is. Removing
        // it first also keeps messages logged during the engine's tear-down out of the list.
        engine::Log::RemoveObserver(logId);
        EngineTest::TearDown();
        SharedAssets::ResetVariables();
    }

    engine::GameObject* MakeObject(const std::string& name, engine::Vec3 at) {
        auto* obj = engine::CreateObject(name);
        obj->transform()->setPosition(at);
        return obj;
    }

    // A null kind is allowed and gives a pick-up without a type, named "plain".
    PickableObject* MakePickUp(const PickUpType* kind, engine::Vec3 at) {
        auto* obj = MakeObject(kind ? kind->name : "plain", at);
        obj->layer = kPickUpLayer;
        auto* col = obj->AddComponent<engine::SphereCollider>();
        col->setIsTrigger(true);
        col->setRadius(0.01f);
        auto* p = obj->AddComponent<PickableObject>();
        p->pickUpType = kind;
        return p;
    }

    engine::GameObject* MakeBox(const std::string& name, engine::Vec3 at, engine::Vec3 size, int layer,
                                engine::Transform* parent = nullptr) {
        auto* obj = MakeObject(name, at);
        if (parent) obj->transform()->SetParent(parent);
        obj->layer = layer;
        obj->AddComponent<engine::BoxCollider>()->setSize(size);
        return obj;
    }

    // Counts messages that contain the text, each at most once. Info messages were never stored.
    int Count(const std::string& message) const {
        int n = 0;
        for (auto& m : logged) n += m.find(message) != std::string::npos;
        return n;
    }

    RecordingSound sound;
    std::vector<std::string> logged;
    int logId = 0;
};
