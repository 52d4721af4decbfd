#!/usr/bin/env python3
"""Makes the game's sound clips in content/sounds/ with sox (and espeak-ng for the voices).

Every clip is synthesised from the recipes below, so the sounds can be changed by editing this
file and running it again:

    python3 scripts/make_sounds.py

Effects are mono 16-bit WAV at 22050 Hz, music loops Ogg Vorbis. The outputs are committed with a
manifest (content/sounds/manifest.json) of this script's hash and each clip's hash;
`make_sounds.py --check` (the sounds_up_to_date test) fails when the script changed since the clips
were made, or a clip was changed by hand. Needs the Debian packages sox, libsox-fmt-base and espeak-ng.
"""

import hashlib
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "sounds")
RATE = "22050"

NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(note):
    """'C5', 'F#4', 'Bb3' -> frequency in Hz (A4 = 440)."""
    name, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semitones = NOTE_INDEX[name] + shift + 12 * (int(rest) - 4)
    return 440.0 * 2 ** (semitones / 12.0)


def sox(*args):
    subprocess.run(["sox", "-R", "-V1", *[str(a) for a in args]], check=True)


def synth(path, seconds, *spec, effects=()):
    """One synthesised sound: `spec` is sox's synth arguments after the length."""
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", path, "synth", seconds, *spec, *effects)


def tone(path, seconds, wave, frm, to=None, vol=0.6, fade_out=None, extra=()):
    freq = f"{frm:.2f}" if to is None else f"{frm:.2f}-{to:.2f}"
    fade_out = seconds * 0.6 if fade_out is None else fade_out
    synth(path, seconds, wave, freq, effects=("fade", "q", 0.004, seconds, fade_out, *extra, "vol", vol))


def chain(path, parts, tmp, gap=0.0):
    """Plays the parts one after the other (each a function writing a file)."""
    files = []
    for i, part in enumerate(parts):
        f = os.path.join(tmp, f"part{i}.wav")
        part(f)
        files.append(f)
        if gap > 0 and i + 1 < len(parts):
            g = os.path.join(tmp, f"gap{i}.wav")
            sox("-n", "-r", RATE, "-c", "1", "-b", "16", g, "trim", 0, gap)
            files.append(g)
    sox(*files, path)


def bell(path, note, seconds=0.35, vol=0.5):
    f = hz(note)
    # A sine with its octave, quickly struck and ringing out: a small glockenspiel.
    synth(path, seconds, "sine", f"{f:.2f}", "sine", f"{2 * f:.2f}",
          effects=("remix", "1v0.7,2v0.3", "fade", "q", 0.002, seconds, seconds - 0.01, "vol", vol))


def noise(path, seconds, colour, effects, vol=0.5):
    synth(path, seconds, colour, effects=(*effects, "fade", "q", 0.01, seconds, seconds * 0.5, "vol", vol))


def voice(path, text, who, tmp):
    raw = os.path.join(tmp, "voice.wav")
    # Two young voices: a higher one for Kelva, a brighter lower one for Tovo.
    args = ["-v", "en+f4", "-p", "85", "-s", "165"] if who == "kelva" else ["-v", "en+m3", "-p", "70", "-s", "160"]
    subprocess.run(["espeak-ng", *args, "-w", raw, text], check=True)
    shift = "350" if who == "kelva" else "250"
    trimmed = os.path.join(tmp, "voice_trimmed.wav")
    sox(raw, "-r", RATE, "-c", "1", "-b", "16", trimmed, "silence", 1, 0.01, "1%", "reverse", "silence", 1, 0.01,
        "1%", "reverse", "pitch", shift, "norm", -3)
    sox(trimmed, path, "fade", "q", 0.005, "-0", 0.05)


# ---- Music: short loops, a melody over a bass line, one key and colour per world ----

def melody_file(path, notes, beat, wave, tmp, vol, octave_shift=0, legato=0.9):
    parts = []
    for i, n in enumerate(notes):
        length = beat * (n[1] if isinstance(n, tuple) else 1)
        name = n[0] if isinstance(n, tuple) else n
        f = os.path.join(tmp, f"m{i}.wav")
        if name == "-":
            sox("-n", "-r", RATE, "-c", "1", "-b", "16", f, "trim", 0, length)
        else:
            freq = hz(name) * 2 ** octave_shift
            on = length * legato
            synth(f, length, wave, f"{freq:.2f}",
                  effects=("fade", "q", 0.006, on, on * 0.45, "pad", 0, 0, "vol", vol))
        parts.append(f)
    sox(*parts, path)


