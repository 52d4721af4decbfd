#pragma once
// Where the replacement tables live: the text resource "HindiReplacement" is the content file
// localization/HindiReplacement.json, and so on.
#include <optional>
#include <string>

#include "platform/json.h"

/// The content path of a replacement table's resource.
std::string ShapingTablePath(const std::string& resourceName);

/// The parsed table; nothing (logged) when the file is missing or is not JSON.
std::optional<engine::Json> LoadShapingTable(const std::string& resourceName);
