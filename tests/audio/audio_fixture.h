/*
 * Tests write clips and a table, create the sound system, run frames, then compare what the output
 * recorded with what they expect. Each engine frame takes its length from the backend, which moves
 * the sound clock by the same 1/60 s, so clips end after a predictable number of frames and no
 * real waiting is needed. SetUp redirects the content root and resets static state before it
 * builds the engine, and TearDown undoes this. Clips and the table have to be written before the
 * code under test looks them up.
 */
#pragma once
// A headless engine with the sound system over a small content folder of its own: short WAV clips
// of known lengths and a sound table written by each test, an in-memory save store, and a sound
// output that keeps time like the headless one and remembers what it was told.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/active_sound_system.h"
#include "audio/sound_table.h"
#include "audio/static_sound_system.h"
#include "foundation/process_reset.h"
#include "foundation/save_data_manager.h"
#include "platform/backend.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/sound.h"

/// Keeps time as the headless output does and remembers each voice's clip, volume and pitch.
class RecordingSound : public engine::ClockedSoundOutput {
public:
    // The stopped flag is set only by an explicit Stop; a voice that runs to its end keeps it
    // false.
    struct Voice {
        std::string clip;
        float volume = 0, pitch = 0;
        bool loop = false, stopped = false;
    };
    // Keyed by the id the base class hands out. Entries stay after a voice ends or is stopped, so
    // the size counts plays, not sounds still running.
    std::map<int, Voice> voices;
    float listenerVolume = 1;
    bool paused = false;

    int Play(const std::string& clip, float volume, float pitch, bool loop) override {
        // The base class gives the id and keeps the clock for the voice; the record is filed under
        // that same id.
        const int id = ClockedSoundOutput::Play(clip, volume, pitch, loop);
        voices[id] = {clip, volume, pitch, loop, false};
        return id;
    }
    void Stop(int voice) override {
        ClockedSoundOutput::Stop(voice);
        voices[voice].stopped = true;
    }
    // Volume is only recorded, while stops, pitch and pausing also go on to the base class, which
    // does the timekeeping.
    void SetVolume(int voice, float volume) override { voices[voice].volume = volume; }
    void SetPitch(int voice, float pitch) override {
        ClockedSoundOutput::SetPitch(voice, pitch);
        voices[voice].pitch = pitch;
    }
    void SetListenerVolume(float v) override { listenerVolume = v; }
    void SetPaused(bool p) override {
        ClockedSoundOutput::SetPaused(p);
        paused = p;
    }
    /// The clips played, in order.
    std::vector<std::string> Clips() const {
        std::vector<std::string> out;
        // The map runs in id order, which is play order as long as ids rise.
        for (const auto& [id, v] : voices) out.push_back(v.clip);
        return out;
    }
};

/// A backend that draws nothing, steps 1/60 s and plays through a RecordingSound.
class RecordingBackend : public engine::Backend {
public:
    RecordingSound sound_;
    bool Open(const engine::BackendOptions&) override { return true; }
    void Close() override {}
    void PollEvents(std::vector<engine::InputEvent>&) override {}
    void Render(const engine::RenderFrame&) override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    // The sum of the steps so far, never the real clock, so a slow machine gives the same results.
    double Now() override { return now_; }
    // The requested rate is ignored. Sound and frame time move together here; without the Advance
    // call no clip would ever end.
    float NextFrameDelta(int) override {
        now_ += kStep;
        sound_.Advance(kStep);
        return kStep;
    }
    engine::SoundOutput& sound() override { return sound_; }
    float MeasureText(const std::string& text, float size) override {
        // A fixed width of half the size per byte: four letters at size 20 measure 4 * 20 * 0.5 =
        // 40.
        return static_cast<float>(text.size()) * size * 0.5f;
    }
    bool drawsFrames() const override { return false; }
    static constexpr float kStep = 1.0f / 60.0f;

private:
    double now_ = 0;
};

/// Writes a silent mono 16-bit WAV of `seconds` at 8 kHz.
inline void WriteWav(const std::filesystem::path& path, double seconds) {
    // Two bytes per mono sample: 0.5 s gives 4000 frames and 8000 bytes.
    const uint32_t rate = 8000, frames = static_cast<uint32_t>(seconds * rate), bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Copies the value as it lies in memory, which matches the format's little-endian fields on a
    // little-endian host.
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class AudioTest : public ::testing::Test {
protected:
    using SDM = Trevik::SaveLoad::SaveDataManager;

    void SetUp() override {
        engine::Log::SetConsole(false);
        // Keeps warnings and errors for Logged. The callback holds this fixture, so TearDown must
        // remove it before the fixture goes away.
        logId_ = engine::Log::AddObserver([this](engine::LogLevel level, const std::string& m) {
            if (level != engine::LogLevel::Info) problems.push_back(m);
        });
        originalRoot_ = engine::Content::Root();
        // mkdtemp fills in the six X characters in place, so it needs a writable string and the
        // name is read back from it.
        std::string pattern = (std::filesystem::temp_directory_path() / "tw_audio_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "sounds");
        engine::Content::SetRoot(dir_.string());
        Trevik::ResetProcessForTests();
        InstallStore("");
        engine::Engine::ResetWorld();
        backend = std::make_unique<RecordingBackend>();
        eng = std::make_unique<engine::Engine>(*backend);
    }
    void TearDown() override {
        // The world goes while its engine still exists, and the engine goes before the backend it
        // refers to.
        engine::Engine::ResetWorld();
        eng.reset();
        Trevik::ResetProcessForTests();
        SDM::ResetForTests();
        engine::Content::SetRoot(originalRoot_);
        std::error_code ec;
        // The error_code form reports a failed delete without throwing, so clean-up cannot break
        // the test.
        std::filesystem::remove_all(dir_, ec);
        engine::Log::RemoveObserver(logId_);
    }

    /// A new process over `blob`: the stores forget themselves and load it on first touch.
    void InstallStore(const std::string& blob) {
        auto handler = std::make_unique<Trevik::SaveLoad::MemorySaveDataHandler>();
        // An empty blob leaves the slot missing, as on a first start, instead of storing an empty
        // save.
        if (!blob.empty()) handler->slots[SDM::SlotKey] = blob;
        // Taken before the move below. The save manager owns the handler, so this pointer lasts
        // only until the handler is replaced or reset.
        store = handler.get();
        StaticSoundSystem::ResetForTests();
        SDM::SetHandlerForTests(std::move(handler));
    }

    void Clip(const std::string& name, double seconds) { WriteWav(dir_ / "sounds" / name, seconds); }
    void Table(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the cached text and the parsed table are dropped. Effects looked up earlier should be
        // looked up again afterwards.
        std::ofstream(dir_ / "sounds" / "sound_table.json") << json;
        engine::Content::Release(SoundTable::kPath);
        SoundTable::ResetForTests();
    }
    ActiveSoundSystem* System() { return ActiveSoundSystem::EnsureExists(); }
    RecordingSound& sound() { return static_cast<RecordingBackend&>(*backend).sound_; }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) eng->Frame();
    }
    int Logged(const std::string& needle) const {
        int n = 0;
        // Adds one per message that contains the text, however often it occurs within it.
        for (const auto& p : problems) n += p.find(needle) != std::string::npos;
        return n;
    }

    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Engine> eng;
    Trevik::SaveLoad::MemorySaveDataHandler* store = nullptr;
    std::vector<std::string> problems;

private:
    std::filesystem::path dir_;
    std::string originalRoot_;
    int logId_ = 0;
};
