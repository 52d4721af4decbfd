/*
 * Writes a mission event as one log line, with non-empty parameters appended as JSON.
 */
#include "progression/mission_analytics.h"

#include "foundation/logger.h"

void LogMissionAnalytics(const std::string& name, const engine::Json& parameters) {
    Logger::Log("Analytics: " + name + (parameters.empty() ? "" : " " + parameters.dump()));
}
