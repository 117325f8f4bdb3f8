#pragma once

#include "core/config/Session.h"

namespace vexlo {

// Checks the language in use before a window is translated and tells whether it is written
// right to left. A language file that does not exist is reported once ("Cannot find language
// file!", in English whatever the language), and from then on the built-in texts are used:
// UseDefaultLanguage becomes 1 in memory and in the current mode's section.
bool CheckLanguage(Session& session);

}  // namespace vexlo
