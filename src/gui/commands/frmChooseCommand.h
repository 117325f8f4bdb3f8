#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstddef>
#include <functional>
#include <string>

#include "core/commands/CommandList.h"

namespace vexlo {
class Session;
}

namespace vexlo::gui {

class TotalcmdInc;

// The command chooser: the command browser with a filter row above it and a search bar below.
// Made once and afterwards only shown and hidden, so that the list, the category and the search
// position stay. A pick is reported through itemAdding and hides the window.
class frmChooseCommand : public QDialog {
    Q_OBJECT

public:
    frmChooseCommand(CommandList& list, Session& session, std::function<void()> beep,
                     QWidget* parent = nullptr);
    ~frmChooseCommand() override;

    TotalcmdInc* browser() const { return tcInc_; }
    QLineEdit* searchBox() const { return text1_; }
    QLineEdit* filterBox() const { return txtFilter_; }
    QCheckBox* unusedOnlyBox() const { return chkUnusedOnly_; }
    QPushButton* findNextButton() const { return cmdFindNext_; }

    // Selects the next listed command that holds the search text, after the last one found;
    // after a miss the next search starts at the top.
    void findNext();
    // Stores the window's place and the browser's layout in the settings.
    void saveSettings();
    void retranslate();

signals:
    void itemAdding(const std::string& name, const std::string& description);

public slots:
    // Esc: drops the filter first, then hides.
    void reject() override;

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filterChanged();
    void restorePosition();

    Session& session_;
    TotalcmdInc* tcInc_;
    QLabel* lblFilter_;
    QLineEdit* txtFilter_;
    QCheckBox* chkUnusedOnly_;
    QLabel* label1_;
    QLineEdit* text1_;
    QPushButton* cmdFindNext_;
    std::size_t searchPosition_ = 0;
};

}  // namespace vexlo::gui
