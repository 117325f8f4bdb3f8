#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "core/commands/ParameterList.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vexlo::gui {

// Edits a mode group's placeholder list: the default list, or the user's own entries.
class frmEditParamList : public QDialog {
    Q_OBJECT

public:
    // `defaults`: the default list; `stored`: what the settings hold now.
    frmEditParamList(std::vector<ParameterEntry> defaults, const ParameterList& stored,
                     std::function<std::string(int)> texts, QWidget* parent = nullptr);

    // The list as the user left it (after OK).
    ParameterList result() const;

private:
    void fill(const std::vector<ParameterEntry>& entries);
    void defaultToggled();
    void rowChanged(int row);
    void textEdited(const QString& text);
    void addEntry();
    void deleteEntry();
    void moveEntry(int by);
    void updateButtons();
    void changed();
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::vector<ParameterEntry> defaults_;
    std::vector<ParameterEntry> own_;  // the stored own entries
    std::vector<ParameterEntry> shown_;
    QLineEdit* Text1_;
    QListWidget* List1_;
    QPushButton* cmdAdd_;
    QPushButton* cmdDelete_;
    QPushButton* cmdUp_;
    QPushButton* cmdDown_;
    QPushButton* cmdOK_;
    QCheckBox* chkDefault_;
};

}  // namespace vexlo::gui
