#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/files/DocumentContext.h"

namespace vexlo {

enum class SavePromptAnswer { Yes, No, Cancel, NotNeeded };

// Reads the document of the current mode from the current file (modes 1 and 2: the menu
// section; mode 3: the extended commands).
ReadResult ReadDocument(DocumentContext& context);

// Asks whether to save a changed document; Yes saves it (a failed or cancelled save turns
// the answer into Cancel, so nothing is lost).
SavePromptAnswer SavePrompt(DocumentContext& context);

// File Save: writes a changed document into the current file (mode 3: both command files).
// With `restart` (default: the AlwaysRestartTC setting) a running Total Commander is closed
// first and started again afterwards, also after a failed write. `afterWrite` runs between
// the write and the restart.
SaveResult FileSave(DocumentContext& context, std::optional<bool> restart = std::nullopt,
                    const std::function<void()>& afterWrite = {});

// File Open: after the save prompt, lets the user choose a file and reads it; what the read
// found (a restricted menu, say), or nothing when nothing was opened.
std::optional<ReadResult> FileOpen(DocumentContext& context);

// Import (modes 1 and 2): reads the menu of a file the user chooses into `imported`, a
// document of its own, which the caller swaps in (an undoable step); the current document and
// file stay. False when nothing was read.
bool Import(DocumentContext& context, MenuDocument& imported);

// Export (modes 1 and 2): writes the document into another file; the document's state stays.
SaveResult Export(DocumentContext& context);

}  // namespace vexlo
