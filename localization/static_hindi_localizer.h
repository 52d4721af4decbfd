#pragma once
// Hindi labels rewritten for the Hindi font, by the "HindiReplacement" table (loaded once, at first
// use; a missing or broken table leaves texts unchanged).
#include <string>

#include "localization/indic_replacement_table.h"

class StaticHindiLocalizer {
public:
    /// The text as the Hindi font draws it. A pure function of the text and the table.
    static std::string Fix(const std::string& ogText) { return Table().Fix(ogText); }
    static const IndicReplacementTable& Table();
};
