#pragma once

#include <string>
#include <vector>

#include "core/editor/StructureEditing.h"

namespace vexlo {

// A node of the tree dropped on another: into an empty submenu as its last entry, otherwise
// before the target (after it when the target was the next entry). Nothing moves onto the
// root, the node itself or its subtree.
MovePlan PlanNodeDrop(DocumentContext& context, MenuNode& target, MenuNode& source);

// A file or folder dropped from the desktop, in Total Commander's notation.
struct DroppedFile {
    std::string path;
    bool folder = false;
};

// New commands for dropped files: each an added item and its command.
struct FileDropPlan {
    struct Step {
        AddPlan add;
        ItemChangePlan command;
    };
    std::vector<Step> steps;

    bool empty() const { return steps.empty(); }
    // The last entry added: the one to select.
    MenuNode* last() const { return steps.empty() ? nullptr : steps.back().add.node; }
    void apply(DocumentContext& context);
    void revert(DocumentContext& context);
};

// Dropped files become commands in their order: the first as the last entry of a submenu
// target or right after an item or separator, each later one after the one before; on the
// root at the end of the top level (mode 3: among the commands of usercmd.ini). A folder
// gives "cd " and the folder, a file with `control` "cd " and the file. A command that another
// entry holds is added only when the user agrees; when the item limit refuses one (with its
// message), the remaining files are left out.
FileDropPlan PlanFileDrop(DocumentContext& context, MenuNode& target,
                          const std::vector<DroppedFile>& files, bool control);

}  // namespace vexlo
