#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vexlo::cli {

// Runs "strings ..." (the arguments after "strings"): prints the built-in texts as a language
// file for translators, or with --missing FILE only those the language file FILE lacks.
// Returns the exit code: 0 done, 2 a usage error or an unreadable FILE, with one line on `err`.
int RunStringsCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                      std::ostream& err);

// The usage text of the "strings" command.
std::string StringsUsage();

}  // namespace vexlo::cli
