// The main window's placeholder pop-up beside the parameters field and the editor of its list.
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>

#include "core/Version.h"
#include "core/commands/ParameterList.h"
#include "core/config/SettingsRoutines.h"
#include "core/i18n/StringIds.h"
#include "gui/app/frmMain.h"
#include "gui/editor/PropertyPane.h"
#include "gui/editor/frmEditParamList.h"

namespace vexlo::gui {

// The menu is filled by readParametersList. The pane's placeholder button and F12 both open it
// through showParameters.
void frmMain::connectParameterCommands() {
    parametersMenu_ = new QMenu(this);
    parametersMenu_->setObjectName(QStringLiteral("mnuParameters"));
    connect(pane_, &PropertyPane::placeholdersClicked, this, &frmMain::showParameters);
    auto* key = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(key, &QShortcut::activated, this, &frmMain::showParameters);
}

// Rebuilds the menu for the current mode: one action per entry in order, separators included, then
// a separator and the list-edit action. Each placeholder action is checkable, shows
// "placeholder<Tab>description" and carries the bare placeholder in its data.
void frmMain::readParametersList() {
    parameterEntries_ = ShownParameterEntries(session_, mode_.mode);
    parametersMenu_->clear();
    parametersMenu_->setAccessibleName(
        QString::fromStdString(text(str::kPlaceholders)).remove(QLatin1Char('&')));
    for (const ParameterEntry& entry : parameterEntries_) {
        if (entry.separator) {
            parametersMenu_->addSeparator();
            continue;
        }
        QAction* action = parametersMenu_->addAction(QString::fromStdString(entry.placeholder) +
                                                     QLatin1Char('\t') +
                                                     QString::fromStdString(entry.description));
        action->setCheckable(true);
        action->setData(QString::fromStdString(entry.placeholder));
    }
    parametersMenu_->addSeparator();
    QAction* edit = parametersMenu_->addAction(QString::fromStdString(text(121)) + "...");
    edit->setObjectName(QStringLiteral("mnuParaListEdit"));
}

void frmMain::showParameters() {
    QLineEdit* parameters = pane_->field(ItemField::Param);
    QToolButton* button = pane_->placeholderButton();
    // Beeps instead of opening when the field is missing or disabled, or the button is hidden.
    if (parameters == nullptr || !parameters->isEnabled() || !button->isVisible()) {
        beep();
        return;
    }
    // The ticks show the placeholders the parameters hold already.
    const std::vector<bool> ticked =
        TickedEntries(parameterEntries_, parameters->text().toStdString());
    // The first actions stand for the entries, one each, separators included.
    const QList<QAction*> actions = parametersMenu_->actions();
    // Action i matches entry i only because readParametersList added them in the same order, with
    // separators taking their own actions.
    for (std::size_t i = 0; i < parameterEntries_.size(); ++i) {
        actions[static_cast<qsizetype>(i)]->setChecked(ticked[i]);
    }
    // The flag is set only while the menu is open and is cleared before the choice is acted on.
    pane_->setInsertingPlaceholder(true);
    parameters->setFocus();
    // Under the mouse when it is over the button, else at the button; 6 pixels above its top.
    const QPoint topLeft = button->mapToGlobal(QPoint(0, -6));
    const QRect area(button->mapToGlobal(QPoint(0, 0)), button->size());
    // With the button's top-left at (200, 500) and the mouse over it at (230, 510), the menu opens
    // at (230, 494); with the mouse elsewhere, at (200, 494).
    const int x = area.contains(QCursor::pos()) ? QCursor::pos().x() : topLeft.x();
    // exec blocks until an action is chosen, and returns null when the menu is dismissed.
    QAction* chosen = parametersMenu_->exec(QPoint(x, topLeft.y()));
    pane_->setInsertingPlaceholder(false);
    if (chosen == nullptr) {
        return;
    }
    if (chosen->objectName() == QLatin1String("mnuParaListEdit")) {
        editParametersList();
        return;
    }
    // The placeholder takes the selection's place, the caret after it: one step of its own.
    {
        const QSignalBlocker quiet(parameters);  // the step below is the only one
        // insert replaces any selected text and leaves the caret after the placeholder.
        parameters->insert(chosen->data().toString());
    }
    ++selectionNumber_;
    // The field's whole new text is recorded as one edit of the Param field.
    editField(static_cast<int>(ItemField::Param),
              PropertyPane::RecordValue(ItemField::Param, parameters->text(), 0));
    ++selectionNumber_;
}

// Opens the list editor at the stored ParametersWindowPosition, converted from layout units to
// pixels with the window's logical DPI. The setting's default position is passed as the fallback
// to ParseWindowPosition.
void frmMain::editParametersList() {
    const ProgramMode mode = mode_.mode;
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
    frmEditParamList dialog(
        ModeDefaultParameterEntries(session_, mode), ReadParameterList(session_, mode),
        [this](int number) { return text(number); }, this);
    const Setting position = Setting::ParametersWindowPosition;
    const WindowBounds bounds = ParseWindowPosition(
        session_.settings().text(position), ParseWindowPosition(Settings::DefaultOf(position), {}));
    const double dpi = logicalDpiX();
    dialog.setGeometry(static_cast<int>(PixelsFromLayoutUnits(bounds.left, dpi)),
                       static_cast<int>(PixelsFromLayoutUnits(bounds.top, dpi)),
                       static_cast<int>(PixelsFromLayoutUnits(bounds.width, dpi)),
                       static_cast<int>(PixelsFromLayoutUnits(bounds.height, dpi)));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    const QRect shown = dialog.geometry();
    // The dialog's final geometry is saved whether it was accepted or cancelled.
    session_.settings().set(position,
                            FormatWindowPosition({LayoutUnitsFromPixels(shown.top(), dpi),
                                                  LayoutUnitsFromPixels(shown.left(), dpi),
                                                  LayoutUnitsFromPixels(shown.height(), dpi),
                                                  LayoutUnitsFromPixels(shown.width(), dpi)}));
    session_.save(position);
    applyAlwaysOnTop();
    // Only an accepted dialog writes the list. A failed write shows the store's last error, and
    // the menu is rebuilt either way.
    if (accepted) {
        if (!WriteParameterList(session_, mode, dialog.result())) {
            platform_.prompts().showMessage(kProgramName, session_.store().lastError(),
                                            PromptIcon::Error);
        }
        readParametersList();
    }
    // Focus goes back to the parameters field after the editor, whatever the outcome.
    pane_->field(ItemField::Param)->setFocus();
}

}  // namespace vexlo::gui
