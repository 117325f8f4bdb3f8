#pragma once

#include <string>

#include "core/files/DocumentContext.h"

namespace vexlo {

// Reads the edited section ("user" or "DirMenu") of a Total Commander settings file into a
// fresh document, through the section redirection. Shows the restriction and empty-menu
// messages. The changed flag is cleared.
ReadResult ReadMenuSection(DocumentContext& context, const std::string& file, int progressCaption);

// True when the file forbids the current mode's menu (RestrictInterface), after showing the
// message.
bool CheckRestriction(DocumentContext& context, const std::string& file);

// Writes the document into the edited section of a file in one atomic write. The section
// keeps its place and every line that is not an entry key. With `askWhenChanged`, a section
// that another program changed since the document was read or saved is overwritten only when
// the user agrees. A failure is reported with the file and the reason.
SaveResult WriteMenuSection(DocumentContext& context, const std::string& file, int progressCaption,
                            bool askWhenChanged);

// Remembers what the edited section of a file holds now, as the state a save of the document
// into that file compares with.
void RememberMenuSection(DocumentContext& context, const std::string& file);

// Whether the file (where the section is redirected to, if it is) holds the edited menu.
bool HoldsMenuSection(DocumentContext& context, const std::string& file);

// Whether a key is an entry key of a menu section (menuN, cmdN, paramN, pathN, keyN, iconicN).
bool IsMenuEntryKey(std::string_view key);

}  // namespace vexlo
