/*
 * Edits the fields of a menu item record. Line edits hold the command, parameters, start path,
 * icon file and tooltip, combo boxes hold the shortcut key and window state, and the browse
 * buttons only emit signals. showRecord fills the controls from a record, and user edits come back
 * as fieldEdited in record form, where an empty field becomes the absent marker. setMode shows the
 * controls of a program mode and relabels them through retranslate. The event filter handles file
 * drops, Enter, select-all on focus, shortcut key stepping and keys that belong to the window.
 */
#include "gui/editor/PropertyPane.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

#include "core/config/Settings.h"
#include "core/ini/AbsentMarker.h"
#include "core/text/Blanks.h"
#include "core/text/Parse.h"
#include "gui/editor/TreeDragData.h"
#include "gui/ui/Pictures.h"
#include "gui/ui/WindowLanguage.h"

namespace vexlo::gui {

namespace {

QLineEdit* MakeField(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    // The object name is all a field gets here; its accessible name comes from retranslate.
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

// A button whose tooltip and accessible name are the text of string `number` (set by
// retranslate).
QToolButton* MakeButton(const char* name, int number, const char* picture, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("textNumber", number);
    button->setText(QStringLiteral("..."));
    button->setIcon(ToolbarPicture(picture));
    button->setEnabled(false);  // their commands come with the editing commands
    return button;
}

QString Shown(const std::string& value) {
    // An absent value shows as an empty field, and RecordValue turns an empty field back into the
    // absent marker.
    return IsAbsent(value) ? QString() : QString::fromStdString(value);
}

}  // namespace

PropertyPane::PropertyPane(std::function<std::string(int)> texts, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)) {
    setObjectName(QStringLiteral("Picture1"));
    setAccessibleName(QStringLiteral("Properties"));
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
    }
    txtCommand_ = MakeField("txtCommand", this);
    txtParameters_ = MakeField("txtParameters", this);
    txtStartPath_ = MakeField("txtStartPath", this);
    txtIconFile_ = MakeField("txtIconFile", this);
    txtToolTip_ = MakeField("txtToolTip", this);
    cboShortcutKeys_ = new QComboBox(this);
    cboShortcutKeys_->setObjectName(QStringLiteral("cboShortcutKeys"));
    cboWindowState_ = new QComboBox(this);
    cboWindowState_->setObjectName(QStringLiteral("cboWindowState"));
    toolbar2_ = new QWidget(this);
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    auto* toolbar2Layout = new QHBoxLayout(toolbar2_);
    toolbar2Layout->setContentsMargins(0, 0, 0, 0);
    chooseFile_ = MakeButton("Toolbar2_1", 3920, "browse-file", toolbar2_);
    chooseFolder_ = MakeButton("Toolbar2_2", 3921, "browse-folder", toolbar2_);
    toolbar2Layout->addWidget(chooseFile_);
    toolbar2Layout->addWidget(chooseFolder_);
    connect(chooseFile_, &QToolButton::clicked, this, &PropertyPane::chooseFileClicked);
    connect(chooseFolder_, &QToolButton::clicked, this, &PropertyPane::chooseFolderClicked);
    chooseInternalCommand_ = MakeButton("Toolbar2_3", 3922, "browse-command", toolbar2_);
    toolbar2Layout->addWidget(chooseInternalCommand_);
    connect(chooseInternalCommand_, &QToolButton::clicked, this,
            &PropertyPane::chooseInternalCommandClicked);
    tlbParamList_ = MakeButton("tlbParamList", 3923, "placeholders", this);
    tlbBrowseForFolder_ = MakeButton("tlbBrowseForFolder", 3924, "browse-folder", this);
    connect(tlbBrowseForFolder_, &QToolButton::clicked, this,
            &PropertyPane::browseStartPathClicked);
    tlbBrowseForIcon_ = MakeButton("tlbBrowseForIcon", 4000, "browse-icon", this);
    connect(tlbBrowseForIcon_, &QToolButton::clicked, this, &PropertyPane::chooseIconClicked);

