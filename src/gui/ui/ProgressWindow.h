#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <memory>

#include "core/menu/Progress.h"

namespace vexlo::gui {

// The progress window of long reads and writes: modal, so no other command starts meanwhile,
// and it keeps painting.
class ProgressWindow : public Progress {
public:
    explicit ProgressWindow(QWidget* owner) : owner_(owner) {}
    ~ProgressWindow() override;

    void start(const std::string& caption, long maximum) override;
    void step() override;
    void finish() override;
    void keepResponsive() override;

    // Ends the progress window that is running, if any, so that a question or a dialog shown
    // during the work gets the user's input. The blocker is application-wide, so is this.
    static void finishRunning();

private:
    static ProgressWindow* running_;

    QPointer<QWidget> owner_;
    std::unique_ptr<QProgressDialog> dialog_;
    long value_ = 0;
    static constexpr qint64 kUpdateMilliseconds = 50;
    QElapsedTimer sinceUpdate_;  // since the window last showed the progress

    // Swallows the user's input while work runs.
    class InputBlocker : public QObject {
    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;
    };
    InputBlocker blocker_;
};

}  // namespace vexlo::gui
