#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/commands/CommandList.h"
#include "core/config/ProgramMode.h"
#include "core/config/Session.h"
#include "core/config/cRecentFiles.h"
#include "core/editor/MenuSearch.h"
#include "core/editor/TotalcmdIncExport.h"
#include "core/files/DocumentCommands.h"
#include "core/files/DocumentContext.h"
#include "core/files/RunningTc.h"
#include "core/menu/DeferredLooks.h"
#include "core/menu/ItemClassifier.h"
#include "core/menu/LinkChecker.h"
#include "core/menu/MenuDocument.h"
#include "core/menu/Progress.h"

namespace vexlo {

// What a running editor holds: the session and the document for the whole run, and for the
// mode in use its state, its file icons and its item classifier. The window, the command-line
// tool, the benchmarks and the fuzz targets each make one instead of wiring the parts.
class Workspace : private MenuDocumentObserver {
public:
    // `settingsFile` names another settings file of the program (empty: the usual one).
    explicit Workspace(Platform& platform, const std::string& settingsFile = {});
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    ~Workspace() override;

    Session& session() { return session_; }
    MenuDocument& document() { return document_; }
    // Total Commander's commands and the user's extended commands, read when first needed and
    // again after a mode set-up, an Open or an export.
    CommandList& commands() { return commands_; }
    // What the document's files held when last read or saved.
    const FileMemory& files() const { return files_; }
    const ModeState& mode() const { return mode_; }
    // The search of the current mode, set up with it.
    MenuSearch& search() { return search_; }
    // The parts the document operations work on; valid once a mode is set up.
    DocumentContext& context() { return *context_; }
    // The recent files of the current mode, read at each mode set-up.
    cRecentFiles& recentFiles() { return recentFiles_; }
    // From now on a successful read or save puts the current file at the top of the recent
    // files and stores them (the window does; the command-line tool leaves them alone).
    void recordRecentFiles() { recordRecent_ = true; }

    // Where long reads and writes report their progress; it must outlive its use. Without
    // one, nothing is reported.
    void setProgress(Progress& progress);
    // Where the classifier adds files' own icons (the window's pictures); none shows the
    // kinds' pictures. Taken at the next mode set-up; it must outlive the workspace's use.
    void setFileIconProvider(FileIconProvider* icons) { iconProvider_ = icons; }
    // Sets up a mode: its state, new file icons, a new classifier and its search history; the
    // document's counters start again. The find window's options of the mode left are kept.
    void setUpMode(ProgramMode mode, bool switchingAvailable);

    // Looks at network and removable drives (made only when their options are on) go to a
    // background checker with platform objects of its own from `factory`, so that they never
    // hold up a read. Without one they are made at once.
    void setLinkCheckPlatform(PlatformFactory factory);
    // Takes the checker's answers: the items that waited for them are classified again and
    // their pictures change as a display-only change (no undo step, no changed flag); an item
    // whose command changed meanwhile is left alone. True while looks are outstanding.
    bool applyLinkChecks();
    bool linkChecksPending() const;
    // Applies answers until none is outstanding (the command-line tool).
    void waitForLinkChecks();

    // The document operations, each with its result.
    // A read of the current file: link checks sent, and when it succeeded the recent files.
    ReadResult read();
    // A save of the Start menu is followed by the export to totalcmd.inc that the settings
    // ask for, unless `exportAfterSave` is false (a save that an export asked for).
    // `restart` closes a running Total Commander before and starts it again after (default:
    // the AlwaysRestartTC setting).
    SaveResult save(bool exportAfterSave = true, std::optional<bool> restart = std::nullopt);
    // Open in TC for the selected item's fields.
    bool openInTc(const OpenInTcItem& item);
    std::optional<ReadResult> open();
    // Opens the recent file at a position (1 to Max) after the save prompt, as Open would. A
    // file that is gone is reported and leaves the list. Nothing when nothing was read.
    std::optional<ReadResult> openRecentFile(std::size_t position);
    // Empties the recent files once the user agrees (No is the default answer); false when
    // the user said No.
    bool clearRecentFiles();
    bool importInto(MenuDocument& imported) { return Import(context(), imported); }
    SaveResult exportMenu();
    // Mode 1: the export to totalcmd.inc; `confirm` is the dialog (none: silent).
    IncExportReport exportToTotalcmdInc(const ConfirmIncExport& confirm, bool dryRun = false,
                                        const std::string& incFile = {});
    const ExportedBlock& exportedBlock() const { return exported_; }

private:
    void makeContext();
    void addRecentFile();
    // Sends the looks the classifier asked for to the checker.
    void sendLinkChecks();
    // Every save of the Start menu (File Save, the save prompt) may be followed by an export.
    void saved() override;

    Session session_;
    MenuDocument document_;
    FileMemory files_;
    CommandList commands_;
    ModeState mode_;
    ExportedBlock exported_;
    MenuSearch search_;
    bool saving_ = false;
    bool exportPending_ = false;
    cRecentFiles recentFiles_;
    bool recordRecent_ = false;
    std::optional<std::string> openParameters_;  // prepared at the first Open in TC
    FileIconState icons_;
    std::unique_ptr<ItemClassifier> classifier_;
    PlatformFactory linkCheckPlatform_;
    DeferredLooks looks_;
    std::unique_ptr<LinkChecker> checker_;
    FileIconProvider* iconProvider_ = nullptr;
    NoProgress noProgress_;
    Progress* progress_ = &noProgress_;
    std::unique_ptr<DocumentContext> context_;
};

}  // namespace vexlo
