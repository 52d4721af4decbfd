// Level commands: left to the levels owner.
#include "programs/tool/commands.h"

void AddLevelCommands(CLI::App&, std::string&) {}
