#pragma once

#include <string>

#include "core/files/CommandSectionMemory.h"
#include "core/files/DocumentContext.h"
#include "core/ini/IniEncoding.h"
#include "core/ini/IniFile.h"

namespace vexlo {

// A command's value as the file holds it: one that starts or ends with a blank, or is enclosed
// in double quotes, gets a pair of double quotes more, which reading removes again.
std::string QuoteCommandValue(const std::string& value);

// Makes `file`, a file of extended commands as it is now, hold the children of a file node: one
// section each, in tree order; the lines before the first section stay. A command whose
// section says what the command says keeps the section's bytes, wherever it moved; so does a
// command that says again what one of its sections said before (a delete, a rename or an edit
// taken back). Any other command is written in the format: its header, its non-empty values
// of cmd, param, path, iconic, menu and button in this order, the other lines of its section,
// and an empty line (two after the file's last section). `memory` (may be null) holds what
// the commands' sections held when last read or written, in the file's encoding. Returns
// false, with the reason, when a name or value cannot be written; `file` is then as it was.
bool RewriteCommandFile(DocumentContext& context, const MenuNode& fileNode,
                        const IniTextCodec& codec, const CommandSectionMemory* memory,
                        IniFile& file, std::string* error);

}  // namespace vexlo
