#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/config/IniEncoding.h"

namespace vexlo {

// What a file held of one command, in the file's encoding: the lines a save carries over,
// and every spelling the command's header and values have had, so that a name or value that
// comes back (by Undo, say) is written as it was.
struct SavedCommandSection {
    std::string name;  // the section's name when last read or written
    std::vector<std::pair<std::string, std::string>> kept;  // other lines, each with its end
    std::map<std::string, std::string> headers;             // header lines by section name
    // The raw values of cmd, param, path, iconic, menu and button, in that order.
    std::array<std::vector<std::string>, 6> values;
};

// The sections of one file of commands by the key of the node they were read into or last
// written from. A command whose section is gone from the file (deleted and saved, then
// brought back by Undo) or renamed keeps what its section held.
struct CommandSectionMemory {
    IniEncoding encoding = IniEncoding::Ansi;
    std::map<std::string, SavedCommandSection> byNodeKey;
};

}  // namespace vexlo
