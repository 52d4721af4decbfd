/*
 * Packs an event's parameters into one JSON object of strings and logs it under the event's name.
 */
#include "localization/language_events.h"

#include "foundation/analytics_events.h"

void LogLanguageEvent(const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& parameters) {
    engine::Json json = engine::Json::object();
    for (const auto& [key, value] : parameters) json[key] = value;
    AnalyticsEvents::Log(name, json);
}
