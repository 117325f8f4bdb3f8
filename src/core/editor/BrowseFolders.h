#pragma once

#include <string>

#include "core/files/DocumentContext.h"

namespace vexlo {

// Where the browse dialogs of the property pane start. Paths are in Total Commander's
// notation; an empty result starts the dialog without a folder.

// The folder part of a command: the text after "cd " for a folder link, else the whole text.
std::string LastFolderOf(const std::string& command);

// The open-file dialog that chooses a file as an item's command: the folder of the file the
// command names (found on disk or in the search folders), the system folder for an internal
// command, the folder of a folder link, or the folder of the command.
std::string CommandFileStartFolder(DocumentContext& context, const MenuNode& item);

// The folder browser that chooses a folder as the command: the folder link's folder, or the
// folder of the command, when it exists.
std::string CommandFolderStartFolder(DocumentContext& context, const MenuNode& item);

// The folder browser of the start path: the start path, or the folder of the command.
std::string StartPathStartFolder(DocumentContext& context, const MenuNode& item);

// What Properties shows: the file or folder an item's command names.
struct PropertiesTarget {
    std::string path;  // empty: not found
    bool folder = false;
};
PropertiesTarget FindPropertiesTarget(DocumentContext& context, const MenuNode& item);

}  // namespace vexlo
