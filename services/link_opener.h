#pragma once
// Links the game opens (the store page, the brand link of remote configuration), read from
// content/services/links.json: { "storePage": URL, "allowedHosts": [host, ...] }.
//
// A link opens only when it is an absolute https URL on an allowed host, with no user part, no
// spaces and no control characters; anything else is refused, logged, and nothing opens.
#include <string>
#include <vector>

#include "foundation/content_reader.h"

namespace Trevik::Links {

struct LinkSettings {
    std::string storePage;
    std::vector<std::string> allowedHosts;
};

inline constexpr const char* kLinksFile = "services/links.json";

/// The links file, read once (a file that does not read gives no store page and no hosts, logged).
const LinkSettings& Settings();
/// Reads the links file afresh, noting its problems (content check).
void Load(ContentProblems& problems);
/// "" when `url` may open under `settings`; otherwise why not.
std::string WhyNot(const std::string& url, const LinkSettings& settings);
/// Opens `url` when it may (the trace records each ask); false when it was refused.
bool OpenLink(const std::string& url);

/// Tests: read the links file again on next use.
void ResetForTests();

}  // namespace Trevik::Links
