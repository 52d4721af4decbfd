#include "localization/language_events.h"

#include "foundation/logger.h"

void LogLanguageEvent(const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::string line = name;
    for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
    Logger::Log(line);
}
