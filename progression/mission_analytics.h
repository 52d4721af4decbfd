#pragma once
// The missions' analytics lines, in one place.
#include <string>

#include "platform/json.h"

void LogMissionAnalytics(const std::string& name, const engine::Json& parameters = engine::Json::object());
