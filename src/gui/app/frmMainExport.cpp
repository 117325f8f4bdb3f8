// The main window's export of the Start menu to totalcmd.inc.
#include <QStatusBar>

#include "core/Version.h"
#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"
#include "gui/app/frmMain.h"
#include "gui/commands/frmExport.h"

namespace vexlo::gui {

void frmMain::exportToTotalcmdInc() {
    takeShownShortcutKey();
    // The block numbers the entries as the saved menu does: unsaved changes are saved first.
    if (document_.changed()) {
        const PromptAnswer answer = session_.platform().prompts().ask(
            kProgramName, text(3051) + "\n\n" + text(3052), PromptButtons::YesNo,
            PromptIcon::Question, PromptAnswer::No);
        if (answer != PromptAnswer::Yes) {
            return;
        }
        SaveResult saved = SaveResult::Failed;
        guarded([&] { saved = workspace_.save(false); });
        updateTitle();
        if (saved != SaveResult::Saved) {
            return;
        }
    }
    const ConfirmIncExport confirm = [this](IncExportOptions& options) {
        // The dialog comes in front of an always-on-top window while it is shown.
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
        frmExport dialog(session_, document_, workspace_.files().hotkeysCallUserMenu, options,
                         this);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        applyAlwaysOnTop();
        return accepted;
    };
    IncExportReport report;
    guarded([&] { report = workspace_.exportToTotalcmdInc(confirm); });
    updateTitle();
    if (report.outcome == IncExportOutcome::Exported) {
        // Entry lines only: the first line written is the category.
        const std::size_t entries = report.written.empty() ? 0 : report.written.size() - 1;
        statusBar()->showMessage(
            QString::fromStdString(
                FillText(text(str::kExportedInto), {std::to_string(entries), report.file})),
            10000);
    }
}

}  // namespace vexlo::gui
