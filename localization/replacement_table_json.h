#pragma once
// Reading a replacement table from its stored form: a JSON array of rule records. Missing fields
// (or null ones) read as false or empty; a record that is no object, or a field of the wrong
// kind, drops that rule. Every such finding is logged with the table's name and the rule's place.
#include <string>

#include "localization/indic_replacement_table.h"
#include "platform/json.h"

IndicReplacementTable ReadHindiReplacementTable(const engine::Json& table, const std::string& tableName);
IndicReplacementTable ReadTamilReplacementTable(const engine::Json& table, const std::string& tableName);
