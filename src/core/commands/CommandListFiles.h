#pragma once

#include <string>

#include "core/commands/CommandList.h"
#include "core/config/Session.h"

namespace vexlo {

// The files the command list is read from, in Total Commander's notation (empty: none).
struct CommandListFiles {
    std::string commandFile;      // totalcmd.inc
    std::string usercmdFile;      // usercmd.ini beside the settings file
    std::string companionFile;    // the main menu's companion ".ini"
    std::string translationFile;  // the companion's ".inc": translated descriptions
};

// Where the files are for the current settings file. With `askForCommandFile` the user is
// asked to find totalcmd.inc when it is in neither of its places.
CommandListFiles LocateCommandListFiles(Session& session, bool askForCommandFile);

// Loads the list from `files`: the commands, with `withExtended` the extended commands of
// usercmd.ini and of the companion file, the categories and the translation. Files that are
// missing or cannot be read add nothing; the list is marked loaded.
void LoadCommandList(Session& session, const CommandListFiles& files, bool withExtended,
                     CommandList& list);

}  // namespace vexlo
