#pragma once
// Splits UTF-8 text into runs of one script each, because the Indic fonts carry no Latin letters
// and SDL2_ttf shapes a run only in the script it is told.
#include <string>
#include <string_view>
#include <vector>

namespace engine::desktop {

enum class Script { Latin, Devanagari, Tamil };

struct ScriptRun {
    Script script = Script::Latin;
    std::string text;  // UTF-8
};

/// Script of one code point: Latin for everything that is neither Devanagari nor Tamil.
Script ScriptOf(char32_t codePoint);

/// Consecutive runs covering all of `text`. Spaces and joiners stay with the run before them (or
/// the one after, at the start) so that a phrase in one script is shaped as one piece.
std::vector<ScriptRun> SplitScriptRuns(std::string_view text);
/// The same into `runs`, whose strings keep their buffers from the last call.
void SplitScriptRuns(std::string_view text, std::vector<ScriptRun>& runs);

}  // namespace engine::desktop
