#pragma once

#include <QDialog>

#include "core/config/Session.h"
#include "core/editor/MenuSearch.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vexlo::gui {

// The find window: the search text with its history, the column and whole words. It stays open
// beside the main window, which runs the search when Find Next is pressed; Cancel, Esc and the
// close button only hide it.
class frmSearchFor : public QDialog {
    Q_OBJECT

public:
    frmSearchFor(MenuSearch& search, Session& session, QWidget* parent);

    // Captions, the history and the options of the current mode (at the first Find and after
    // every mode set-up); the text is that of the history entry the options name.
    void load();
    // Selects the whole search text.
    void PreSelectText();

signals:
    // cmdFindNext was pressed: the main window searches on.
    void findNextRequested();
    // The search text became empty or not.
    void searchTextPresent(bool present);

protected:
    bool event(QEvent* event) override;

private:
    void retranslate();
    void fillHistory();
    void textChanged(const QString& text);
    void findNextClicked();
    void clearList();

    MenuSearch& search_;
    Session& session_;
    QLabel* lblFindWhat_;
    QComboBox* cboFindWhat_;
    QGroupBox* frame_;
    QRadioButton* optColumn_[2];
    QCheckBox* chkWholeWord_;
    QPushButton* cmdFindNext_;
    QPushButton* cmdCancel_;
    QPushButton* cmdClearList_;
};

}  // namespace vexlo::gui
