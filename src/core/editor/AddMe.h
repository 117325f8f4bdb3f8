#pragma once

#include <string>

#include "core/editor/StructureEditing.h"
#include "core/files/DocumentContext.h"

namespace vexlo {

// Where Add Me puts its entry.
struct AddMePlace {
    MenuNode* menu = nullptr;     // the entry becomes its last child; null: nowhere
    bool separatorFirst = false;  // a separator goes before it (the root's last entry is none)
};

// Modes 1 and 2: the root, after a separator; mode 3: the selected file node, or the one that
// holds the selected command.
AddMePlace FindAddMePlace(DocumentContext& context, MenuNode& selected);

// The command that starts this program in `mode`: the program file (Total Commander's
// notation; quoted when it holds a blank) and the mode's switch.
std::string OwnCommand(const std::string& programFile, ProgramMode mode);

// Turns a new command into the entry that starts this program in the current mode.
ItemChangePlan PlanAddMeEntry(DocumentContext& context, MenuNode& item,
                              const std::string& programFile);

}  // namespace vexlo
