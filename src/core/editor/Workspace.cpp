/*
 * Owns the session, document and per-mode objects and builds a DocumentContext holding references
 * to them for the editing functions. setUpMode creates the classifier that makeContext
 * dereferences, so it must run before anything that calls context(); setProgress only rebuilds a
 * context that already exists. The workspace registers itself as an observer of its document, and
 * saved() lists the recent file and, in Start menu mode, starts the post-save export, which waits
 * while save() is running. Link checks run through a LinkChecker made from a platform factory:
 * requests gathered while reading are sent after each open or read, and answers of the current
 * generation update item images.
 */
#include "core/editor/Workspace.h"

#include "core/Version.h"
#include "core/i18n/StringIds.h"
#include "core/ini/AbsentMarker.h"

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
    // The search options are saved before the mode is set up and loaded again after it.
    search_.saveOptions(session_);
    // Hundreds of settings are read: each file is looked at on disk once.
    IniSnapshot snapshot(session_.store());
    mode_ = SetUpMode(session_, mode, switchingAvailable);
    search_.load(session_);
    // The icon state and the classifier are rebuilt for the new mode; the classifier defers looks
    // only when a link-check factory is set.
    icons_ = FileIconState{};
    classifier_ = std::make_unique<ItemClassifier>(session_, mode_, icons_, iconProvider_);
    classifier_->ReadExecutableTypeNames();
    if (linkCheckPlatform_) {
        classifier_->setDeferredLooks(&looks_);
    }
    document_.resetCounters();
    recentFiles_.Setup(
        static_cast<std::size_t>(session_.settings().integer(Setting::NumberOfRecentFiles)));
    recentFiles_.ReadList(session_);
    commands_.loaded = false;  // modes 1 and 2 list the extended commands, mode 3 does not
    // Until the first export, the block treated as old is the one the settings name.
    exported_ = {session_.settings().text(Setting::UserCommandPrefix),
                 session_.settings().text(Setting::UserCommandCategory)};
    // Rebuilt last, because the context refers to the classifier just created.
    makeContext();
}

SaveResult Workspace::save(bool exportAfterSave, std::optional<bool> restart) {
    // The export waits until the save is over, so that the window shows the menu saved
    // while the reminder asks; Total Commander starts again after it.
    saving_ = true;
    // Cleared so that a request left from an earlier save does not fire here.
    exportPending_ = false;
    // The callback runs once the save is over; a saved() during the save only set exportPending_,
    // and the export runs here if the caller allows it.
    const SaveResult result = FileSave(context(), restart, [&] {
        saving_ = false;
        if (exportPending_ && exportAfterSave) {
            exportPending_ = false;
            ExportAfterSave(context(), commands_, exported_);
        }
    });
    // Reset again in case FileSave returned without running the callback; a pending export is then
    // not run.
    saving_ = false;
    return result;
}

bool Workspace::openInTc(const OpenInTcItem& item) {
    return OpenInTc(session_, mode_, *classifier_, item, openParameters_);
}

// Outside a save() call the export runs at once; during one it is only marked pending.
void Workspace::saved() {
    addRecentFile();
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
    looks_.forgetAnswers();
    std::optional<ReadResult> opened = FileOpen(context());
    if (opened) {
        commands_.loaded = false;  // another settings file: other extended commands
        // Failed or restricted reads are not listed as recent.
        if (!opened->failed && !opened->restricted) {
            addRecentFile();
        }
    }
    // Requests gathered while reading are sent after every open, whatever its result.
    sendLinkChecks();
    return opened;
}

std::optional<ReadResult> Workspace::openRecentFile(std::size_t position) {
    // A position that lists nothing gives an empty text and ends here; the save prompt runs before
    // the file is checked.
    const std::string listed = recentFiles_.ListItems(position);
    if (listed.empty() || SavePrompt(context()) == SavePromptAnswer::Cancel) {
        return std::nullopt;
    }
    const std::string file = session_.paths().ExpandPath(listed);
    if (!session_.FileExists(file)) {
        session_.platform().prompts().showMessage(kProgramName,
                                                  session_.getString(str::kCannotFindFile) + " " +
                                                      file + "\n\n" +
                                                      session_.getString(str::kVerifyPathAndName),
                                                  PromptIcon::Warning);
        // A save the prompt made may have moved the entries: the file is found by its name.
        recentFiles_.RemoveFile(recentFiles_.PositionOf(listed));
        recentFiles_.SaveList(session_);
        return std::nullopt;
    }
    // The listed file becomes the current one, and a successful read lists it as recent again.
    session_.currentFile = file;
    commands_.loaded = false;
    return read();
}

