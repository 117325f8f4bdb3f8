#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vexlo::cli {

// Runs "where" (the arguments after it): prints what the program finds, one "name: value"
// line each, without asking anything. Returns the exit code (0, or 2 on a usage error).
int RunWhereCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                    std::ostream& err);

std::string WhereUsage();

// The settings file that "--settings FILE" names, in Total Commander's notation; empty when
// no drive holds it.
std::string SettingsFileArgument(const std::string& hostPath, Platform& platform);

// Why an existing settings file (in Total Commander's notation) cannot be read; empty when it
// can, or when it does not exist yet.
std::string SettingsFileProblem(const std::string& tcPath, Platform& platform);

}  // namespace vexlo::cli