def music(path, melody, bass, bpm, lead, tmp, lead_vol=0.5, bass_vol=0.45, lead_effects=()):
    beat = 60.0 / bpm
    lead_file = os.path.join(tmp, "lead.wav")
    bass_file = os.path.join(tmp, "bass.wav")
    melody_file(lead_file, melody, beat, lead, tmp, lead_vol)
    melody_file(bass_file, bass, beat, "triangle", tmp, bass_vol, legato=0.95)
    lead_fx = os.path.join(tmp, "lead_fx.wav")
    sox(lead_file, lead_fx, *lead_effects) if lead_effects else os.replace(lead_file, lead_fx)
    mixed = os.path.join(tmp, "mixed.wav")
    sox("-m", lead_fx, bass_file, mixed, "norm", -4)
    sox(mixed, "-C", 4, path)


def bars(*chords_of_four):
    """Bass notes: each chord root held for a bar of four beats."""
    return [(root, 4) for root in chords_of_four]


MUSIC = {
    # The title: a skipping tune in C.
    "music_title.ogg": dict(bpm=124, lead="pluck", melody=[
        "E5", "G5", "C6", "G5", "A5", "G5", "E5", "D5", "F5", "A5", "C6", "A5", "G5", ("-", 1), "E5", "D5",
        "E5", "G5", "C6", "D6", "E6", "D6", "C6", "A5", "G5", "F5", "E5", "D5", ("C5", 2), ("-", 2)],
        bass=bars("C3", "F3", "C3", "G2", "C3", "F3", "G2", "C3")[:8]),
    "music_crystal.ogg": dict(bpm=110, lead="sine", lead_effects=("echo", 0.8, 0.7, 180, 0.3), melody=[
        "A5", "C6", "E6", "C6", "B5", "G5", "E5", "G5", "F5", "A5", "C6", "A5", "G5", "E5", ("D5", 2),
        "A5", "C6", "E6", "G6", "F6", "E6", "C6", "A5", "B5", "G5", "E5", "G5", ("A5", 2), ("-", 2)],
        bass=bars("F2", "C3", "D3", "G2", "F2", "C3", "G2", "A2")),
    "music_candy.ogg": dict(bpm=132, lead="square", lead_vol=0.28, melody=[
        "G5", "B5", "D6", "B5", "G5", "B5", "D6", "G6", "E6", "C6", "A5", "C6", "D6", ("-", 1), "B5", "A5",
        "G5", "B5", "D6", "B5", "C6", "E6", "G6", "E6", "D6", "C6", "B5", "A5", ("G5", 2), ("-", 2)],
        bass=bars("G2", "G2", "C3", "D3", "G2", "C3", "D3", "G2")),
    "music_forest.ogg": dict(bpm=104, lead="sine", lead_effects=("tremolo", 5, 20), melody=[
        "C5", "D5", "E5", "G5", ("A5", 2), "G5", "E5", "F5", "E5", "D5", "C5", ("D5", 2), ("-", 2),
        "E5", "G5", "A5", "C6", ("D6", 2), "C6", "A5", "G5", "E5", "D5", "E5", ("C5", 2), ("-", 2)],
        bass=bars("C3", "A2", "F2", "G2", "C3", "A2", "G2", "C3")),
    "music_sea.ogg": dict(bpm=96, lead="triangle", lead_vol=0.55, lead_effects=("chorus", 0.6, 0.9, 50, 0.4, 0.25, 2, "-t"), melody=[
        ("D5", 2), "F#5", "A5", ("B5", 2), "A5", "F#5", ("G5", 2), "F#5", "E5", ("D5", 2), ("-", 2),
        ("A5", 2), "B5", "D6", ("E6", 2), "D6", "B5", ("A5", 2), "G5", "E5", ("D5", 3), ("-", 1)],
        bass=bars("D3", "G2", "A2", "D3", "D3", "G2", "A2", "D3")),
    "music_kelva.ogg": dict(bpm=118, lead="pluck", melody=[
        "Bb4", "D5", "F5", "D5", "Eb5", "G5", "Bb5", "G5", "F5", "D5", "C5", "D5", ("Bb4", 2), ("-", 2),
        "D5", "F5", "Bb5", "C6", "D6", "C6", "Bb5", "G5", "F5", "Eb5", "D5", "C5", ("Bb4", 2), ("-", 2)],
        bass=bars("Bb2", "Eb3", "F2", "Bb2", "Bb2", "Eb3", "F2", "Bb2")),
    "music_space.ogg": dict(bpm=92, lead="sine", lead_effects=("echo", 0.8, 0.8, 260, 0.35, 520, 0.2), melody=[
        ("E5", 2), "G5", "B5", ("A5", 2), "G5", "F#5", ("E5", 2), "D5", "F#5", ("G5", 2), ("-", 2),
        ("B5", 2), "D6", "E6", ("D6", 2), "B5", "A5", ("G5", 2), "F#5", "D5", ("E5", 3), ("-", 1)],
        bass=bars("E2", "C3", "D3", "E2", "E2", "C3", "D3", "E2")),
    # The reveal of a won pet or outfit: bright and quick.
    "music_reveal.ogg": dict(bpm=140, lead="pluck", melody=[
        "C5", "E5", "G5", "C6", "E6", "G6", ("E6", 2), "D6", "B5", "G5", "B5", ("D6", 2), ("-", 2),
        "C6", "E6", "G6", "E6", "F6", "A6", "F6", "D6", "G6", "E6", "C6", "D6", ("C6", 2), ("-", 2)],
        bass=bars("C3", "G2", "F3", "C3")[:4] * 2),
}


