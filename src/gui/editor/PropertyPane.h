#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "core/editor/ProgramMode.h"
#include "core/menu/MenuItemTable.h"

namespace vexlo::gui {

// The property pane below the tree ("Picture1"): the fields of the selected item. It shows a
// record; editing the fields comes with the editing commands.
class PropertyPane : public QWidget {
    Q_OBJECT

public:
    explicit PropertyPane(std::function<std::string(int)> texts, QWidget* parent = nullptr);

    // Shows the fields, labels and buttons of a mode.
    void setMode(ProgramMode mode);
    // Fills the fields from an item's record; anything else (root, submenu, separator) shows
    // empty, disabled fields.
    void showRecord(const MenuItemRecord* record);
    // Captions again in the current language.
    void retranslate();

    QLineEdit* command() const { return txtCommand_; }

private:
    std::function<std::string(int)> texts_;
    ProgramMode mode_ = ProgramMode::StartMenu;
    std::array<QLabel*, 5> labels_{};
    QLineEdit* txtCommand_;
    QLineEdit* txtParameters_;
    QLineEdit* txtStartPath_;
    QLineEdit* txtIconFile_;
    QLineEdit* txtToolTip_;
    QComboBox* cboShortcutKeys_;
    QComboBox* cboWindowState_;
    QWidget* toolbar2_;
    QToolButton* tlbParamList_;
    QToolButton* tlbBrowseForFolder_;
    QToolButton* tlbBrowseForIcon_;
};

}  // namespace vexlo::gui
