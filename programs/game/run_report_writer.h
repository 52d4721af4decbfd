#pragma once
// --report: the state a tester asks about, as one JSON object written at exit.
#include <string>

#include "platform/json.h"

engine::Json BuildRunReport();
/// Writes the report, with the keys of `extra` added at the end, to `path`; false with `error`
/// filled when any write or the close failed (a full disk, /dev/full): a half-written report is
/// never passed off as done.
bool WriteRunReport(const std::string& path, const engine::Json& extra = {}, std::string* error = nullptr);
