// The main window's cut, copy and paste: in the tree they work on entries, in a text field on
// its text. Cut and paste are each one undoable step.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUuid>

#include "core/Version.h"
#include "core/editor/EntryClipboard.h"
#include "core/i18n/StringIds.h"
#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"
#include "gui/editor/EntryClipData.h"
#include "gui/editor/commands/CutEntry.h"
#include "gui/editor/commands/PasteEntries.h"

namespace vexlo::gui {

namespace {

enum class TextCommand { Cut, Copy, Paste };

// Runs the command on the text field that has the focus; false when none has it.
bool OnFocusedText(TextCommand command) {
    // The casts are tried in the order QLineEdit, QTextEdit, QPlainTextEdit; any other focus, such
    // as the tree or no widget at all, returns false so the caller works on entries instead.
    QWidget* focus = QApplication::focusWidget();
    // A generic lambda, because the three field types have no shared base with cut, copy and
    // paste.
    const auto run = [command](auto* field) {
        switch (command) {
            case TextCommand::Cut:
                field->cut();
                break;
            case TextCommand::Copy:
                field->copy();
                break;
            case TextCommand::Paste:
                field->paste();
                break;
        }
        return true;
    };
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        return run(line);
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        return run(text);
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        return run(plain);
    }
    return false;
}

}  // namespace

// Each of the three actions tries the focused text field first and falls back to the entry command
// only when no text field has the focus.
void frmMain::connectClipboardCommands() {
    connect(actions_->action("mnuEditCut"), &QAction::triggered, this, [this] {
        if (!OnFocusedText(TextCommand::Cut)) {
            cutEntry();
        }
    });
    connect(actions_->action("mnuEditCopy"), &QAction::triggered, this, [this] {
        if (!OnFocusedText(TextCommand::Copy)) {
            copyEntry();
        }
    });
    connect(actions_->action("mnuEditPaste"), &QAction::triggered, this, [this] {
        if (!OnFocusedText(TextCommand::Paste)) {
            pasteEntries();
        }
    });
}

// An empty copy only beeps and leaves the clipboard as it was; the clipboard data carries the
// document and mode beside the entries' text.
void frmMain::copyEntry() {
    const std::vector<ClipEntry> entries = CopyEntries(context(), selectedNode());
    if (entries.empty()) {
        beep();
        return;
    }
    QApplication::clipboard()->setMimeData(
        EntriesClipData(document_, mode_.mode, EntriesText(mode_.mode, entries)));
}

// A cut the plan refuses (null node) only beeps; the text and key are taken before the push,
// because QUndoStack::push runs the command's redo, which takes the node out of the tree.
void frmMain::cutEntry() {
    MenuNode& node = selectedNode();
    CutPlan plan = PlanCut(context(), node);
    if (plan.node == nullptr) {
        beep();
        return;
    }
    const std::string text = EntriesText(mode_.mode, CopyEntries(context(), node));
    const std::string key = node.key;
    auto* command = new CutEntry(stepName(str::kCut), context(), std::move(plan), *treeFocus_);
    // The weak pointer expires when the cut's command is destroyed, so a paste can tell whether
    // the cut node is still held.
    lastCut_ = command->cut();
    // Every cut gets a new token, so only the latest cut's clipboard data can match lastCutToken_.
    lastCutToken_ = QUuid::createUuid().toString();
    QApplication::clipboard()->setMimeData(
        EntriesClipData(document_, mode_.mode, text, lastCutToken_, key));
    // The command is pushed last, after the clipboard holds the cut's text, token and key.
    undoStack_.push(command);
}

void frmMain::pasteEntries() {
    const QMimeData* held = QApplication::clipboard()->mimeData();
    MenuNode& selected = selectedNode();
    std::optional<std::vector<ClipEntry>> entries;
    PastePlan plan;
    bool planned = false;
    // Three sources in turn: the program's own entry format, then plain text, else a message and
    // no step.
    if (const std::optional<EntriesClip> clip = ReadEntriesClip(held, document_)) {
        // The node of this window's last cut goes back while it is out of the tree; a cut
        // undone, or another document's or program's, pastes a copy.
        const std::shared_ptr<CutNode> cut = lastCut_.lock();
        // The cut node is moved back only when every condition holds: same document, a non-empty
        // token equal to this window's last one, a cut that is still alive and holds its node, and
        // the same key.
        if (clip->sameDocument && !clip->cutToken.isEmpty() && clip->cutToken == lastCutToken_ &&
            cut != nullptr && cut->node != nullptr && cut->key == clip->cutKey) {
            plan = PlanPasteCut(context(), selected, cut);
            planned = true;
        } else if (auto read = ParseEntriesText(session_, clip->mode, clip->text)) {
            entries = ConvertEntries(clip->mode, mode_.mode, std::move(*read));
        }
    } else if (held != nullptr && held->hasText()) {
        entries = ParseEntriesText(session_, mode_.mode, held->text().toStdString());
    }
    if (!planned) {
        if (!entries) {
            platform_.prompts().showMessage(kProgramName, text(str::kNoEntriesToPaste),
                                            PromptIcon::Information);
            return;
        }
        plan = PlanPaste(context(), selected, std::move(*entries));
    }
    // A beep may come with a plan that still goes ahead; only a refused plan ends without an undo
    // step.
    if (plan.beep) {
        beep();
    }
    if (plan.refused()) {
        return;
    }
    undoStack_.push(
        new PasteEntries(stepName(str::kPaste), context(), std::move(plan), selected, *treeFocus_));
}

}  // namespace vexlo::gui
