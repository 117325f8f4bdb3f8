#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vexlo::cli {

// Runs "icons" (the arguments after it): lists the icon groups of a program, library or icon
// file, or writes one of them as an icon file. Returns the exit code: 0, 1 when the file holds
// no readable icons or the icon cannot be written, 2 on a usage error.
int RunIconsCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                    std::ostream& err);

std::string IconsUsage();

}  // namespace vexlo::cli
