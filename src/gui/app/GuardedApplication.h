#pragma once

#include <QApplication>

#include <functional>
#include <string>

class QWidget;

namespace vexlo::gui {

// Shows the reason of an exception in a message box; `what` is empty when it is unknown.
void ShowUnexpectedError(QWidget* parent, const std::string& what);

// Runs an action of the window (a read, a save); an exception it throws is shown and the
// window goes on. False when it threw.
bool RunGuarded(QWidget* parent, const std::function<void()>& action);

// The application: an exception thrown while an event is handled is shown, and the program
// goes on instead of ending.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vexlo::gui
