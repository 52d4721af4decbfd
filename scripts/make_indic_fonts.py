#!/usr/bin/python3
"""Builds the Hindi and Tamil fonts and shaping tables the game draws its Indic labels with.

The game's text renderer draws one glyph per code point and does no Indic reordering of its own.
So every text of the Hindi and Tamil language tables is shaped here once, with HarfBuzz (hb-shape)
in the Debian Noto font, and the result is written down as data:

  * a renamed copy of the font (content/fonts/) in which every glyph that had no code point gets
    one in the private use area, whose GPOS also answers for the default script, and whose spacing
    vowel signs are base glyphs (the default shaper zeroes the advance of marks);
  * a replacement table (content/localization/HindiReplacement.json, TamilReplacement.json) with
    one rule per syllable: the syllable's letters become the code points of the glyphs HarfBuzz
    drew for it, in drawing order.

Drawn with the common script ("Zyyy"), the rewritten text gets the same glyphs at the same places
as the original text shaped in the original font; the last step here checks exactly that for
every label, and the game's `tumbleway-tool text compare` checks it again on screen.

Usage:
  scripts/make_indic_fonts.py           write the fonts and tables into content/
  scripts/make_indic_fonts.py --check   build them in a temporary folder and fail when the committed
                                        files differ (a language table, the generator, the Debian font
                                        or HarfBuzz changed since they were made)

Needs the Debian packages python3-fonttools, libharfbuzz-bin and fontconfig (fc-match).
"""

import argparse
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata
from dataclasses import dataclass

try:
    from fontTools.ttLib import TTFont
    from fontTools.ttLib.tables import otTables
except ImportError:  # pragma: no cover - explained to whoever runs it
    sys.exit("make_indic_fonts: needs fontTools (Debian package python3-fonttools; run it with /usr/bin/python3)")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")


@dataclass(frozen=True)
class Language:
    code: str  # the tool's --lang
    script: str  # ISO 15924 tag HarfBuzz shapes the original with
    source_family: str  # the Debian font, found through fontconfig
    family: str  # the renamed copy
    font: str  # content path of the copy
    labels: str  # content path of the language table whose texts are shaped
    table: str  # content path of the replacement table
    hindi_records: bool  # the Hindi rule record has more fields than the Tamil one
    pua_start: int  # first private-use code point given to unmapped glyphs


LANGUAGES = [
    Language("hi", "deva", "Noto Sans Devanagari", "Tumbleway Devanagari",
             "fonts/TumblewayDevanagari-Regular.ttf", "localization/languages/Hindi.json",
             "localization/HindiReplacement.json", True, 0xE000),
    Language("ta", "taml", "Noto Sans Tamil", "Tumbleway Tamil",
             "fonts/TumblewayTamil-Regular.ttf", "localization/languages/Tamil.json",
             "localization/TamilReplacement.json", False, 0xE800),
]


def fail(message):
    sys.exit("make_indic_fonts: " + message)


