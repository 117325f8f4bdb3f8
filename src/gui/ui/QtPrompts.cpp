/*
 * Implements the core's prompts with modal Qt message boxes and file dialogs parented to the owner
 * window. Each prompt first ends any running progress window, so that its application-wide input
 * blocker does not swallow the clicks the dialog needs. File and folder dialogs start from a
 * folder turned into a host path by the drive map. The chosen host path goes back into Total
 * Commander's notation through toTc. A cancelled dialog, a missing map or a path without that form
 * yields no value.
 */
#include "gui/ui/QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "core/Version.h"
#include "core/paths/HostPathCheck.h"
#include "gui/ui/ProgressWindow.h"

namespace vexlo::gui {

namespace {

// Maps the core's icon kinds onto QMessageBox icons; the return after the switch covers a value
// outside the enumerators, which shows no icon.
QMessageBox::Icon IconOf(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::Warning:
            return QMessageBox::Warning;
        case PromptIcon::Error:
            return QMessageBox::Critical;
        case PromptIcon::Question:
            return QMessageBox::Question;
        case PromptIcon::None:
            return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// Parts alternate description and patterns; the loop steps by two and stops when no pattern part
// follows, so a trailing description alone is dropped. Example: "Menus|*.mnu;*.ini|All files|*.*"
// gives "Menus (*.mnu *.ini);;All files (*.*)".
QString QtFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString patterns = parts[i + 1];
        // "Wincmd.ini (*.ini)" already names its patterns; Qt takes them from the parentheses.
        if (!description.contains('(')) {
            description += " (" + QString(patterns).replace(';', ' ') + ")";
        } else {
            // Everything from the first '(' on is replaced by the pattern part, so "Wincmd.ini
            // (*.ini)|*.ini" stays "Wincmd.ini (*.ini)" and any text after the parenthesis is
            // dropped.
            description = description.left(description.indexOf('(')) + "(" +
                          QString(patterns).replace(';', ' ') + ")";
        }
        filters << description;
    }
    return filters.join(";;");
}

std::string QtPrompts::toHost(const std::string& tcPath) const {
    // Without a drive map the start folder is empty.
    return paths_ == nullptr ? std::string() : paths_->toHostPath(tcPath);
}

// Every path reaching the caller is non-empty: an empty path from a cancelled dialog, a missing
// map, a path HasNoTcForm rejects (after a warning box) and an empty conversion all give no value.
std::optional<std::string> QtPrompts::toTc(const QString& hostPath) const {
    if (hostPath.isEmpty() || paths_ == nullptr) {
        return std::nullopt;
    }
    if (HasNoTcForm(hostPath.toStdString())) {
        QMessageBox::warning(owner_, QString::fromUtf8(kProgramName),
                             QString::fromStdString(NoTcFormMessage(hostPath.toStdString())));
        return std::nullopt;
    }
    const std::string tcPath = paths_->toTcPath(hostPath.toStdString());
    if (tcPath.empty()) {
        return std::nullopt;
    }
    return tcPath;
}

PromptAnswer QtPrompts::ask(const std::string& title, const std::string& text,
                            PromptButtons buttons, PromptIcon icon,
                            std::optional<PromptAnswer> defaultAnswer) {
    ProgressWindow::finishRunning();
    // The box starts with no buttons; the switch below adds the set that was asked for.
    QMessageBox box(IconOf(icon), QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::NoButton, owner_);
    switch (buttons) {
        case PromptButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case PromptButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case PromptButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case PromptButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    if (defaultAnswer) {
        // Yes, No and Ok map to their buttons; any other default answer selects Cancel.
        box.setDefaultButton(*defaultAnswer == PromptAnswer::Yes  ? QMessageBox::Yes
                             : *defaultAnswer == PromptAnswer::No ? QMessageBox::No
                             : *defaultAnswer == PromptAnswer::Ok ? QMessageBox::Ok
                                                                  : QMessageBox::Cancel);
    }
    // Any result other than Ok, Yes or No comes back as Cancel.
    switch (box.exec()) {
        case QMessageBox::Ok:
            return PromptAnswer::Ok;
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        default:
            return PromptAnswer::Cancel;
    }
}

void QtPrompts::showMessage(const std::string& title, const std::string& text, PromptIcon icon) {
    ProgressWindow::finishRunning();
    QMessageBox box(IconOf(icon), QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, owner_);
    box.exec();
}

std::optional<std::string> QtPrompts::chooseFile(const FileDialogRequest& request) {
    ProgressWindow::finishRunning();
    // The initial name joins the host folder with a single slash: "/home/u" and "a.ini" give
    // "/home/u/a.ini". A folder ending in '/' or an empty folder gets no extra slash, so an empty
    // folder gives just the name.
    QString start = QString::fromStdString(toHost(request.initialFolder));
    if (!request.initialName.empty()) {
        start += (start.isEmpty() || start.endsWith('/') ? "" : "/") +
                 QString::fromStdString(request.initialName);
    }
    const QString title = QString::fromStdString(request.title);
    const QString filter = QtFileFilter(request.filter);
    const QString chosen = request.forSaving
                               // Saving writes into the file, it does not replace it: the
                               // caller asks what it needs to.
                               ? QFileDialog::getSaveFileName(owner_, title, start, filter, nullptr,
                                                              QFileDialog::DontConfirmOverwrite)
                               : QFileDialog::getOpenFileName(owner_, title, start, filter);
    // Both dialogs return an empty string when cancelled, which toTc turns into no value.
    return toTc(chosen);
}

std::optional<std::string> QtPrompts::chooseFolder(const std::string& title,
                                                   const std::string& initialFolder) {
    ProgressWindow::finishRunning();
    const QString chosen = QFileDialog::getExistingDirectory(
        owner_, QString::fromStdString(title), QString::fromStdString(toHost(initialFolder)));
    return toTc(chosen);
}

void QtPrompts::beep() {
    QApplication::beep();
}

}  // namespace vexlo::gui
