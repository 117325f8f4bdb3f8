#pragma once

#include <string>

#include "platform/Environment.h"

namespace vexlo {

// Replaces every "%NAME%" whose variable is set by its value; other text, and "%NAME%" of
// unset variables, stays as it is.
std::string ExpandEnvironmentVariables(const std::string& text, Environment& environment);

}  // namespace vexlo
