#pragma once

#include <QIcon>
#include <string>

namespace vexlo::gui {

// The program's built-in pictures, drawn from its own SVG files in the resources. Each picture
// is rendered once, at 16, 20, 24, 32, 48 and 64 pixels, through QSvgRenderer (no image plugin
// needed), and kept until the application ends. An unknown key gives an empty QIcon. GUI thread
// only, while a QGuiApplication exists.

// Tree node pictures: "i1" root, "i2" closed submenu, "i3" open (current) submenu, "i4"
// separator, "i5" internal command, "i6" program, document or address, "i7" folder, "i8" broken
// link.
QIcon NodePicture(const std::string& key);

// Toolbar pictures: "a" open, "b" save, "c" add menu, "d" add submenu, "e" add separator, "f" add
// command, "g" delete, "h" rename, "i" options, "sr" save and restart, "mode1" Start menu,
// "mode2" Directory menu, "mode3" extended commands, "help", "about"; the property pane's
// "browse-file", "browse-folder", "browse-command", "browse-icon", "placeholders".
QIcon ToolbarPicture(const std::string& key);

// Command list pictures: "checked" a command the document uses, "unchecked" one it does not,
// "comment" a category header.
QIcon CommandListPicture(const std::string& key);

}  // namespace vexlo::gui
