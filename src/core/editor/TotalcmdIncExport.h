#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/commands/CommandList.h"
#include "core/commands/IncExport.h"
#include "core/files/DocumentContext.h"

namespace vexlo {

// The dialog of an interactive export: shows the preview, lets the user change the options
// (and saves them on OK); false when the user cancelled. A silent export has none.
using ConfirmIncExport = std::function<bool(IncExportOptions& options)>;

enum class IncExportOutcome {
    Exported,
    Cancelled,  // the dialog was cancelled, or no totalcmd.inc was found or chosen
    Failed,     // reported to the user; nothing was changed
};

// The prefix and category of the block the last export wrote (or, before one, those of the
// settings when the mode was set up): lines and headers of that block count as old ones.
struct ExportedBlock {
    std::string prefix;
    std::string category;
};

// What one export did, for the command line's report and the tests.
struct IncExportReport {
    IncExportOutcome outcome = IncExportOutcome::Cancelled;
    std::string file;                  // totalcmd.inc, as a host path
    std::vector<std::string> written;  // the block's lines
    std::vector<std::string> notes;    // what the user should know (clashes, left-alone lines)
    std::vector<std::string> hotkeys;  // "[Section] key=value" written, or "key" removed
};

// Mode 1: exports the Start menu's entries to totalcmd.inc. Finds the file (asking the user
// when needed), lets `confirm` change the options (none: the saved options as they are),
// replaces the old block in the file and, when hotkey lines call entries and the option is on,
// brings those lines up to date. With `dryRun` nothing is written. `incFile` (Total
// Commander's notation) names the file instead of the search. Messages reach the user
// through the platform's prompts.
IncExportReport ExportToTotalcmdInc(DocumentContext& context, CommandList& commands,
                                    ExportedBlock& exported, const ConfirmIncExport& confirm,
                                    bool dryRun = false, const std::string& incFile = {});

// After a save of the Start menu: the silent export when AlwaysExport is on, otherwise the
// reminder question when AlwaysRemindMe is on and the export on Yes.
void ExportAfterSave(DocumentContext& context, CommandList& commands, ExportedBlock& exported);

}  // namespace vexlo
