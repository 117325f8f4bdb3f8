#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vexlo::cli {

// Runs "commands ..." (the arguments after "commands"): lists Total Commander's commands and
// the user's extended commands as the command chooser shows them, with the use the Start menu
// of a settings file makes of them. Returns 0, or 2 with the reason on `err`.
int RunCommandsCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                       std::ostream& err);

// The usage text of "commands".
std::string CommandsUsage();

}  // namespace vexlo::cli
