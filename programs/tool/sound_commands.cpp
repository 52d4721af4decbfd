// `sound render (--effect NAME | --clip FILE) [--pitch P | --pitch-ramp FROM:TO:SECONDS] --out
// FILE.wav`: a sound as the mixer's channel path plays it, at a fixed pitch or sliding from one
// pitch to another (as the music does after a revive), written as a WAV file.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "audio/sound_table.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "programs/tool/commands.h"
#ifdef TW_HAVE_DESKTOP
#include "backends/desktop/clip_render.h"
#endif

namespace {

// CLI11 writes into these fields through references taken in AddSoundCommands. A string that was
// not given stays empty, which Render reads as a choice: an empty effect means the clip path is
// used, an empty ramp means the pitch is fixed.
struct RenderOptions {
    std::string effect, clip, ramp, out;
    float pitch = 1;
};

// "FROM:TO:SECONDS"; false when it is not three numbers with pitches 0.05..8 and seconds above 0.
bool ParseRamp(const std::string& text, float& from, float& to, double& seconds) {
    char tail = 0;
    // The trailing %c matches only when something follows the third number, so "1:2:3" scans three
    // items and passes, "1:2:3x" scans four and "1:2" two, and both are refused. The outputs may
    // be partly written on failure.
    if (std::sscanf(text.c_str(), "%f:%f:%lf%c", &from, &to, &seconds, &tail) != 3) return false;
    // Seconds are capped at 600 as well. A scanned "nan" fails these comparisons and is refused
    // too.
    return from >= 0.05f && from <= 8 && to >= 0.05f && to <= 8 && seconds > 0 && seconds <= 600;
}

void Render(const RenderOptions& o) {
#ifdef TW_HAVE_DESKTOP
    engine::Log::SetConsole(false);
    std::string path = o.clip;
    float volume = 1;
    if (!o.effect.empty()) {
        const SoundEffect* effect = SoundTable::Effect(o.effect);
        // The second test protects front() below: an entry may exist in the table and still list
        // no clips.
        if (!effect || effect->clips.empty())
            throw CLI::ValidationError("--effect", "no sound '" + o.effect + "' in the sound table");
        path = engine::ClipPath(effect->clips.front());
        volume = effect->_volume;
    }
    // Without a ramp both ends are equal, so the slide formula yields one constant pitch, and
    // seconds = 1 merely keeps its division valid.
    float from = o.pitch, to = o.pitch;
    double seconds = 1;
    if (!o.ramp.empty()) ParseRamp(o.ramp, from, to, seconds);  // checked with the command line
    engine::desktop::RenderedClip clip;
    // The callback gives the pitch at time t. For 1:2:4 it is 1.25 at t = 1 and 1.5 at t = 2, and
    // from t = 4 on it stays at 2.
    const std::string error = engine::desktop::RenderClip(
        path,
        [=](double t) { return t >= seconds ? to : from + (to - from) * static_cast<float>(t / seconds); },
        volume, clip);
    if (!error.empty()) {
        std::cerr << "tumbleway-tool: sound render: " << error << '\n';
        throw CLI::RuntimeError(1);
    }
    if (!engine::desktop::WriteWav(o.out, clip)) {
        std::cerr << "tumbleway-tool: sound render: cannot write " << o.out << '\n';
        throw CLI::RuntimeError(1);
    }
    // The sample count covers all channels, so 88200 samples in 2 channels at 44100 Hz print as
    // 1.000 s.
    std::printf("%s: %.3f s, %d Hz, %d channels\n", o.out.c_str(),
                static_cast<double>(clip.samples.size()) / clip.channels / clip.rate, clip.rate,
                clip.channels);
#else
    (void)o;
    std::cerr << "tumbleway-tool: sound render needs the desktop backend, which this build leaves out\n";
    throw CLI::RuntimeError(1);
#endif
}

}  // namespace

void AddSoundCommands(CLI::App& app) {
    auto* sound = app.add_subcommand("sound", "The game's sounds");
    sound->require_subcommand(1);
    auto* render =
        sound->add_subcommand("render", "Render a sound through the mixer's channel path to a WAV file");
    // The callback runs during parsing, after this function has returned, so its copy of the
    // pointer keeps the options alive.
    auto o = std::make_shared<RenderOptions>();
    auto* effect = render->add_option("--effect", o->effect, "A sound of the sound table (its first clip)");
    auto* clip = render->add_option("--clip", o->clip, "A clip file")->check(CLI::ExistingFile);
    effect->excludes(clip);
    auto* pitch =
        render->add_option("--pitch", o->pitch, "Pitch (default 1)")->check(CLI::Range(0.05f, 8.0f));
    render->add_option("--pitch-ramp", o->ramp, "Pitch sliding FROM:TO over SECONDS, then staying")
        ->check(CLI::Validator(
            [](std::string& text) {
                // These numbers are thrown away; the check only guarantees that the second parse
                // in Render succeeds.
                float from = 0, to = 0;
                double seconds = 0;
                return ParseRamp(text, from, to, seconds)
                           ? std::string()
                           : std::string("expected FROM:TO:SECONDS, pitches 0.05 to 8, seconds above 0");
            },
            "FROM:TO:SECONDS", "RAMP"))
        ->excludes(pitch);
    render->add_option("--out", o->out, "The WAV file to write")->required();
    render->callback([o, effect, clip] {
        // Giving both is already refused by excludes, so this count catches the case where neither
        // was given.
        if (effect->count() + clip->count() != 1)
            throw CLI::ValidationError("sound render", "give one of --effect NAME or --clip FILE");
        Render(*o);
    });
}
