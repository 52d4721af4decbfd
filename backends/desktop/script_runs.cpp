/*
 * Cuts UTF-8 text into runs by decoding one code point at a time, classing it by its Unicode range
 * and appending its bytes to the open run. A new run opens only when a non-neutral character
 * differs in script from the run before it. Bytes are copied as they stand, even malformed ones,
 * so the runs joined in order give the input back.
 */
#include "backends/desktop/script_runs.h"

#include <optional>

namespace engine::desktop {
namespace {

// Decodes one code point at `i` and advances it; malformed bytes come out as U+FFFD, one byte each.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last byte needed is at i + extra: a four-byte lead with three bytes left gives i + 3 ==
    // size and stops here.
    if (i + extra >= s.size()) {  // truncated sequence
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // E0 A4 95 adds 0x24, then 0x15, giving U+0915.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += 1 + extra;
    return cp;
}

// Characters that belong to whatever script surrounds them.
bool IsNeutral(char32_t cp) {
    return cp == ' ' || cp == 0x00A0 || cp == 0x200C || cp == 0x200D || cp == 0x25CC;
}

}  // namespace

Script ScriptOf(char32_t cp) {
    if ((cp >= 0x0900 && cp <= 0x097F) || (cp >= 0xA8E0 && cp <= 0xA8FF) || (cp >= 0x1CD0 && cp <= 0x1CFF))
        return Script::Devanagari;
    if ((cp >= 0x0B80 && cp <= 0x0BFF) || (cp >= 0x11FC0 && cp <= 0x11FFF)) return Script::Tamil;
    // ASCII digits and punctuation land here too, so a comma inside Tamil text opens a Latin run.
    return Script::Latin;
}

void SplitScriptRuns(std::string_view text, std::vector<ScriptRun>& runs) {
    std::size_t used = 0;
    auto open = [&](Script script, std::string_view first) {
        // Entries from `used` on are leftovers of an earlier call, taken over before the vector
        // grows.
        if (used == runs.size()) runs.emplace_back();
        ScriptRun& run = runs[used++];
        run.script = script;
        run.text.assign(first);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(text, i);
        const std::string_view bytes = text.substr(start, i - start);
        if (IsNeutral(cp)) {
            if (used > 0) runs[used - 1].text += bytes;  // leading ones wait for the first script
            continue;
        }
        const Script script = ScriptOf(cp);
        if (used == 0) {
            open(script, text.substr(0, start));  // with the neutral characters before it
        } else if (runs[used - 1].script != script) {
            open(script, {});
        }
        runs[used - 1].text += bytes;
    }
    if (used == 0 && !text.empty()) open(Script::Latin, text);  // nothing but neutral characters
    // Drops leftovers; empty text leaves no runs.
    runs.resize(used);
}

std::vector<ScriptRun> SplitScriptRuns(std::string_view text) {
    std::vector<ScriptRun> runs;
    SplitScriptRuns(text, runs);
    return runs;
}

}  // namespace engine::desktop