    // Rows as the pane stacks them: command, parameters, start path, icon file, and a shared
    // bottom row of shortcut key or tooltip with the window state.
    auto* grid = new QGridLayout(this);
    grid->addWidget(labels_[0], 0, 0);
    grid->addWidget(txtCommand_, 0, 1, 1, 2);
    grid->addWidget(toolbar2_, 0, 3);
    grid->addWidget(labels_[1], 1, 0);
    grid->addWidget(txtParameters_, 1, 1, 1, 2);
    grid->addWidget(tlbParamList_, 1, 3);
    connect(tlbParamList_, &QToolButton::clicked, this, &PropertyPane::placeholdersClicked);
    grid->addWidget(labels_[2], 2, 0);
    grid->addWidget(txtStartPath_, 2, 1, 1, 2);
    grid->addWidget(tlbBrowseForFolder_, 2, 3);
    // Label 4 goes with the icon file in row 3 and label 3 with the bottom row, so label indexes
    // do not follow row order.
    grid->addWidget(labels_[4], 3, 0);
    grid->addWidget(txtIconFile_, 3, 1, 1, 2);
    grid->addWidget(tlbBrowseForIcon_, 3, 3);
    grid->addWidget(labels_[3], 4, 0);
    // The shortcut combo and the tooltip field share one cell; setMode shows at most one of them.
    grid->addWidget(cboShortcutKeys_, 4, 1);
    grid->addWidget(txtToolTip_, 4, 1);
    grid->addWidget(cboWindowState_, 4, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    const std::pair<QLineEdit*, ItemField> fields[] = {{txtCommand_, ItemField::Cmd},
                                                       {txtParameters_, ItemField::Param},
                                                       {txtStartPath_, ItemField::Path},
                                                       {txtToolTip_, ItemField::Menu},
                                                       {txtIconFile_, ItemField::Button}};
    for (const auto& [edit, field] : fields) {
        edit->installEventFilter(this);
        // textEdited fires only for user edits, not for setText in showRecord, so filling in a
        // record does not echo back as an edit.
        connect(edit, &QLineEdit::textEdited, this, [this, field = field](const QString& text) {
            // Text fields pass their text; RecordValue ignores the state index for them.
            emit fieldEdited(field, RecordValue(field, text, 0));
        });
    }
    // activated comes only from the user, unlike currentIndexChanged, so setCurrentIndex and clear
    // in retranslate or showRecord emit nothing.
    connect(cboWindowState_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        emit fieldEdited(ItemField::Iconic, RecordValue(ItemField::Iconic, {}, index));
    });
    // A key is taken when picked from the list, with Enter, or when the box loses the focus;
    // stepping through the keys with the arrows asks nothing yet.
    cboShortcutKeys_->installEventFilter(this);
    connect(cboShortcutKeys_, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        // steppingKeys_ is set by the event filter only during a key press in the box. A step by
        // key is therefore only reported, and the choice waits for Enter or for the box to lose
        // focus.
        if (steppingKeys_) {
            emit shortcutKeyStepped();
        } else {
            emit shortcutKeyChosen(index);
        }
    });

    labels_[0]->setBuddy(txtCommand_);
    labels_[1]->setBuddy(txtParameters_);
    labels_[2]->setBuddy(txtStartPath_);
    labels_[4]->setBuddy(txtIconFile_);
    // setMode also runs retranslate, which fills both combo boxes before showRecord sets their
    // indexes.
    setMode(ProgramMode::StartMenu);  // labels the controls
    // Starts with no record, so every control is disabled and empty.
    showRecord(nullptr);
}

