#pragma once

#include <string>

#include "core/config/Settings.h"
#include "core/menu/MenuNode.h"

namespace vexlo {

// How a node is drawn: colours as the platform's colour values (see Settings), bold face and
// the image key.
struct NodeLook {
    long foreground = 0;
    long background = 0;
    bool bold = false;
    std::string image;

    bool operator==(const NodeLook&) const = default;
};

// The look of a node that is neither selected nor the current menu: separators in the
// separator colour, broken items ("i8") in the broken-link colour, everything else in the
// foreground colour, all on the background colour; a submenu shows "i2", the root "i1".
NodeLook RestingNodeLook(const MenuNode& node, const Settings& settings);

// The look of a node given the selection: the selected node and the current menu (the
// selected submenu or root itself, else the parent of the selected node) take the
// current-menu colours; the current menu is bold, and a current submenu shows "i3".
NodeLook NodeLookFor(const MenuNode& node, const MenuNode* selected, const Settings& settings);

// The current menu for a selection: the selected submenu or root itself, else its parent.
const MenuNode* CurrentMenuOf(const MenuNode* selected);

}  // namespace vexlo
