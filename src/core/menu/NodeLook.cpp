/*
 * Computes how a menu tree node is drawn. RestingNodeLook picks colours and image from the node
 * alone. NodeLookFor starts from that look and overrides it for the selected node and for the
 * current menu, which CurrentMenuOf derives from the selection.
 */
#include "core/menu/NodeLook.h"

#include "core/text/CaseFold.h"

namespace vexlo {

const MenuNode* CurrentMenuOf(const MenuNode* selected) {
    if (selected == nullptr) {
        return nullptr;
    }
    // A separator or item yields its parent, so selecting an item highlights the submenu that
    // holds it.
    return selected->isSubmenu() || selected->isRoot() ? selected : selected->parent;
}

NodeLook RestingNodeLook(const MenuNode& node, const Settings& settings) {
    NodeLook look;
    look.background = settings.integer(Setting::BackgroundColor);
    if (node.isSeparator()) {
        look.foreground = settings.integer(Setting::SeparatorLineForecolor);
    } else if (EqualsIgnoreCase(node.image, kImageBroken)) {
        look.foreground = settings.integer(Setting::BrokenLinkForeColor);
    } else {
        look.foreground = settings.integer(Setting::ForegroundColor);
    }
    if (node.isRoot()) {
        look.image = kImageRoot;
    } else if (node.isSubmenu()) {
        look.image = kImageSubmenu;
    } else {
        look.image = node.image;
    }
    return look;
}

NodeLook NodeLookFor(const MenuNode& node, const MenuNode* selected, const Settings& settings) {
    NodeLook look = RestingNodeLook(node, settings);
    const MenuNode* current = CurrentMenuOf(selected);
    if (&node == current) {
        look.bold = true;
        if (node.isSubmenu()) {
            look.image = kImageCurrentMenu;
        }
    }
    // With no selection both comparisons fail, so every node keeps its resting look.
    if (&node == current || &node == selected) {
        look.foreground = settings.integer(Setting::CurrentMenuForecolor);
        look.background = settings.integer(Setting::CurrentMenuBackcolor);
    }
    return look;
}

}  // namespace vexlo