def make_effects(tmp):
    """Every effect clip: name -> function writing it."""
    e = {}

    # Interface
    e["ui_button.wav"] = lambda p: tone(p, 0.09, "sine", 620, 920, vol=0.55)
    e["ui_open.wav"] = lambda p: tone(p, 0.16, "triangle", 420, 840, vol=0.55)
    e["ui_close.wav"] = lambda p: tone(p, 0.16, "triangle", 840, 420, vol=0.5)
    e["ui_tick.wav"] = lambda p: tone(p, 0.06, "sine", 1250, vol=0.6, fade_out=0.05)
    e["ui_count.wav"] = lambda p: tone(p, 0.04, "sine", 1500, vol=0.45, fade_out=0.035)
    e["ui_toggle.wav"] = lambda p: chain(p, [lambda f: tone(f, 0.07, "sine", 660, vol=0.5),
                                             lambda f: tone(f, 0.09, "sine", 880, vol=0.5)], tmp)
    # The token chime: eight steps up a bright scale, one per token of a streak.
    for i, note in enumerate(["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7"]):
        e[f"token_{i + 1}.wav"] = (lambda n: lambda p: bell(p, n, 0.3, 0.45))(note)
    # Pick-ups and power-ups
    e["gem.wav"] = lambda p: chain(p, [lambda f: bell(f, "E6", 0.08, 0.5), lambda f: bell(f, "B6", 0.3, 0.5)], tmp)
    e["power_up_collect.wav"] = lambda p: chain(p, [(lambda n: lambda f: bell(f, n, 0.07, 0.45))(n)
                                                    for n in ["C5", "E5", "G5"]] + [lambda f: bell(f, "C6", 0.3, 0.5)], tmp)
    e["magnet_loop.wav"] = lambda p: synth(p, 1.0, "sine", 220, "sine", 223,
                                           effects=("remix", "1,2", "tremolo", 6, 40, "vol", 0.35))
    e["shield_loop.wav"] = lambda p: synth(p, 1.0, "sine", 440, "sine", 660,
                                           effects=("remix", "1v0.6,2v0.4", "tremolo", 4, 50, "vol", 0.3))
    e["flying_loop.wav"] = lambda p: synth(p, 1.0, "pinknoise", effects=("bandpass", 900, "1.2q", "tremolo", 2, 60, "vol", 0.5))
    e["double_token_loop.wav"] = lambda p: chain(p, [lambda f: tone(f, 0.25, "triangle", 784, vol=0.3, fade_out=0.2),
                                                     lambda f: tone(f, 0.25, "triangle", 988, vol=0.3, fade_out=0.2)], tmp)
    e["power_up_end.wav"] = lambda p: chain(p, [lambda f: tone(f, 0.12, "triangle", 880, vol=0.5),
                                                lambda f: tone(f, 0.2, "triangle", 587, vol=0.5)], tmp)
    e["shield_break.wav"] = lambda p: chain(p, [lambda f: noise(f, 0.12, "whitenoise", ("highpass", 2500), 0.4),
                                                lambda f: tone(f, 0.3, "sine", 900, 300, vol=0.5)], tmp)
    e["flying_land.wav"] = lambda p: tone(p, 0.2, "sine", 140, 70, vol=0.7)
    # Obstacles (the set pieces' own sounds)
    e["beam_creak.wav"] = lambda p: synth(p, 0.7, "sawtooth", "95-70", effects=(
        "lowpass", 900, "tremolo", 14, 60, "fade", "q", 0.05, 0.7, 0.3, "vol", 0.45))
    e["thud.wav"] = lambda p: tone(p, 0.25, "sine", 90, 45, vol=0.8, fade_out=0.2)
    e["surprise.wav"] = lambda p: synth(p, 0.4, "sine", "300-650", effects=(
        "tremolo", 18, 40, "fade", "q", 0.01, 0.4, 0.15, "vol", 0.55))
    e["stone_slide.wav"] = lambda p: noise(p, 0.6, "brownnoise", ("lowpass", 500), 0.6)
    e["pop.wav"] = lambda p: tone(p, 0.07, "sine", 900, 250, vol=0.6, fade_out=0.05)
    e["log_roll.wav"] = lambda p: noise(p, 0.8, "brownnoise", ("lowpass", 350, "tremolo", 8, 80), 0.7)
    e["cart_rumble.wav"] = lambda p: noise(p, 1.0, "brownnoise", ("lowpass", 300, "tremolo", 12, 70), 0.7)
    # The runner's actions
    e["jump.wav"] = lambda p: tone(p, 0.16, "sine", 330, 720, vol=0.45)
    e["slide.wav"] = lambda p: noise(p, 0.25, "pinknoise", ("highpass", 1500), 0.35)
    e["lane_change.wav"] = lambda p: noise(p, 0.1, "pinknoise", ("bandpass", 2500, "1q"), 0.3)
    e["hard_hit.wav"] = lambda p: chain(p, [lambda f: noise(f, 0.12, "pinknoise", ("lowpass", 1500), 0.5),
                                            lambda f: tone(f, 0.35, "sine", 160, 60, vol=0.7)], tmp)
    e["soft_hit.wav"] = lambda p: tone(p, 0.12, "sine", 240, 180, vol=0.6)
    # Pets
    e["pet_bunny.wav"] = lambda p: chain(p, [lambda f: tone(f, 0.06, "sine", 1400, 1700, vol=0.4),
                                             lambda f: tone(f, 0.08, "sine", 1500, 1900, vol=0.4)], tmp, 0.05)
    e["pet_puppy.wav"] = lambda p: synth(p, 0.18, "sawtooth", "330-200", effects=(
        "bandpass", 700, "1q", "fade", "q", 0.01, 0.18, 0.1, "vol", 0.8))
    e["pet_kitten.wav"] = lambda p: chain(p, [lambda f: tone(f, 0.15, "sine", 650, 950, vol=0.45, fade_out=0.02),
                                              lambda f: tone(f, 0.3, "sine", 950, 600, vol=0.45)], tmp)
    e["pet_chick.wav"] = lambda p: chain(p, [lambda f: tone(f, 0.06, "sine", 2600, 3200, vol=0.35),
                                             lambda f: tone(f, 0.06, "sine", 2600, 3300, vol=0.35)], tmp, 0.06)
    e["pet_turtle.wav"] = lambda p: tone(p, 0.35, "triangle", 180, 150, vol=0.55)
    e["pet_penguin.wav"] = lambda p: synth(p, 0.22, "sawtooth", "520-420", effects=(
        "bandpass", 1100, "2q", "fade", "q", 0.01, 0.22, 0.1, "vol", 0.7))
    e["pet_fox.wav"] = lambda p: tone(p, 0.13, "triangle", 900, 1450, vol=0.45)
    e["pet_bear.wav"] = lambda p: synth(p, 0.5, "sawtooth", "120-100", effects=(
        "lowpass", 600, "tremolo", 9, 50, "fade", "q", 0.05, 0.5, 0.2, "vol", 0.6))
    e["pet_owl.wav"] = lambda p: chain(p, [lambda f: tone(f, 0.2, "sine", 420, 400, vol=0.5),
                                           lambda f: tone(f, 0.3, "sine", 420, 380, vol=0.5)], tmp, 0.08)
    e["pet_frog.wav"] = lambda p: chain(p, [lambda f: synth(f, 0.12, "square", 190, effects=(
        "tremolo", 30, 90, "lowpass", 1200, "vol", 0.35)) for _ in range(2)], tmp, 0.05)
    e["pet_meter_full.wav"] = lambda p: chain(p, [(lambda n: lambda f: bell(f, n, 0.1, 0.45))(n)
                                                  for n in ["C6", "E6", "G6"]] + [lambda f: bell(f, "C7", 0.45, 0.5)], tmp)
    e["pet_carrier_hit.wav"] = lambda p: chain(p, [(lambda n: lambda f: bell(f, n, 0.06, 0.4))(n)
                                                   for n in ["G6", "C7", "E7", "G7"]], tmp)
    # Revive and game over
    e["revive.wav"] = lambda p: chain(p, [lambda f: tone(f, 0.4, "sine", 300, 900, vol=0.4, fade_out=0.05)] +
                                      [(lambda n: lambda f: bell(f, n, 0.12, 0.45))(n) for n in ["C6", "E6", "G6"]],
                                      tmp)
    e["game_over.wav"] = lambda p: chain(p, [(lambda n, s: lambda f: tone(f, s, "triangle", hz(n), vol=0.5))(n, s)
                                             for n, s in [("G5", 0.2), ("E5", 0.2), ("C5", 0.45)]], tmp)
    e["gem_fly.wav"] = lambda p: tone(p, 0.3, "sine", 500, 1500, vol=0.35)
    e["gem_collect.wav"] = lambda p: bell(p, "E7", 0.35, 0.5)
    e["high_score.wav"] = lambda p: chain(p, [(lambda n: lambda f: bell(f, n, 0.1, 0.5))(n)
                                              for n in ["C6", "E6", "G6", "C7", "G6"]] + [lambda f: bell(f, "C7", 0.5, 0.5)], tmp)
    e["bonus_gem.wav"] = lambda p: bell(p, "A6", 0.25, 0.5)
    # The two runners' voices
    for who in ("kelva", "tovo"):
        for line, text in (("whoa", "whoa!"), ("yay", "yay!"), ("wow", "wow!")):
            e[f"{who}_{line}.wav"] = (lambda t, w: lambda p: voice(p, t, w, tmp))(text, who)
    return e


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def check():
    """The committed clips are what this script makes: its hash and each clip's match the manifest."""
    with open(os.path.join(OUT, "manifest.json")) as f:
        manifest = json.load(f)
    wrong = []
    if manifest.get("script") != sha256(os.path.abspath(__file__)):
        wrong.append("scripts/make_sounds.py changed since the clips were made")
    for name, digest in sorted(manifest.get("clips", {}).items()):
        path = os.path.join(OUT, name)
        if not os.path.isfile(path):
            wrong.append(f"{name} is missing")
        elif sha256(path) != digest:
            wrong.append(f"{name} was changed by hand")
    for line in wrong:
        print(f"make_sounds --check: {line}; run python3 scripts/make_sounds.py", file=sys.stderr)
    return 1 if wrong else 0


def main():
    if sys.argv[1:] == ["--check"]:
        return check()
    os.makedirs(OUT, exist_ok=True)
    made = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in make_effects(tmp).items():
            make(os.path.join(OUT, name))
            made.append(name)
        for name, recipe in MUSIC.items():
            recipe = dict(recipe)
            music(os.path.join(OUT, name), recipe.pop("melody"), recipe.pop("bass"), recipe.pop("bpm"),
                  recipe.pop("lead"), tmp, **recipe)
            made.append(name)
    manifest = {
        "script": sha256(os.path.abspath(__file__)),
        "clips": {name: sha256(os.path.join(OUT, name)) for name in sorted(made)},
    }
    with open(os.path.join(OUT, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")
    total = sum(os.path.getsize(os.path.join(OUT, n)) for n in made)
    print(f"make_sounds: {len(made)} clips, {total / 1e6:.2f} MB in {os.path.relpath(OUT, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
