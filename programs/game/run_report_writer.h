#pragma once
// --report: the state a tester asks about, as one JSON object written at exit.
#include <string>

#include "platform/json.h"

engine::Json BuildRunReport();
/// The report with the keys of `extra` added at the end.
bool WriteRunReport(const std::string& path, const engine::Json& extra = {});
