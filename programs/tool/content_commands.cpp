// Content commands (`content check`): left to the content owner.
#include "programs/tool/commands.h"

void AddContentCommands(CLI::App&, std::string&) {}
