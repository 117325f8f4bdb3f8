// The main window's commands on the selected item: a command from a chosen or dropped file or
// folder, the browse buttons, Properties and Add Me.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QShortcut>
#include <QTreeView>
#include <QUrl>

#include "core/Version.h"
#include "core/config/Locations.h"
#include "core/editor/AddMe.h"
#include "core/editor/BrowseFolders.h"
#include "core/editor/ItemProperties.h"
#include "core/i18n/FileFilters.h"
#include "core/i18n/Placeholders.h"
#include "core/paths/PathText.h"
#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"
#include "gui/editor/MenuTreeModel.h"
#include "gui/editor/PropertyPane.h"
#include "gui/editor/commands/AddEntry.h"
#include "gui/editor/commands/ChangeItem.h"

namespace vexlo::gui {

namespace {}  // namespace

// Also sets openFolder_, used by showProperties, and programFile_, the running executable's path
// used by addMe.
void frmMain::connectItemCommands() {
    openFolder_ = [](const std::string& folder) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
    };
    programFile_ = QCoreApplication::applicationFilePath().toStdString();
    connect(pane_, &PropertyPane::chooseFileClicked, this, [this] { chooseCommand(false); });
    connect(pane_, &PropertyPane::chooseFolderClicked, this, [this] { chooseCommand(true); });
    connect(pane_, &PropertyPane::chooseInternalCommandClicked, this,
            &frmMain::chooseInternalCommand);
    connect(pane_, &PropertyPane::browseStartPathClicked, this, &frmMain::browseStartPath);
    connect(pane_, &PropertyPane::fileDropped, this,
            [this](ItemField field, const QString& path, bool control) {
                dropOnField(static_cast<int>(field), path, control);
            });
    connect(actions_->action("mnuEditProperties"), &QAction::triggered, this,
            &frmMain::showProperties);

    // Window keys that act on the selected item only (while its properties can be edited).
    const auto itemKey = [this](Qt::Key key, std::function<void()> act) {
        // Each such key is window-wide and named "key" plus its sequence text, such as "keyF9"; it
        // acts only when an item with a record is selected and editing is enabled.
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setObjectName(QStringLiteral("key%1").arg(QKeySequence(key).toString()));
        connect(shortcut, &QShortcut::activated, this, [this, act] {
            if (selectedItem() != nullptr && treeView_->property("editingEnabled").toBool()) {
                act();
            }
        });
    };
    // F2 renames the selected item, and in the tree any node (Rename refuses what it must).
    auto* renameKey = new QShortcut(QKeySequence(Qt::Key_F2), this);
    renameKey->setObjectName(QStringLiteral("keyF2"));
    // F2 acts in the tree on any node, or elsewhere when an item is selected; startRenaming itself
    // beeps at a node that cannot be renamed.
    connect(renameKey, &QShortcut::activated, this, [this] {
        if (treeView_->property("editingEnabled").toBool() &&
            (treeView_->hasFocus() || selectedItem() != nullptr)) {
            startRenaming();
        }
    });
    // In the icon field F9 chooses an icon file; anywhere else it chooses a command file.
    itemKey(Qt::Key_F9, [this] {
        if (pane_->field(ItemField::Button)->hasFocus()) {
            chooseIconFile();
        } else {
            chooseCommand(false);
        }
    });
    itemKey(Qt::Key_F11, [this] { chooseInternalCommand(); });
    // In the start path field F10 browses for that path; anywhere else it chooses a folder as the
    // command.
    itemKey(Qt::Key_F10, [this] {
        if (pane_->field(ItemField::Path)->hasFocus()) {
            browseStartPath();
        } else {
            chooseCommand(true);
        }
    });
}

// Null unless the current node is an item that has a record in the document; the item commands
// need that record.
MenuNode* frmMain::selectedItem() {
    if (currentNode_ == nullptr || !currentNode_->isItem() || !document_.hasRecord(*currentNode_)) {
        return nullptr;
    }
    return const_cast<MenuNode*>(currentNode_);
}

// folder picks between a folder dialog and a file dialog with two filters; each starts from a
// folder derived from the item. A cancelled dialog changes nothing.
void frmMain::chooseCommand(bool folder) {
    MenuNode* item = selectedItem();
    if (item == nullptr) {
        return;
    }
    std::optional<std::string> chosen;
    if (folder) {
        chosen = platform_.prompts().chooseFolder(
            text(3909), DialogStartFolder(session_, CommandFolderStartFolder(context(), *item)));
    } else {
        FileDialogRequest request;
        request.title = text(1605);
        request.filter =
            FileFilter(session_.getString, {{3915, "*.*"}, {3917, "*.EXE;*.COM;*.BAT;*.PIF"}});
        request.initialFolder =
            DialogStartFolder(session_, CommandFileStartFolder(context(), *item));
        chosen = platform_.prompts().chooseFile(request);
    }
    if (chosen) {
        applyCommand(*item, *chosen, folder);
    }
}

// The duplicate check uses the text the command field would hold, so a folder is checked as "cd
// <folder>". A refusal ends before any undo step is made.
void frmMain::applyCommand(MenuNode& item, const std::string& command, bool folder) {
    if (!ConfirmDuplicateCommand(context(), document_.slotOf(item),
                                 folder ? "cd " + command : command)) {
        return;
    }
    // The command field keeps the focus while the selection moves on.
    ItemChangePlan plan = folder ? PlanCommandFromFolder(context(), item, command)
                                 : PlanCommandFromFile(context(), item, command);
    // The macro makes the command change and a possible advance or new entry a single undo step.
    undoStack_.beginMacro(stepName(301).remove(':'));
    undoStack_.push(
        new ChangeItem(stepName(301).remove(':'), context(), std::move(plan), *fieldFocus_));
    advanceAfterCommand(item);
    undoStack_.endMacro();
    pane_->command()->setFocus();
}

