#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace vexlo::cli {

// Runs "menu ..." (the arguments after "menu"): prints, saves back or checks the menu document
// of a Total Commander settings file. It never asks: questions are answered with No (or
// Cancel) and the platform's own prompts are not used. Returns the exit code: 0 done, 1 "check"
// found broken items (or entries its mnemonic check lists), 2 a usage error, no file, a restricted
// menu or a failed save, with the reason on `err`.
int RunMenuCommand(const std::vector<std::string>& args, Platform& platform, std::ostream& out,
                   std::ostream& err);

// The usage text of the "menu" commands.
std::string MenuUsage();

// The text as a JSON string, quotes included: control characters as \u00XX, invalid UTF-8 as
// U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace vexlo::cli
