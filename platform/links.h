#pragma once
// Opening a web or store link in the machine's browser. In a window the link goes to
// "xdg-open" as one argument, through posix_spawnp and never a shell; headless runs only record
// it. The game checks links before it asks (services/link_opener.h).
#include <string>

namespace engine {

/// Hands `url` to the browser when opening is on; false when it could not be handed over.
bool OpenUrl(const std::string& url);
/// On in a window, off headless (the default).
void SetUrlOpening(bool open);
bool urlOpening();

}  // namespace engine
