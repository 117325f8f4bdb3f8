#pragma once

#include <string>

#include "core/files/DocumentContext.h"

namespace vexlo {

// The key of the mode-3 file node of usercmd.ini.
inline constexpr const char* kUsercmdNodeKey = "Usercmd.ini";

// Builds the mode-3 document: usercmd.ini beside the current file and the main menu's
// companion file, each a file node with one item per section.
ReadResult ReadExtendedCommands(DocumentContext& context);

// Adds one item per section of a file below its file node; false, with the reason, when the
// file exists but cannot be read.
bool ReadCommandFile(DocumentContext& context, const std::string& file, MenuNode& fileNode,
                     std::string* error = nullptr);

// Writes a file from its file node's children; false, with the reason, when it fails.
// *changedMeanwhile tells a failure because another program wrote the file during the write,
// after which the file holds what that program wrote.
bool WriteCommandFile(DocumentContext& context, const std::string& file, MenuNode& fileNode,
                      std::string* error, bool* changedMeanwhile = nullptr);

// File Save in mode 3: both files, each asked about when another program changed it.
SaveResult SaveExtendedCommands(DocumentContext& context);

// "em_" in front unless the text starts with it (any case), every blank turned into "_".
std::string MakeExtendedCommandName(const std::string& text);

// The usercmd.ini of the current file's folder.
std::string UsercmdFile(const Session& session);

}  // namespace vexlo