QLineEdit* PropertyPane::field(ItemField which) const {
    switch (which) {
        case ItemField::Cmd:
            return txtCommand_;
        case ItemField::Param:
            return txtParameters_;
        case ItemField::Path:
            return txtStartPath_;
        case ItemField::Menu:
            return txtToolTip_;
        case ItemField::Button:
            return txtIconFile_;
        case ItemField::Iconic:
            // The window state has no line edit, so it gets null.
            break;
    }
    return nullptr;
}

void PropertyPane::focusAtEnd(ItemField which) {
    if (QLineEdit* edit = field(which)) {
        edit->setFocus();
        // After the focus event's select-all.
        QTimer::singleShot(0, edit, [edit] { edit->end(false); });
    }
}

bool PropertyPane::handleDrop(QLineEdit* edit, QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList files = DroppedLocalFiles(drop->mimeData());
    // An ignored drop still returns true, so the field's own handling never inserts the dropped
    // text.
    if (files.isEmpty() || !edit->isEnabled()) {
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return true;
    }
    if (event->type() != QEvent::Drop) {
        // Drag enter and drag move only accept, which shows the drop cursor.
        drop->acceptProposedAction();
        return true;
    }
    drop->acceptProposedAction();
    for (ItemField which :
         {ItemField::Cmd, ItemField::Param, ItemField::Path, ItemField::Menu, ItemField::Button}) {
        if (field(which) == edit) {
            // Only the first file is used; whether Ctrl is held at drop time is passed along as a
            // flag.
            emit fileDropped(which, files.first(), drop->modifiers().testFlag(Qt::ControlModifier));
        }
    }
    return true;
}

