// The fuzz build has no console or observers: log lines go nowhere.
#include "platform/log.h"

void engine::Log::Write(LogLevel, std::string_view) {}
