#pragma once

#include <optional>

#include "core/config/ProgramMode.h"
#include "core/config/Session.h"
#include "core/menu/MenuDocument.h"

namespace vexlo {

// What the check before an addition found.
struct ItemLimitCheck {
    bool fits = true;
    std::optional<long> storedEntries;  // modes 1 and 2, when it fits
    explicit operator bool() const { return fits; }
};

// The check before a node is added in modes 1 and 2 (mode 3 always passes): refuses, with a
// message, when the document already holds `itemLimit` lines counting the root, a submenu as
// two. `adding` lines more than one (a pasted submenu) must fit below the limit too.
ItemLimitCheck CheckItemLimit(Session& session, const MenuDocument& document, const ModeState& mode,
                              long adding = 1);

}  // namespace vexlo