bool PropertyPane::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field != nullptr && (event->type() == QEvent::DragEnter ||
                             event->type() == QEvent::DragMove || event->type() == QEvent::Drop)) {
        return handleDrop(field, event);
    }
    if (field != nullptr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed: the window gets enterPressed, and the field keeps the focus with its
        // text selected for the next entry.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit enterPressed();
            field->setFocus();
            field->selectAll();
            return true;
        }
    }
    // Skipped while insertingPlaceholder_ is set, so that focus change does not select the whole
    // text.
    if (field != nullptr && event->type() == QEvent::FocusIn && !insertingPlaceholder_) {
        // After the click that gave the focus has placed the caret.
        QTimer::singleShot(0, field, &QLineEdit::selectAll);
    }
    if (watched == cboShortcutKeys_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit shortcutKeyChosen(cboShortcutKeys_->currentIndex());
                return true;
            }
            // Arrows and letters step through the list (the box reports each step at once);
            // the key is taken later.
            steppingKeys_ = true;
            // The flag is cleared on the event loop's next turn, after the box has handled this
            // key and emitted activated.
            QTimer::singleShot(0, this, [this] { steppingKeys_ = false; });
            return false;
        }
        if (event->type() == QEvent::FocusOut) {
            // Leaving the box takes whatever key it shows, including one reached by stepping.
            emit shortcutKeyChosen(cboShortcutKeys_->currentIndex());
        }
        // The combo box always keeps its own handling of the event.
        return false;
    }
    // The window's Undo, Redo, Move Up and Move Down win over a field's own use of the keys.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence& windowKey :
             {QKeySequence(QKeySequence::Undo), QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
              QKeySequence(QStringLiteral("Ctrl+U")), QKeySequence(QStringLiteral("Ctrl+Y"))}) {
            if (pressed == windowKey) {
                // Ignoring a ShortcutOverride leaves the key to the window's shortcuts instead of
                // the field. Returning true keeps the field from seeing the event.
                event->ignore();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::string PropertyPane::RecordValue(ItemField field, const QString& text, int stateIndex) {
    if (field == ItemField::Iconic) {
        // Index 1 stores "1", index 2 stores "-1", and index 0 or any other index stores the
        // absent marker. showRecord maps these values back to the same indexes.
        return stateIndex == 1 ? "1" : stateIndex == 2 ? "-1" : AbsentMarker();
    }
    // An empty field becomes the absent marker, never an empty value.
    return text.isEmpty() ? AbsentMarker() : text.toStdString();
}

void PropertyPane::retranslate() {
    const auto text = [this](int number) { return QString::fromStdString(texts_(number)); };
    SetStringNumber(labels_[0], 301);
    SetStringNumber(labels_[1], 302);
    // The start path label and the bottom row label depend on mode_, so retranslate must run again
    // after each setMode.
    SetStringNumber(labels_[2], mode_ == ProgramMode::DirectoryMenu ? 304 : 303);
    SetStringNumber(labels_[3], mode_ == ProgramMode::ExtendedCommands ? 308 : 305);
    SetStringNumber(labels_[4], 307);
    ApplyLanguage(*this, texts_);
    // The bottom row's label mnemonic moves to whichever control the mode shows there.
    labels_[3]->setBuddy(mode_ == ProgramMode::ExtendedCommands
                             ? static_cast<QWidget*>(txtToolTip_)
                             : static_cast<QWidget*>(cboShortcutKeys_));
    // clear() sets the index to -1, so the current choice is saved and restored, falling back to
    // 0.
    const int shortcut = cboShortcutKeys_->currentIndex();
    cboShortcutKeys_->clear();
    // Entry 0 is text 3067. Entries 1 to 12 end in F1 to F12, and 13 to 24 add text 406 before the
    // F key, so index 14 ends in +F2. This matches the 1 to 24 range that showRecord accepts.
    cboShortcutKeys_->addItem(text(3067));
    for (const bool shift : {false, true}) {
        for (int n = 1; n <= 12; ++n) {
            QString key = text(404) + "+" + text(405);
            if (shift) {
                key += "+" + text(406);
            }
            cboShortcutKeys_->addItem(key + "+F" + QString::number(n));
        }
    }
    cboShortcutKeys_->setCurrentIndex(std::max(shortcut, 0));
    const int state = cboWindowState_->currentIndex();
    cboWindowState_->clear();
    // The three entries are the indexes 0, 1 and 2 that RecordValue and showRecord use.
    cboWindowState_->addItems({text(3068), text(3069), text(3070)});
    cboWindowState_->setCurrentIndex(std::max(state, 0));
    for (QWidget* field : std::initializer_list<QWidget*>{txtCommand_, txtParameters_,
                                                          txtStartPath_, txtIconFile_}) {
        for (QLabel* label : labels_) {
            if (label->buddy() == field) {
                // Each text field takes its buddy label's text as its accessible name, with the
                // mnemonic ampersand removed.
                field->setAccessibleName(label->text().remove('&'));
            }
        }
    }
    txtToolTip_->setAccessibleName(text(308).remove('&'));
    cboShortcutKeys_->setAccessibleName(text(305).remove('&'));
    cboWindowState_->setAccessibleName(text(3926));
    // Only buttons made by MakeButton carry textNumber; other tool buttons are skipped.
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QVariant number = button->property("textNumber");
        if (number.isValid()) {
            button->setToolTip(text(number.toInt()));
            button->setAccessibleName(text(number.toInt()));
        }
    }
}

void PropertyPane::setMode(ProgramMode mode) {
    mode_ = mode;
    const bool start = mode == ProgramMode::StartMenu;
    const bool directory = mode == ProgramMode::DirectoryMenu;
    const bool extended = mode == ProgramMode::ExtendedCommands;
    // Directory mode hides the parameters, the bottom row and the window state. Start mode shows
    // the shortcut combo; extended mode shows the tooltip field and the icon row.
    labels_[1]->setVisible(!directory);
    txtParameters_->setVisible(!directory);
    tlbParamList_->setVisible(!directory);
    labels_[3]->setVisible(!directory);
    cboShortcutKeys_->setVisible(start);
    txtToolTip_->setVisible(extended);
    cboWindowState_->setVisible(!directory);
    labels_[4]->setVisible(extended);
    txtIconFile_->setVisible(extended);
    tlbBrowseForIcon_->setVisible(extended);
    retranslate();
}

void PropertyPane::setUsedShortcutKeys(const std::vector<bool>& used) {
    for (int i = 1; i < cboShortcutKeys_->count(); ++i) {
        // Entry i of used matches combo index i. Entry 0 is skipped, and indexes past the end of
        // used show unchecked.
        const bool taken =
            static_cast<std::size_t>(i) < used.size() && used[static_cast<std::size_t>(i)];
        cboShortcutKeys_->setItemIcon(i, CommandListPicture(taken ? "checked" : "unchecked"));
    }
}

int PropertyPane::shownShortcutKey() const {
    // An empty box reports -1, which is taken as 0.
    return std::max(cboShortcutKeys_->currentIndex(), 0);
}

void PropertyPane::showShortcutKey(int number) {
    // The box's signals are blocked while the index is set; an out-of-range number selects entry
    // 0.
    const QSignalBlocker quiet(cboShortcutKeys_);
    cboShortcutKeys_->setCurrentIndex(number >= 0 && number < cboShortcutKeys_->count() ? number
                                                                                        : 0);
}

void PropertyPane::showRecord(const MenuItemRecord* record) {
    const bool item = record != nullptr;
    for (QWidget* field :
         std::initializer_list<QWidget*>{txtCommand_, txtParameters_, txtStartPath_, txtIconFile_,
                                         txtToolTip_, cboWindowState_}) {
        // Without a record, every control is disabled and emptied.
        field->setEnabled(item);
    }
    cboShortcutKeys_->setEnabled(item);
    chooseFile_->setEnabled(item);
    tlbParamList_->setEnabled(item);
    chooseFolder_->setEnabled(item);
    chooseInternalCommand_->setEnabled(item);
    tlbBrowseForFolder_->setEnabled(item);
    tlbBrowseForIcon_->setEnabled(item);
    const auto fill = [](QLineEdit* field, const QString& text) {
        // A field that shows the text already keeps its caret (the user may be typing).
        if (field->text() == text) {
            return;
        }
        field->setText(text);
        // A long text shows its start; the field being edited keeps its caret at the end.
        if (!field->hasFocus()) {
            field->setCursorPosition(0);
        }
    };
    fill(txtCommand_, item ? Shown(record->Cmd) : QString());
    fill(txtParameters_, item ? Shown(record->Param) : QString());
    fill(txtStartPath_, item ? Shown(record->Path) : QString());
    fill(txtIconFile_, item ? Shown(record->Button) : QString());
    fill(txtToolTip_, item ? Shown(record->Menu) : QString());
    int shortcut = 0;
    int state = 0;
    if (item) {
        bool number = false;
        // An absent Key shows as empty and fails to parse, giving 0; numbers outside 1 to 24 also
        // give entry 0.
        const int key = Shown(record->Key).toInt(&number);
        shortcut = number && key >= 1 && key <= 24 ? key : 0;
        // A state other than normal, minimized or maximized leaves the box as it was.
        const std::string iconic = Shown(record->Iconic).toStdString();
        // Blank or absent gives 0 and index 0. Unparsable text becomes 2, which, like any value
        // other than 0, 1 and -1, leaves the box unchanged. For example, "-1" gives index 2, while
        // "3" keeps the current index.
        const long value = TrimBlanks(iconic).empty() ? 0 : ParseWholeNumber(iconic).value_or(2);
        state = value == 0 ? 0 : value == 1 ? 1 : value == -1 ? 2 : cboWindowState_->currentIndex();
    }
    // setCurrentIndex does not emit activated, so showing a record sends no edits back.
    cboShortcutKeys_->setCurrentIndex(shortcut);
    cboWindowState_->setCurrentIndex(state);
}

}  // namespace vexlo::gui
