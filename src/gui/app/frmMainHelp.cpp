// The main window's Help Topics: the help file for the language in use, in the desktop's
// browser.
#include <QDesktopServices>
#include <QUrl>

#include "core/Version.h"
#include "core/config/Locations.h"
#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"
#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"

namespace vexlo::gui {

void frmMain::connectHelpCommands() {
    // Kept as a callable so showHelpTopics opens files only through it; this one hands a local
    // file URL to the desktop, returning false when that fails.
    openHelp_ = [](const std::string& file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
    };
    connect(actions_->action("mnuHelpHelpTopics"), &QAction::triggered, this,
            &frmMain::showHelpTopics);
}

// No help file found gives an error and stops. Otherwise the path is converted to host form, and
// if opening fails the host path is inserted into the error text.
void frmMain::showHelpTopics() {
    UserPrompts& prompts = platform_.prompts();
    const std::optional<std::string> file = FindHelpFile(session_);
    if (!file) {
        prompts.showMessage(kProgramName, text(str::kFileNotFound), PromptIcon::Error);
        return;
    }
    const std::string host = platform_.paths().toHostPath(*file);
    if (!openHelp_(host)) {
        prompts.showMessage(kProgramName, InsertText(text(str::kHelpNotShown), host),
                            PromptIcon::Error);
    }
}

}  // namespace vexlo::gui
