#include "core/editor/Workspace.h"

namespace vexlo {

Workspace::Workspace(Platform& platform, const std::string& settingsFile)
    : session_(platform, settingsFile) {
    document_.addObserver(this);
}

Workspace::~Workspace() {
    document_.removeObserver(this);
}

void Workspace::setProgress(Progress& progress) {
    progress_ = &progress;
    if (context_) {
        makeContext();
    }
}

void Workspace::setUpMode(ProgramMode mode, bool switchingAvailable) {
    search_.saveOptions(session_);
    mode_ = SetUpMode(session_, mode, switchingAvailable);
    search_.load(session_);
    icons_ = FileIconState{};
    classifier_ = std::make_unique<ItemClassifier>(session_, mode_, icons_, iconProvider_);
    classifier_->ReadExecutableTypeNames();
    document_.resetCounters();
    commands_.loaded = false;  // modes 1 and 2 list the extended commands, mode 3 does not
    exported_ = {session_.settings().text(Setting::UserCommandPrefix),
                 session_.settings().text(Setting::UserCommandCategory)};
    makeContext();
}

SaveResult Workspace::save(bool exportAfterSave, std::optional<bool> restart) {
    // The export waits until the save is over, so that the window shows the menu saved
    // while the reminder asks; Total Commander starts again after it.
    saving_ = true;
    exportPending_ = false;
    const SaveResult result = FileSave(context(), restart, [&] {
        saving_ = false;
        if (exportPending_ && exportAfterSave) {
            exportPending_ = false;
            ExportAfterSave(context(), commands_, exported_);
        }
    });
    saving_ = false;
    return result;
}

bool Workspace::openInTc(const OpenInTcItem& item) {
    return OpenInTc(session_, mode_, *classifier_, item, openParameters_);
}

void Workspace::saved() {
    if (!context_ || mode_.mode != ProgramMode::StartMenu) {
        return;
    }
    if (saving_) {
        exportPending_ = true;
    } else {
        ExportAfterSave(context(), commands_, exported_);
    }
}

IncExportReport Workspace::exportToTotalcmdInc(const ConfirmIncExport& confirm, bool dryRun,
                                               const std::string& incFile) {
    return ExportToTotalcmdInc(context(), commands_, exported_, confirm, dryRun, incFile);
}

std::optional<ReadResult> Workspace::open() {
    std::optional<ReadResult> opened = FileOpen(context());
    if (opened) {
        commands_.loaded = false;  // another settings file: other extended commands
    }
    return opened;
}

SaveResult Workspace::exportMenu() {
    const SaveResult exported = Export(context());
    commands_.loaded = false;
    return exported;
}

void Workspace::makeContext() {
    context_ = std::make_unique<DocumentContext>(
        DocumentContext{session_, document_, mode_, *classifier_, *progress_, files_});
}

}  // namespace vexlo