bool Workspace::clearRecentFiles() {
    // The default answer is No, so the list is cleared only on an explicit Yes.
    const PromptAnswer answer = session_.platform().prompts().ask(
        kProgramName, session_.getString(str::kAreYouSure), PromptButtons::YesNo,
        PromptIcon::Question, PromptAnswer::No);
    if (answer != PromptAnswer::Yes) {
        return false;
    }
    recentFiles_.Clear();
    recentFiles_.SaveList(session_);
    return true;
}

ReadResult Workspace::read() {
    // Answers learned for the previous document are forgotten before the new one is read.
    looks_.forgetAnswers();
    const ReadResult result = ReadDocument(context());
    if (!result.failed && !result.restricted) {
        addRecentFile();
    }
    sendLinkChecks();
    return result;
}

void Workspace::addRecentFile() {
    // A file that is not there (a first start without Total Commander) is not worth listing.
    if (!recordRecent_ || session_.currentFile.empty() ||
        !session_.FileExists(session_.currentFile)) {
        return;
    }
    recentFiles_.AddFile(session_.currentFile);
    recentFiles_.SaveList(session_);
}

// Drops any checker made by the previous factory; the next sendLinkChecks builds one from the new
// factory. Without a factory the classifier stops deferring looks.
void Workspace::setLinkCheckPlatform(PlatformFactory factory) {
    linkCheckPlatform_ = std::move(factory);
    checker_.reset();
    if (classifier_) {
        classifier_->setDeferredLooks(linkCheckPlatform_ ? &looks_ : nullptr);
    }
}

void Workspace::sendLinkChecks() {
    std::vector<std::string> paths = looks_.takeRequests();
    // Without a factory the requests are taken and dropped.
    if (paths.empty() || !linkCheckPlatform_) {
        return;
    }
    if (!checker_) {
        checker_ = std::make_unique<LinkChecker>(linkCheckPlatform_);
    }
    // Tagged with the current generation so that applyLinkChecks can ignore answers meant for an
    // older document.
    checker_->check(paths, looks_.generation());
}

bool Workspace::linkChecksPending() const {
    return looks_.anyWaiting() || (checker_ && checker_->busy());
}

// Returns whether checks are still pending, so callers can poll it in a loop.
bool Workspace::applyLinkChecks() {
    if (!checker_) {
        looks_.takeWaiting();  // nothing can answer them
        return false;
    }
    bool learned = false;
    for (const LinkChecker::Answer& answer : checker_->takeAnswers()) {
        // Answers from an older generation are discarded.
        if (answer.generation == looks_.generation()) {
            looks_.learn(answer.path, answer.status);
            learned = true;
        }
    }
    if (learned || !checker_->busy()) {
        // The waiting items find their pictures, or wait on: for a look on its way, or for
        // the next name their command may mean.
        for (DeferredLooks::WaitingItem& item : looks_.takeWaiting()) {
            MenuNode* node = document_.findNode(item.nodeKey);
            if (node == nullptr || !document_.hasRecord(*node) ||
                CommandForClassification(PresentOrEmpty(document_.recordOf(*node).Cmd)) !=
                    item.command) {
                continue;  // gone or changed: what was looked at no longer matters
            }
            bool guessed = false;
            // A guessed image still depends on an unknown look, so the item goes back to waiting.
            std::string image = classifier_->ClassifyWithDeferredLooks(item.command, guessed);
            if (guessed) {
                looks_.addWaiting(std::move(item));
            } else if (image != node->image) {
                node->image = std::move(image);
                document_.nodeChanged(*node);
            }
        }
        // Requests raised by this round of classification are sent on.
        sendLinkChecks();
    }
    return linkChecksPending();
}

void Workspace::waitForLinkChecks() {
    // applyLinkChecks returns false when there is no checker, so waitForAnswers is reached only
    // with one.
    while (applyLinkChecks()) {
        checker_->waitForAnswers(std::chrono::milliseconds(200));
    }
}

SaveResult Workspace::exportMenu() {
    const SaveResult exported = Export(context());
    // The extended command list is marked for reloading after an export, as after an open or a
    // mode change.
    commands_.loaded = false;
    return exported;
}

// The context holds references to the classifier and progress, so it must be rebuilt whenever
// either is replaced.
void Workspace::makeContext() {
    context_ = std::make_unique<DocumentContext>(
        DocumentContext{session_, document_, mode_, *classifier_, *progress_, files_});
}

}  // namespace vexlo
