#pragma once

#include <map>
#include <string>

#include "core/files/CommandSectionMemory.h"

namespace vexlo {

// What the files of a document held when it was read or last saved. It belongs to the files,
// not to the menu: Import and its undo exchange the menus and leave it.
struct FileMemory {
    // Mode 3: the companion file the document was read from, where it is saved too.
    std::string companionFile;
    // The files' texts under keys the readers and writers choose; a save compares with them
    // to notice changes made by another program.
    std::map<std::string, std::string> baselines;
    // Mode 3: the command sections of each file (by host path) as last read or written.
    std::map<std::string, CommandSectionMemory> commandSections;
    // Mode 1: whether a hotkey line of the settings file calls a Start-menu entry, and the
    // form of the last one read (1 prefix, 2 decimal code, 3 hexadecimal code).
    bool hotkeysCallUserMenu = false;
    int userMenuCallStyle = 1;
};

}  // namespace vexlo