def find_font(family):
    try:
        out = subprocess.run(["fc-match", "-f", "%{family}\n%{file}", family + ":style=Regular"],
                             check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        fail("fc-match failed (Debian package fontconfig): %s" % e)
    found_family, _, path = out.partition("\n")
    if family.lower() not in [f.strip().lower() for f in found_family.split(",")]:
        fail("font %r is not installed (Debian package fonts-noto-core); fontconfig offers %r" %
             (family, found_family))
    return path


# --- the derived font -----------------------------------------------------------------------

def derive_font(lang, source_path):
    """The renamed copy; returns (font bytes, glyph name -> private-use code point)."""
    font = TTFont(source_path, recalcTimestamp=False, recalcBBoxes=False)
    order = font.getGlyphOrder()
    # Glyphs reached only through a character that Unicode decomposes (U+095C is U+0921 U+093C)
    # need a code point of their own too: the default shaper draws such a character decomposed.
    mapped = {name for cp, name in font.getBestCmap().items() if not canonical_decomposition(cp)}
    pua = {}
    next_cp = lang.pua_start
    for name in order[1:]:  # .notdef keeps no code point
        if name not in mapped:
            pua[name] = next_cp
            next_cp += 1
    if next_cp > 0xF8FF:
        fail("%s: more unmapped glyphs than private-use code points" % lang.family)
    for sub in font["cmap"].tables:
        if sub.isUnicode():
            sub.cmap.update({cp: name for name, cp in pua.items()})

    add_default_script_to_gpos(font, lang)

    # The default shaper zeroes the advance of mark glyphs; the spacing vowel signs keep theirs
    # only as base glyphs (the Indic shaper never zeroes them).
    classes = font["GDEF"].table.GlyphClassDef.classDefs
    advances = font["hmtx"].metrics
    for name, cls in list(classes.items()):
        if cls == 3 and advances[name][0] > 0:
            classes[name] = 1

    rename(font, lang)
    if "DSIG" in font:
        del font["DSIG"]  # the signature no longer matches
    os2 = font["OS/2"]
    os2.ulUnicodeRange2 |= 1 << (60 - 32)  # private use area
    os2.usLastCharIndex = min(0xFFFF, max(c for s in font["cmap"].tables for c in s.cmap))

    buf = io.BytesIO()
    font.save(buf, reorderTables=True)
    return buf.getvalue(), pua


def canonical_decomposition(cp):
    d = unicodedata.decomposition(chr(cp))
    return bool(d) and not d.startswith("<")


def add_default_script_to_gpos(font, lang):
    """A DFLT script whose default language system lists the positioning features of the font's
    own script (the newer Indic tag when there are two), so that text drawn with the common script
    still gets its marks placed and its kerning."""
    table = font["GPOS"].table
    records = {r.ScriptTag: r for r in table.ScriptList.ScriptRecord}
    if "DFLT" in records:
        fail("%s: GPOS already has a DFLT script" % lang.source_family)
    newer = {"deva": "dev2", "taml": "tml2"}[lang.script]
    source = records.get(newer) or records.get(lang.script)
    if source is None or source.Script.DefaultLangSys is None:
        fail("%s: GPOS has no %s script" % (lang.source_family, lang.script))
    langsys = otTables.LangSys()
    langsys.LookupOrder = None
    langsys.ReqFeatureIndex = source.Script.DefaultLangSys.ReqFeatureIndex
    langsys.FeatureIndex = list(source.Script.DefaultLangSys.FeatureIndex)
    langsys.FeatureCount = len(langsys.FeatureIndex)
    script = otTables.Script()
    script.DefaultLangSys = langsys
    script.LangSysRecord = []
    script.LangSysCount = 0
    record = otTables.ScriptRecord()
    record.ScriptTag = "DFLT"
    record.Script = script
    table.ScriptList.ScriptRecord.append(record)
    table.ScriptList.ScriptRecord.sort(key=lambda r: r.ScriptTag)
    table.ScriptList.ScriptCount = len(table.ScriptList.ScriptRecord)


def rename(font, lang):
    """The licence reserves the original name for the original: the copy gets its own."""
    postscript = lang.family.replace(" ", "") + "-Regular"
    version = font["name"].getDebugName(5) or "Version 1.000"
    new = {
        1: lang.family,
        3: "%s;%s" % (version.split(";")[0].replace("Version ", ""), postscript),
        4: lang.family + " Regular",
        6: postscript,
        10: "%s with a private-use code point for every glyph, made for Tumbleway by "
            "scripts/make_indic_fonts.py." % lang.source_family,
        16: lang.family,
        17: "Regular",
    }
    table = font["name"]
    for record in list(table.names):
        if record.nameID in new or record.nameID in (18, 21, 22):
            table.removeNames(nameID=record.nameID)
    for name_id, text in new.items():
        table.setName(text, name_id, 3, 1, 0x409)


# --- shaping ------------------------------------------------------------------------------

def hb_shape(font_path, script, language, texts):
    """Glyphs of each text as HarfBuzz shapes it: lists of dicts g, cl, ax, ay, dx, dy."""
    if not texts:
        return []
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write("\n".join(texts) + "\n")
        text_file = f.name
    try:
        out = subprocess.run(
            ["hb-shape", "--font-file=" + font_path, "--text-file=" + text_file, "--script=" + script,
             "--language=" + language, "--direction=ltr", "--output-format=json", "--no-glyph-names",
             "--font-funcs=ot"],
            check=True, capture_output=True, text=True, encoding="utf-8").stdout
    except OSError as e:
        fail("cannot run hb-shape (Debian package libharfbuzz-bin): %s" % e)
    except subprocess.CalledProcessError as e:
        fail("hb-shape failed: %s" % e.stderr.strip())
    finally:
        os.unlink(text_file)
    lines = [line for line in out.splitlines() if line.strip()]
    if len(lines) != len(texts):
        fail("hb-shape gave %d results for %d texts" % (len(lines), len(texts)))
    return [json.loads(line) for line in lines]


def coverage_runs(text, covers):
    """Runs of the text the Indic font covers (True) or leaves to the Latin font (False), split
    as the game splits them: each code point goes to the first font that has a glyph for it."""
    runs = []
    for ch in text:
        primary = covers(ord(ch))
        if runs and runs[-1][0] == primary:
            runs[-1][1] += ch
        else:
            runs.append([primary, ch])
    return runs


VIRAMA = {"\u094D", "\u0BCD"}
JOINERS = {"\u200C", "\u200D"}


def is_letter(ch):
    """Consonants and independent vowels of the two scripts: the letters a syllable is built on."""
    return unicodedata.category(ch) == "Lo" and ("\u0900" <= ch <= "\u097F" or "\u0B80" <= ch <= "\u0BFF")


def is_sign(ch):
    """Vowel signs, nukta, virama, nasal and length marks: they belong to the letter before them."""
    return unicodedata.category(ch) in ("Mn", "Mc") or ch in JOINERS


def syllables(text):
    """(start, end) of each syllable in code point indices. A letter after a virama (with or
    without a joiner between) continues the syllable; other letters start one; signs join the
    syllable before them; anything else (spaces, digits, punctuation) stands alone."""
    spans = []
    start = None
    for i, ch in enumerate(text):
        if is_letter(ch):
            prev = text[start:i].rstrip("".join(JOINERS)) if start is not None else ""
            if start is not None and prev and prev[-1] in VIRAMA:
                continue
            if start is not None:
                spans.append((start, i))
            start = i
        elif is_sign(ch):
            if start is None:
                start = i
        else:
            if start is not None:
                spans.append((start, i))
            spans.append((i, i + 1))
            start = None
    if start is not None:
        spans.append((start, len(text)))
    return spans


def units(text, glyphs):
    """Pieces of the text whose glyphs belong only to them: syllables, merged where HarfBuzz drew
    one glyph (or reordered glyphs) across a syllable boundary. Returns (start, end, glyphs)."""
    cluster_starts = {g["cl"] for g in glyphs}
    bounds = sorted({s for s, _ in syllables(text) if s in cluster_starts} | {0})
    pieces = []
    for k, start in enumerate(bounds):
        end = bounds[k + 1] if k + 1 < len(bounds) else len(text)
        at = [i for i, g in enumerate(glyphs) if start <= g["cl"] < end]
        # A piece is one stretch of the glyphs, which come in drawing order; else it takes in the
        # piece before it.
        if pieces and at and at != list(range(at[0], at[0] + len(at))):
            pieces[-1] = (pieces[-1][0], end, sorted(pieces[-1][2] + at))
        else:
            pieces.append((start, end, at))
    return [(start, end, [glyphs[i] for i in at]) for start, end, at in pieces]


# --- the replacement table ----------------------------------------------------------------

TRANSLIT = {
    # Devanagari
    "\u0905": "a", "\u0906": "aa", "\u0907": "i", "\u0908": "ii", "\u0909": "u", "\u090A": "uu",
    "\u090B": "ri", "\u090F": "e", "\u0910": "ai", "\u0913": "o", "\u0914": "au",
    "\u0915": "k", "\u0916": "kh", "\u0917": "g", "\u0918": "gh", "\u0919": "ng", "\u091A": "c",
    "\u091B": "ch", "\u091C": "j", "\u091D": "jh", "\u091E": "ny", "\u091F": "tt", "\u0920": "tth",
    "\u0921": "dd", "\u0922": "ddh", "\u0923": "nn", "\u0924": "t", "\u0925": "th", "\u0926": "d",
    "\u0927": "dh", "\u0928": "n", "\u092A": "p", "\u092B": "ph", "\u092C": "b", "\u092D": "bh",
    "\u092E": "m", "\u092F": "y", "\u0930": "r", "\u0932": "l", "\u0935": "v", "\u0936": "sh",
    "\u0937": "ss", "\u0938": "s", "\u0939": "h", "\u093E": "aa", "\u093F": "i", "\u0940": "ii",
    "\u0941": "u", "\u0942": "uu", "\u0943": "ri", "\u0945": "e", "\u0947": "e", "\u0948": "ai",
    "\u0949": "o", "\u094B": "o", "\u094C": "au", "\u0901": "n", "\u0902": "n", "\u0903": "h",
    "\u093C": "", "\u094D": "",
    # Tamil
    "\u0B85": "a", "\u0B86": "aa", "\u0B87": "i", "\u0B88": "ii", "\u0B89": "u", "\u0B8A": "uu",
    "\u0B8E": "e", "\u0B8F": "ee", "\u0B90": "ai", "\u0B92": "o", "\u0B93": "oo", "\u0B94": "au",
    "\u0B83": "k", "\u0B95": "k", "\u0B99": "ng", "\u0B9A": "c", "\u0B9C": "j", "\u0B9E": "ny",
    "\u0B9F": "tt", "\u0BA3": "nn", "\u0BA4": "t", "\u0BA8": "n", "\u0BA9": "n", "\u0BAA": "p",
    "\u0BAE": "m", "\u0BAF": "y", "\u0BB0": "r", "\u0BB1": "rr", "\u0BB2": "l", "\u0BB3": "ll",
    "\u0BB4": "zh", "\u0BB5": "v", "\u0BB7": "ss", "\u0BB8": "s", "\u0BB9": "h", "\u0BBE": "aa",
    "\u0BBF": "i", "\u0BC0": "ii", "\u0BC1": "u", "\u0BC2": "uu", "\u0BC6": "e", "\u0BC7": "ee",
    "\u0BC8": "ai", "\u0BCA": "o", "\u0BCB": "oo", "\u0BCC": "au", "\u0BCD": "", "\u0BD7": "au",
}
NUKTA_FORMS = {"\u0915": "q", "\u0916": "x", "\u0917": "gg", "\u091C": "z", "\u0921": "r", "\u0922": "rh",
               "\u092B": "f"}


def rule_name(source):
    """A readable transliteration of the syllable ("pyaa", "rv"), as the table's rule names are."""
    out = []
    for i, ch in enumerate(source):
        if ch == "\u093C" and i > 0 and source[i - 1] in NUKTA_FORMS:
            out[-1] = NUKTA_FORMS[source[i - 1]]
            continue
        out.append(TRANSLIT.get(ch, "U+%04X" % ord(ch)))
    return "".join(out)


def hindi_record(name, source, target):
    single = len(target) == 1
    return {
        "Character": name,
        "Append": False,
        "AppendBefore": False,
        "AppendFirst": False,
        "AppendStart": False,
        "CharacterCombinations": [source],
        "CharacterHexValue": "%04X" % ord(target) if single else "",
        "CharacterHexValue2": "",
        "CharRetain": "",
        "CharRetain2": "",
        "CharName": "" if single else target,
    }


def tamil_record(name, source, target):
    single = len(target) == 1
    return {
        "Character": name,
        "CharacterCombinations": [source],
        "CharacterHexValue": "%04X" % ord(target) if single else "",
        "CharName": "" if single else target,
    }


def order_rules(rules):
    """Rules run one after another over the whole text, each on the output of those before, so
    a rule whose letters occur inside another rule's letters runs after it, and a rule whose
    letters occur in another rule's output runs before it. Otherwise longer rules first."""
    by_length = sorted(rules, key=lambda r: (-len(r[0]), r[0]))
    after = {src: set() for src, _ in by_length}  # src -> sources that must run before it
    for a, a_out in by_length:
        for b, b_out in by_length:
            if a == b:
                continue
            if a in b:
                after[a].add(b)  # b holds a: b first
            if a in b_out:
                after[b].add(a)  # a would rewrite b's output: a first
    ordered, done = [], set()
    pending = list(by_length)
    while pending:
        for k, (src, out) in enumerate(pending):
            if after[src] <= done:
                ordered.append((src, out))
                done.add(src)
                del pending[k]
                break
        else:
            fail("the rules for %s cannot be ordered: each rewrites the other" %
                 ", ".join(repr(s) for s, _ in pending))
    return ordered


def apply_rules(rules, text):
    for src, out in rules:
        text = text.replace(src, out)
    return text


def build_table(lang, source_path, pua, labels):
    """The ordered rules and the rewritten labels."""
    source = TTFont(source_path, lazy=True)
    cmap = source.getBestCmap()
    code_points_of = {}
    for cp, name in sorted(cmap.items()):
        code_points_of.setdefault(name, []).append(cp)
    order = source.getGlyphOrder()
    covers = cmap.__contains__

    runs = [text for label in labels.values() for primary, text in coverage_runs(label, covers) if primary]
    shaped = hb_shape(source_path, lang.script, lang.code, runs)

    wanted = {}  # syllable -> code points of its glyphs
    for text, glyphs in zip(runs, shaped):
        for start, end, piece in units(text, glyphs):
            src = text[start:end]
            target = ""
            for g in piece:
                name = order[g["g"]]
                own = [ord(c) for c in src if cmap.get(ord(c)) == name and not canonical_decomposition(ord(c))]
                if own:
                    target += chr(own[0])
                elif name in pua:
                    target += chr(pua[name])
                elif name in code_points_of:
                    target += chr(code_points_of[name][0])
                else:
                    fail("%s: glyph %s in %r has no code point" % (lang.code, name, src))
            if wanted.setdefault(src, target) != target:
                fail("%s: %r is drawn two ways in different labels; the table cannot say which" %
                     (lang.code, src))
    rules = order_rules([(s, t) for s, t in wanted.items() if s != t])
    return rules, runs, shaped


def write_table(lang, rules):
    make = hindi_record if lang.hindi_records else tamil_record
    records = [make(rule_name(src), src, out) for src, out in rules]
    text = json.dumps(records, ensure_ascii=False, indent=2)
    # Private-use code points and joiners are invisible in an editor: write them as escapes.
    text = "".join("\\u%04X" % ord(c) if unicodedata.category(c) in ("Co", "Cf") else c for c in text)
    return (text + "\n").encode("utf-8")


def verify(lang, font_path, rules, runs, shaped):
    """Every rewritten label drawn with the common script in the copy must get the original's
    glyphs, advances and offsets."""
    fixed = [apply_rules(rules, text) for text in runs]
    drawn = hb_shape(font_path, "Zyyy", lang.code, fixed)
    keep = ("g", "ax", "ay", "dx", "dy")
    for text, want, got in zip(runs, shaped, drawn):
        a = [tuple(g[k] for k in keep) for g in want]
        b = [tuple(g[k] for k in keep) for g in got]
        if a != b:
            at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
            fail("%s: %r draws differently from glyph %d: want %s, got %s" %
                 (lang.code, text, at, a[at:at + 3], b[at:at + 3]))


# --- driver -------------------------------------------------------------------------------

def read_language_table(path):
    """The texts of a language table (its "languageInfo" records), key -> text in table order."""
    with open(os.path.join(CONTENT, path), encoding="utf-8") as f:
        table = json.load(f)
    records = table.get("languageInfo") if isinstance(table, dict) else None
    if not isinstance(records, list):
        fail("%s: a language table holds a list languageInfo of {key, value} records" % path)
    labels = {}
    for record in records:
        if not (isinstance(record, dict) and isinstance(record.get("key"), str) and
                isinstance(record.get("value"), str)):
            fail("%s: every languageInfo record is {\"key\": text, \"value\": text}" % path)
        labels.setdefault(record["key"], record["value"])  # the game keeps the first of a repeated key
    return labels


def build(out_dir):
    """Writes every output under out_dir (laid out as content/); returns their content paths."""
    written = []
    for lang in LANGUAGES:
        source_path = find_font(lang.source_family)
        labels = read_language_table(lang.labels)
        for key, text in labels.items():
            if "\n" in text or "\r" in text:  # texts mark line breaks with backslash-n
                fail("%s: %r holds a line break; write it as backslash-n" % (lang.labels, key))
        font_bytes, pua = derive_font(lang, source_path)
        font_path = os.path.join(out_dir, lang.font)
        os.makedirs(os.path.dirname(font_path), exist_ok=True)
        with open(font_path, "wb") as f:
            f.write(font_bytes)
        rules, runs, shaped = build_table(lang, source_path, pua, labels)
        verify(lang, font_path, rules, runs, shaped)
        table_path = os.path.join(out_dir, lang.table)
        os.makedirs(os.path.dirname(table_path), exist_ok=True)
        with open(table_path, "wb") as f:
            f.write(write_table(lang, rules))
        written += [lang.font, lang.table]
        print("make_indic_fonts: %s: %d labels, %d rules, %d private-use glyphs" %
              (lang.code, len(labels), len(rules), len(pua)))
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="fail when the committed fonts and tables are not what this builds")
    args = parser.parse_args()
    if not args.check:
        build(CONTENT)
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        stale = []
        for path in build(tmp):
            committed = os.path.join(CONTENT, path)
            with open(os.path.join(tmp, path), "rb") as f:
                fresh = f.read()
            if not os.path.exists(committed):
                stale.append(path + " (missing)")
                continue
            with open(committed, "rb") as f:
                if f.read() != fresh:
                    stale.append(path)
        if stale:
            print("make_indic_fonts: stale: %s; run scripts/make_indic_fonts.py and commit the result" %
                  ", ".join(stale), file=sys.stderr)
            return 1
        print("make_indic_fonts: fonts and tables are up to date")
        return 0


if __name__ == "__main__":
    sys.exit(main())
