#pragma once

#include "core/config/ProgramMode.h"
#include "core/config/Session.h"
#include "core/menu/MenuDocument.h"

namespace vexlo {

// The check before a node is added in modes 1 and 2 (mode 3 always passes): refuses, with a
// message, when the document already holds `itemLimit` lines counting the root, a submenu as
// two. On success stores the number of stored entries in the document.
bool CheckItemLimit(Session& session, MenuDocument& document, const ModeState& mode);

}  // namespace vexlo
