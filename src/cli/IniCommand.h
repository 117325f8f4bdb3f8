#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vexlo::cli {

// Runs "ini ..." (the arguments after "ini"): reads and writes INI files from the command
// line. Returns the exit code: 0 done, 1 a value was not found (get printed the default),
// 2 a usage error or a failed write, with one line on `err`.
int RunIniCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                  std::ostream& err);

// The usage text of the "ini" commands.
std::string IniUsage();

}  // namespace vexlo::cli
