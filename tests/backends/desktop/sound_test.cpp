/*
 * Checks sound from the samples up to the mixer. The synthesizer and the resampler are tested on
 * plain sample buffers with exact numbers, without a device. The mixer is then run twice, once
 * with a driver that can't open and once with SDL's dummy driver, where handles from Play are
 * followed until the sound ends or is stopped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "backends/desktop/mixer_sound_output.h"
#include "backends/desktop/pitch_resampler.h"
#include "backends/desktop/tone_synth.h"
#include "platform/log.h"

namespace engine::desktop {
namespace {

TEST(ToneSynth, DeterministicAudibleAndClickFree) {
    const auto a = SynthesizeTone("coin", 44100);
    EXPECT_EQ(a, SynthesizeTone("coin", 44100));
    EXPECT_NE(a, SynthesizeTone("jump", 44100));
    ASSERT_GT(a.size(), 44100u / 20);  // at least 50 ms
    EXPECT_LT(a.size(), 44100u / 2);
    int peak = 0;
    for (auto s : a) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 4000);
    // A clip that starts or ends away from zero would jump from silence and be heard as a click.
    EXPECT_EQ(a.front(), 0);
    EXPECT_EQ(a.back(), 0);
}

TEST(PitchResampler, StepsThroughTheClipAtThePitch) {
    std::vector<std::int16_t> clip;  // mono ramp 0, 100, 200, ...
    for (int i = 0; i < 10; ++i) clip.push_back(static_cast<std::int16_t>(i * 100));
    PitchVoice v;
    v.samples = clip.data();
    v.frames = clip.size();
    v.channels = 1;
    v.pitch = 2.0f;
    // Filled with -1 so that the zeros expected after the clip's end must have been written by
    // Render.
    std::vector<std::int16_t> out(8, -1);
    v.Render(out.data(), out.size());
    // At pitch 2 the voice reads frames 0, 2, 4, 6 and 8; the next position, 10, is past the ten
    // frames, so the rest is silence.
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 200, 400, 600, 800, 0, 0, 0}));
    EXPECT_TRUE(v.finished);

    PitchVoice half;
    half.samples = clip.data();
    half.frames = clip.size();
    half.channels = 1;
    half.pitch = 0.5f;
    half.loop = true;
    std::vector<std::int16_t> slow(4);
    half.Render(slow.data(), slow.size());
    EXPECT_EQ(slow, (std::vector<std::int16_t>{0, 50, 100, 150}));
    std::vector<std::int16_t> wrap(20);
    // The position carries over between calls: four samples at pitch 0.5 left it at 2.0, so
    // wrap[15] reads 2 + 7.5 = 9.5 and wrap[16] reads 10, which is frame 0 again.
    half.Render(wrap.data(), wrap.size());  // a looping voice wraps instead of finishing
    EXPECT_FALSE(half.finished);
    EXPECT_EQ(wrap[16], 0);
    EXPECT_EQ(wrap[15], 450);  // between the last frame (900) and the first again (0)
}

TEST(MixerSound, MutedWithoutADevice) {
    Log::SetConsole(false);
    // Set before Open, since SDL reads the variable when its audio starts.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MixerSoundOutput out;
    EXPECT_FALSE(out.Open());
    // 0 is the handle for no sound, and the calls below must accept it with no device open.
    EXPECT_EQ(out.Play("coin", 1.0f, 1.0f, false), 0);
    EXPECT_FALSE(out.IsPlaying(0));
    out.SetListenerVolume(0.5f);
    out.SetPaused(true);
    out.Stop(0);
}

TEST(MixerSound, PlaysPitchedOneShotsToTheEndAndStopsLoops) {
    Log::SetConsole(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MixerSoundOutput out;
    if (!out.Open()) GTEST_SKIP() << "no dummy audio device";
    const int shot = out.Play("coin", 0.5f, 4.0f, false);
    const int loop = out.Play("music_hum", 0.5f, 0.5f, true);
    ASSERT_NE(shot, 0);
    ASSERT_NE(loop, 0);
    EXPECT_NE(shot, loop);
    EXPECT_TRUE(out.IsPlaying(shot));
    // The one-shot lasts at most a quarter second at normal pitch; the dummy device plays in real
    // time, but its thread can starve on a loaded machine, so the wait is generous.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Update runs on every pass, and the deadline turns a sound that never ends into a failed
    // check instead of a hang.
    while (out.IsPlaying(shot) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        out.Update();
    }
    EXPECT_FALSE(out.IsPlaying(shot));
    EXPECT_TRUE(out.IsPlaying(loop));
    out.SetPitch(loop, 1.5f);
    out.Stop(loop);
    EXPECT_FALSE(out.IsPlaying(loop));
    out.Close();
}

}  // namespace
}  // namespace engine::desktop
