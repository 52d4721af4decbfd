#pragma once
// The side-by-side sheets of `text compare`: one row per label with its key, the label as the
// game draws it, as HarfBuzz draws the original, and where the two pictures differ (in red).
#include <string>
#include <vector>

#include "platform/text_shaping.h"

struct CompareSheetRow {
    engine::CoverageImage key;  // the row's key, drawn small
    engine::CoverageImage game, original;
    bool same = true;
};

/// `headings` are the three column titles (game, original, difference), drawn small.
engine::RgbImage DrawCompareSheet(const std::vector<CompareSheetRow>& rows,
                                  const std::vector<engine::CoverageImage>& headings);
