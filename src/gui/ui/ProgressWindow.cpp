/*
 * Shows an application-modal progress dialog while long work runs on the GUI thread, and drops
 * user input until that work ends. start creates the dialog and installs InputBlocker on the
 * application; step advances the count and repaints now and then; finish removes both. running_
 * points at the window in use, so finishRunning can close it from anywhere.
 */
#include "gui/ui/ProgressWindow.h"

#include <QCoreApplication>
#include <QEvent>

namespace vexlo::gui {

ProgressWindow* ProgressWindow::running_ = nullptr;

void ProgressWindow::finishRunning() {
    if (running_ != nullptr) {
        running_->finish();
    }
}

ProgressWindow::~ProgressWindow() {
    finish();
}

// A maximum below 1 is raised to 1, so the range is never empty. The dialog appears only if the
// work lasts longer than 300 ms, and it has no cancel button.
void ProgressWindow::start(const std::string& caption, long maximum) {
    dialog_ = std::make_unique<QProgressDialog>(QString::fromStdString(caption), QString(), 0,
                                                static_cast<int>(std::max(1L, maximum)), owner_);
    dialog_->setObjectName(QStringLiteral("frmProgress"));
    dialog_->setWindowTitle(QString::fromStdString(caption));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(300);
    dialog_->setCancelButton(nullptr);
    dialog_->setAccessibleName(QString::fromStdString(caption));
    value_ = 0;
    sinceUpdate_.start();
    // Nothing else may start while the work runs, also before the window appears.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(&blocker_);
    }
    running_ = this;
}

void ProgressWindow::step() {
    if (!dialog_) {
        return;
    }
    ++value_;
    // Painting costs more than the steps of a long menu: the window follows a few times a
    // second, which is all an eye sees.
    if (value_ >= dialog_->maximum() || sinceUpdate_.hasExpired(kUpdateMilliseconds)) {
        // The dialog repaints at the last step, or once kUpdateMilliseconds have passed.
        // processEvents lets it paint while user input stays queued.
        dialog_->setValue(static_cast<int>(std::min<long>(value_, dialog_->maximum())));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceUpdate_.start();
    }
}

void ProgressWindow::finish() {
    // Only the window that is running clears running_. Calling finish a second time, as the
    // destructor does, finds no dialog, and the filter it removes is no longer installed.
    if (running_ == this) {
        running_ = nullptr;
    }
    dialog_.reset();
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(&blocker_);
    }
}

void ProgressWindow::keepResponsive() {
    if (QCoreApplication::instance() != nullptr) {
        // Unlike step, this processes every kind of event. While the blocker is installed, it
        // still drops user input.
        QCoreApplication::processEvents();
    }
}

bool ProgressWindow::InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            // Returning true drops keyboard, mouse-button, wheel and context-menu events for every
            // object in the application. Mouse movement, paint and timer events still pass.
            return true;
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace vexlo::gui
