#pragma once
// The analytics events of the language choice ("System_Language_Set", "System_Language_Change").
#include <string>
#include <utility>
#include <vector>

void LogLanguageEvent(const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& parameters);
