#pragma once
// --report: the state a tester asks about, as one JSON object written at exit.
#include <string>

#include "platform/json.h"

engine::Json BuildRunReport();
bool WriteRunReport(const std::string& path);