// Only with AutoCreateCommand set. The next sibling is selected if there is one, even a separator
// or submenu, since nextSibling does not filter; after the last entry a new command is added
// instead, unless that plan is refused.
void frmMain::advanceAfterCommand(MenuNode& item) {
    if (!session_.settings().flag(Setting::AutoCreateCommand)) {
        return;
    }
    if (MenuNode* next = item.nextSibling()) {
        showNode(next);
        return;
    }
    AddPlan added = PlanAddCommand(context(), item);
    if (!added.refused()) {
        undoStack_.push(new AddEntry(stepName(135), context(), std::move(added), *fieldFocus_));
    }
}

// A cancelled dialog leaves the field as it is; the focus always returns to the end of the start
// path field.
void frmMain::browseStartPath() {
    MenuNode* item = selectedItem();
    if (item == nullptr) {
        return;
    }
    const std::optional<std::string> chosen = platform_.prompts().chooseFolder(
        text(3909), DialogStartFolder(session_, StartPathStartFolder(context(), *item)));
    if (chosen) {
        editField(static_cast<int>(ItemField::Path), *chosen);
        showSlot(currentSlot_);
    }
    pane_->focusAtEnd(ItemField::Path);
}

// The dialog starts in the folder of the icon field's current text.
void frmMain::chooseIconFile() {
    MenuNode* item = selectedItem();
    if (item == nullptr) {
        return;
    }
    FileDialogRequest request;
    request.title = text(1605);
    request.filter = FileFilter(session_.getString, {{3918, "*.ICO;*.EXE;*.DLL"}, {3915, "*.*"}});
    request.initialFolder = DialogStartFolder(
        session_, FolderOf(pane_->field(ItemField::Button)->text().toStdString()));
    if (const std::optional<std::string> chosen = platform_.prompts().chooseFile(request)) {
        editField(static_cast<int>(ItemField::Button), *chosen);
        showSlot(currentSlot_);
    }
    pane_->focusAtEnd(ItemField::Button);
}

void frmMain::dropOnField(int field, const QString& hostPath, bool control) {
    MenuNode* item = selectedItem();
    const std::string path = platform_.paths().toTcPath(hostPath.toStdString());
    if (item == nullptr || path.empty() || !treeView_->property("editingEnabled").toBool()) {
        beep();
        return;
    }
    const bool folder = QFileInfo(hostPath).isDir();
    switch (static_cast<ItemField>(field)) {
        case ItemField::Cmd:
            applyCommand(*item, !folder && control ? "cd " + path : path, folder);
            break;
        case ItemField::Path:
            editField(field, folder ? path : FolderOf(path));
            showSlot(currentSlot_);
            break;
        case ItemField::Param:
        case ItemField::Button:
            editField(field, path);
            showSlot(currentSlot_);
            break;
        case ItemField::Menu:
        case ItemField::Iconic:
            break;
    }
}

// Items whose image is kImageCommand are skipped. The folder opened is the target itself when it
// is a folder, otherwise the folder that holds it.
void frmMain::showProperties() {
    MenuNode* item = selectedItem();
    if (item == nullptr || item->image == kImageCommand) {
        return;
    }
    const PropertiesTarget target = FindPropertiesTarget(context(), *item);
    if (target.path.empty()) {
        platform_.prompts().showMessage(kProgramName, text(3056), PromptIcon::Error);
        return;
    }
    const std::string host = platform_.paths().toHostPath(target.path);
    const std::string folder =
        target.folder ? host : QFileInfo(QString::fromStdString(host)).absolutePath().toStdString();
    // A failure is reported with the target's path in Total Commander's form, not the host form
    // that was opened.
    if (!openFolder_(folder)) {
        platform_.prompts().showMessage(
            kProgramName,
            text(target.folder ? 3906 : 3907) + ": " + target.path + "\r\n\r\n" + text(3905),
            PromptIcon::Information);
    }
}

// A menu of null means there is no place to add to, so only a beep follows. The program's own path
// must convert to Total Commander's form, or an error names the host path.
void frmMain::addMe() {
    const AddMePlace place = FindAddMePlace(context(), selectedNode());
    if (place.menu == nullptr) {
        beep();
        return;
    }
    const std::string program = platform_.paths().toTcPath(programFile_);
    if (program.empty()) {
        platform_.prompts().showMessage(kProgramName, InsertText(text(3908), programFile_),
                                        PromptIcon::Error);
        return;
    }
    MenuNode* menu = place.menu;
    // The macro makes the optional separator, the new last command and its contents one undo step;
    // if the command is refused, only the separator remains in the step.
    undoStack_.beginMacro(stepName(136));
    if (place.separatorFirst) {
        addEntry(124, [this, menu](MenuNode&) { return PlanAddSeparator(context(), *menu); });
    }
    MenuNode* added = addEntry(136, [this, menu](MenuNode&) {
        return PlanAddCommand(context(), *menu, NodeRelation::LastChild);
    });
    if (added != nullptr) {
        undoStack_.push(new ChangeItem(stepName(136), context(),
                                       PlanAddMeEntry(context(), *added, program), *treeFocus_));
    }
    undoStack_.endMacro();
}

}  // namespace vexlo::gui
