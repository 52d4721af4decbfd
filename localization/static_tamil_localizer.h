#pragma once
// Tamil labels rewritten for the Tamil font, by the "TamilReplacement" table (loaded once, at first
// use; a missing or broken table leaves texts unchanged).
#include <string>

#include "localization/indic_replacement_table.h"

class StaticTamilLocalizer {
public:
    /// The text as the Tamil font draws it. A pure function of the text and the table.
    static std::string Fix(const std::string& ogText) { return Table().Fix(ogText); }
    static const IndicReplacementTable& Table();
};
