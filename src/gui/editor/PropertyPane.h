#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/config/ProgramMode.h"
#include "core/menu/MenuItemTable.h"

namespace vexlo::gui {

// The record fields the pane edits.
enum class ItemField { Cmd, Param, Path, Iconic, Menu, Button };

// The property pane below the tree ("Picture1"): the fields of the selected item. Filling the
// fields from a record emits nothing; only the user's edits are reported.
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
    // The text field of a record field (null for the window state).
    QLineEdit* field(ItemField which) const;
    // Marks the keys other entries hold in the key box.
    void setUsedShortcutKeys(const std::vector<bool>& used);
    // The key the key box shows (0: none).
    int shownShortcutKey() const;
    // Shows a key in the key box without reporting it.
    void showShortcutKey(int number);
    // The button beside the parameters.
    QToolButton* placeholderButton() const { return tlbParamList_; }
    // While set, the parameters field keeps its caret and selection when it gets the focus.
    void setInsertingPlaceholder(bool inserting) { insertingPlaceholder_ = inserting; }
    // Gives a field the focus with the caret at the end of its text.
    void focusAtEnd(ItemField which);

    // The record value of a field's text: empty text is the absent marker.
    static std::string RecordValue(ItemField field, const QString& text, int stateIndex);

signals:
    // The user changed a field; `value` is what goes into the record.
    void fieldEdited(vexlo::gui::ItemField field, const std::string& value);
    // Enter in a field: the window moves on to the next item.
    void enterPressed();
    // The first two buttons of Toolbar2: choose a file or a folder as the command.
    void chooseFileClicked();
    // A shortcut key (0 none, 1 to 24) chosen in the key box.
    void shortcutKeyChosen(int number);
    // The key box shows another key that is not taken yet (stepping with the keyboard).
    void shortcutKeyStepped();
    // tlbParamList: the placeholder pop-up.
    void placeholdersClicked();
    void chooseFolderClicked();
    // The third button of Toolbar2: choose an internal command.
    void chooseInternalCommandClicked();
    // tlbBrowseForFolder: choose a folder as the start path.
    void browseStartPathClicked();
    // tlbBrowseForIcon: choose one of the icons of the icon field's file.
    void chooseIconClicked();
    // Files dropped on a field: the first one, as a host path; `control`: Ctrl was held.
    void fileDropped(vexlo::gui::ItemField field, const QString& hostPath, bool control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Drag and drop on a field: only lists of local files are taken.
    bool handleDrop(QLineEdit* field, QEvent* event);
    bool insertingPlaceholder_ = false;
    bool steppingKeys_ = false;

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
    QToolButton* chooseFile_;
    QToolButton* chooseFolder_;
    QToolButton* chooseInternalCommand_;
    QToolButton* tlbParamList_;
    QToolButton* tlbBrowseForFolder_;
    QToolButton* tlbBrowseForIcon_;
};

}  // namespace vexlo::gui
