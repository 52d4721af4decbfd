#pragma once
// `text compare`: every label of a language's word list drawn twice, through the game's pipeline
// (replacement table, the game's font, common script) and as HarfBuzz draws the original text in
// the original font; side-by-side sheets of both, and the labels that differ named with their
// first differing glyph.
#include <ostream>
#include <string>

#include "programs/tool/text_languages.h"

/// The number of labels that differ (each reported on `out`), or -1 with `error` when the
/// comparison could not run (no desktop backend, a font or the word list missing).
int RunTextCompare(const TextToolLanguage& language, const std::string& outDir, int pixelSize,
                   std::ostream& out, std::string* error);
