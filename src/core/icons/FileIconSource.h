#pragma once

#include <optional>
#include <string>

#include "platform/Environment.h"
#include "platform/Registry.h"

namespace vexlo {

// Where an icon is taken from: icon `number` (Windows numbering) of `file`, a path in Total
// Commander's notation.
struct IconLocation {
    std::string file;
    long number = 0;
};

// Where a menu entry's target shows its icon from: a program, library or icon file shows its
// own; a document its type's DefaultIcon ("%1" is the file itself), else the icon of the
// program in its type's open command. Nothing for shortcuts (they are not read) and for files
// whose type the registry does not describe.
std::optional<IconLocation> FileIconLocation(const std::string& path, Registry& registry,
                                             Environment& environment);

}  // namespace vexlo
