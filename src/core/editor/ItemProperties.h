#pragma once

#include <string>

#include "core/editor/StructureEditing.h"
#include "core/files/DocumentContext.h"

namespace vexlo {

// Whether a command may be given to the record in `currentSlot`: another record with the same
// command (ignoring case) makes the user confirm adding it again.
bool ConfirmDuplicateCommand(DocumentContext& context, std::size_t currentSlot,
                             const std::string& command);

// An item's command from a chosen file ("cd " in front makes it a folder link), with the
// automatic title (AutoChangeTitle, RemoveExtension), in mode 3 the icon file, start path and
// tooltip, and the node's image.
ItemChangePlan PlanCommandFromFile(DocumentContext& context, MenuNode& item,
                                   const std::string& text);

// The same for a chosen folder: the command "cd " + folder.
ItemChangePlan PlanCommandFromFolder(DocumentContext& context, MenuNode& item,
                                     const std::string& folder);

}  // namespace vexlo
