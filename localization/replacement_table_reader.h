#pragma once
// Reading a replacement table, a content file that is one list of rule records, through the
// content reader. Problems name the rule by its place ("[4].CharacterHexValue2"):
// - a missing field is reported and reads as false or empty;
// - a record that is no object, or has a field of the wrong kind, is dropped;
// - a rule whose code names no character is dropped, an empty sequence on its own.
#include <string>

#include "foundation/content_reader.h"
#include "localization/indic_replacement_table.h"

IndicReplacementTable ReadHindiReplacementTable(ContentFile& file);
IndicReplacementTable ReadTamilReplacementTable(ContentFile& file);

/// Reads the game's Hindi and Tamil tables (for the content check); a summary of what they hold.
std::string CheckReplacementTables(ContentProblems& problems);

/// The content file of a table's resource: "HindiReplacement" is localization/HindiReplacement.json.
std::string ShapingTablePath(const std::string& resourceName);
