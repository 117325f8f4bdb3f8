#pragma once

#include <string>

#include "core/config/ProgramMode.h"
#include "core/config/Session.h"
#include "core/files/FileMemory.h"
#include "core/menu/ItemClassifier.h"
#include "core/menu/MenuDocument.h"
#include "core/menu/Progress.h"

namespace vexlo {

// What reading and writing a document work with.
struct DocumentContext {
    Session& session;
    MenuDocument& document;
    const ModeState& mode;
    ItemClassifier& classifier;
    Progress& progress;
    FileMemory& files;
};

// The outcome of reading a document.
struct ReadResult {
    // The node to select; the GUI runs its node-click handling for it.
    MenuNode* selected = nullptr;
    // The file forbids this menu (nothing was read).
    bool restricted = false;
    // The file holds no entry (the message was shown).
    bool empty = false;
    // The file exists but could not be read (the message was shown); the document is empty.
    bool failed = false;
};

enum class SaveResult {
    Saved,
    Unchanged,  // nothing to save
    Cancelled,  // the user kept the file as it is
    Failed,     // reported to the user; the document stays changed
};

}  // namespace vexlo
