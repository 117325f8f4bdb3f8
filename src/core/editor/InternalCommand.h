#pragma once

#include <string>

#include "core/editor/StructureEditing.h"
#include "core/files/DocumentContext.h"

namespace vexlo {

// An item's command picked from the command list: the record's command, the node's text and the
// record's title from the description (modes 1 and 2: the name when the description is empty or
// starts with "-"; mode 3: a unique "em_" name, with the description as tooltip and parameters,
// start path and icon file emptied), and the internal-command image.
ItemChangePlan PlanInternalCommand(DocumentContext& context, MenuNode& item,
                                   const std::string& name, const std::string& description);

}  // namespace vexlo
