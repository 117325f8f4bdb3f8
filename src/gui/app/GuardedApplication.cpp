/*
 * Shows exceptions in the GUI instead of letting them end the program. Guard runs an action, turns
 * any exception into a critical message box and reports whether the action finished. RunGuarded
 * offers this to window actions, and GuardedApplication runs every event delivery through it.
 */
#include "gui/app/GuardedApplication.h"

#include <QMessageBox>
#include <QWidget>

#include <exception>
#include <new>

#include "core/Version.h"
#include "core/i18n/Placeholders.h"
#include "core/i18n/StringIds.h"
#include "core/i18n/cDefaultStrings.h"
#include "gui/ui/ProgressWindow.h"

namespace vexlo::gui {

namespace {

// Runs `action`, turning an exception into a shown message.
template <typename Action>
bool Guard(QWidget* parent, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::bad_alloc&) {
        ShowUnexpectedError(parent, "out of memory");
    } catch (const std::exception& error) {
        ShowUnexpectedError(parent, error.what());
    } catch (...) {
        // An exception of unknown type has no text, and ShowUnexpectedError then shows "?" as the
        // reason.
        ShowUnexpectedError(parent, {});
    }
    return false;
}

}  // namespace

void ShowUnexpectedError(QWidget* parent, const std::string& what) {
    // The work stopped: its progress window and input blocker go before the message.
    ProgressWindow::finishRunning();
    QMessageBox::critical(
        parent, QString::fromUtf8(kProgramName),
        QString::fromStdString(InsertText(cDefaultStrings::GetDefaultString(str::kStoppedByError),
                                          what.empty() ? "?" : what)));
}

bool RunGuarded(QWidget* parent, const std::function<void()>& action) {
    return Guard(parent, action);
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    const bool finished =
        Guard(activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    // An event whose handler threw counts as not handled.
    return finished && handled;
}

}  // namespace vexlo::gui
