// The main window's editing commands: adding, deleting, moving, renaming and sorting entries,
// and the undo history they build.
#include <QCollator>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QTreeView>
#include <memory>

#include "core/editor/StructureEditing.h"
#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"
#include "gui/editor/MenuTreeModel.h"
#include "gui/editor/PropertyPane.h"
#include "gui/editor/commands/AddEntry.h"
#include "gui/editor/commands/DeleteEntry.h"
#include "gui/editor/commands/MoveEntry.h"
#include "gui/editor/commands/MoveIntoMenu.h"
#include "gui/editor/commands/RenameEntry.h"
#include "gui/editor/commands/SetItemField.h"
#include "gui/editor/commands/SortEntries.h"
#include "gui/editor/frmMoveTo.h"
#include "gui/ui/Pictures.h"

namespace vexlo::gui {

// Builds an undo step's name from a program text: each '&' mnemonic marker is removed and a
// trailing "..." is chopped, so a caption "&Import..." becomes "Import". Callers strip more where
// they need to, as editField and applyCommand drop ':'.
QString frmMain::stepName(int number) {
    QString name = QString::fromStdString(text(number)).remove('&');
    if (name.endsWith(QStringLiteral("..."))) {
        name.chop(3);  // "Import..." is the step "Import"
    }
    return name;
}

// Falls back to the document root when nothing is selected, so planners always get a node to work
// from. The const_cast gives the mutable access that plans and commands need to a node the window
// holds as const.
MenuNode& frmMain::selectedNode() {
    return currentNode_ != nullptr ? *const_cast<MenuNode*>(currentNode_) : document_.root();
}

// Makes the node the tree's current index, scrolls it into view and updates the selection state
// through selectNode. A null node does nothing, so callers may pass lookup results such as
// findNode or nextSibling unchecked.
void frmMain::showNode(MenuNode* node) {
    if (node != nullptr) {
        const QModelIndex at = model_->indexOf(*node);
        treeView_->setCurrentIndex(at);
        treeView_->scrollTo(at);
        selectNode(node);
    }
}

// Used where an action ended without a change, so the user is back in the tree with the node still
// shown.
void frmMain::showAndFocus(MenuNode* node) {
    showNode(node);
    treeView_->setFocus();
}

void frmMain::beep() {
    platform_.prompts().beep();
}

// The planner receives the selected node, or the root, and returns an AddPlan; a refused plan ends
// here with nullptr and no undo step. QUndoStack::push runs the command's redo at once, so
// command->node() is the inserted node afterwards. The returned node lets addMe chain a ChangeItem
// onto the new entry.
MenuNode* frmMain::addEntry(int number, const std::function<AddPlan(MenuNode&)>& planner) {
    // Planned before the push: the limit check may show its message.
    AddPlan plan = planner(selectedNode());
    if (plan.refused()) {
        return nullptr;
    }
    // Read before the plan is moved into the command, since the moved-from plan must not be read
    // afterwards.
    const bool rename = plan.startRename;
    auto* command = new AddEntry(stepName(number), context(), std::move(plan), *treeFocus_);
    undoStack_.push(command);
    MenuNode* added = command->node();
    // With startRename the editor opens at once on the current index. Otherwise the new node is
    // armed for type-to-rename only if the push left it selected and it may be renamed at all.
    if (rename) {
        startRenaming();
    } else if (currentNode_ == added && CanRename(context(), *added)) {
        // A new command stays selected in the tree, where the first letter typed starts
        // naming it.
        typeToRename_ = added;
        treeView_->setEditTriggers(editTriggers());
    }
    return added;
}

// Combines two sources: SelectedClicked when the OneClickToRenameItem setting is on, and
// AnyKeyPressed only while the armed typeToRename_ node is still the current one. Selecting
// another node does not clear typeToRename_, but the trigger lapses because the comparison fails.
// Whoever changes either source must reapply the result with setEditTriggers, as the rename
// callback does.
QAbstractItemView::EditTriggers frmMain::editTriggers() {
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::NoEditTriggers;
    if (session_.settings().flag(Setting::OneClickToRenameItem)) {
        triggers |= QAbstractItemView::SelectedClicked;
    }
    if (typeToRename_ != nullptr && typeToRename_ == currentNode_) {
        triggers |= QAbstractItemView::AnyKeyPressed;
    }
    return triggers;
}

// The check uses selectedNode, so with no selection it asks about the root. The edited index's
// commit reaches model_->rename, which plans and pushes the rename.
void frmMain::startRenaming() {
    if (!CanRename(context(), selectedNode())) {
        beep();
        return;
    }
    treeView_->setFocus();
    treeView_->edit(treeView_->currentIndex());
}

// number names the undo step; the root never moves. plan.beep and plan.node are independent: a
// plan may beep and still move the node, or do neither.
void frmMain::moveEntry(int number, bool up) {
    MenuNode& node = selectedNode();
    if (node.isRoot()) {
        return;
    }
    MovePlan plan = up ? PlanMoveUp(context(), node) : PlanMoveDown(context(), node);
    if (plan.beep) {
        beep();
    }
    if (plan.node != nullptr) {
        undoStack_.push(new MoveEntry(stepName(number), context(), std::move(plan), *treeFocus_));
    }
}

// Not offered for the root or in ExtendedCommands mode. The destination is looked up by key after
// the dialog closes, so a cancel or a key no longer in the document only returns focus to the
// tree. The chosen key is kept in lastMoveDestination_ and handed to the next dialog.
void frmMain::moveToMenu() {
    MenuNode& node = selectedNode();
    if (node.isRoot() || mode_.mode == ProgramMode::ExtendedCommands) {
        return;
    }
    // Changing a window flag hides a shown top-level window in Qt, hence the show() right after;
    // applyAlwaysOnTop restores the flag once the modal dialog has closed.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    show();
    frmMoveTo dialog(
        document_, node, lastMoveDestination_, [this](int number) { return text(number); },
        &NodePicture, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    applyAlwaysOnTop();
    MenuNode* destination = accepted ? document_.findNode(dialog.destinationKey()) : nullptr;
    if (destination == nullptr) {
        treeView_->setFocus();
        return;
    }
    lastMoveDestination_ = destination->key;
    MoveToPlan plan = PlanMoveTo(context(), node, *destination, dialog.contentsOnly());
    if (plan.empty()) {
        showAndFocus(&node);
        return;
    }
    undoStack_.push(new MoveIntoMenu(stepName(131), context(), std::move(plan), *treeFocus_, node));
}

// PlanDelete may beep, and may come back empty when nothing is removed; then plan.select is shown
// again, and showAndFocus ignores a null node.
void frmMain::deleteEntry() {
    DeletePlan plan = PlanDelete(context(), selectedNode());
    if (plan.beep) {
        beep();
    }
    if (plan.empty()) {
        showAndFocus(plan.select);  // the user kept it
        return;
    }
    undoStack_.push(new DeleteEntry(stepName(132), context(), std::move(plan), *treeFocus_));
}

// Wires the Edit menu's structure actions, the model's rename callbacks, sorting, the item
// commands and the tree's Delete key, then installs the event filter on the tree and its viewport.
void frmMain::connectStructureCommands() {
    // Each connection copies the string number and the planner into its lambda; the planner is
    // called at trigger time with the selection of that moment.
    const auto add = [this](const char* entry, int number,
                            std::function<AddPlan(MenuNode&)> planner) {
        connect(actions_->action(entry), &QAction::triggered, this,
                [this, number, planner] { addEntry(number, planner); });
    };
    // The top-level menu ignores the selected node; the other planners place the new entry
    // relative to it.
    add("mnuEditAddMenu", 122, [this](MenuNode&) { return PlanAddMenu(context()); });
    add("mnuEditAddSubMenu", 123, [this](MenuNode& at) { return PlanAddSubmenu(context(), at); });
    add("mnuEditAddseparator", 124,
        [this](MenuNode& at) { return PlanAddSeparator(context(), at); });
    add("mnuEditAddCommand", 135, [this](MenuNode& at) { return PlanAddCommand(context(), at); });
    connect(actions_->action("mnuEditAddMe"), &QAction::triggered, this, &frmMain::addMe);
    connect(actions_->action("mnuEditMoveTo"), &QAction::triggered, this, &frmMain::moveToMenu);
    connect(actions_->action("mnuEditMoveUp"), &QAction::triggered, this,
            [this] { moveEntry(129, true); });
    connect(actions_->action("mnuEditMoveDown"), &QAction::triggered, this,
            [this] { moveEntry(130, false); });
    connect(actions_->action("mnuEditDelete"), &QAction::triggered, this, &frmMain::deleteEntry);

    model_->canRename = [this](const MenuNode& node) { return CanRename(context(), node); };
    // Called by the model when an edit commits. typeToRename_ is cleared first so later key
    // presses no longer open the editor. Only a plan with renamed set becomes an undo step.
    model_->rename = [this](MenuNode& node, const std::string& newText) {
        typeToRename_ = nullptr;
        treeView_->setEditTriggers(editTriggers());
        RenamePlan plan = PlanRename(context(), node, newText);
        if (plan.beep) {
            beep();
        }
        if (plan.renamed) {
            // Computed before the plan is moved; the mnemonic check runs only when the text really
            // changed.
            const bool check = plan.checkMnemonics && plan.before.text != plan.after.text;
            undoStack_.push(
                new RenameEntry(stepName(133), context(), std::move(plan), *treeFocus_));
            if (check) {
                // Once the editor has closed, since the check may start renaming again.
                QMetaObject::invokeMethod(
                    this, [this, key = node.key] { checkRenamedMnemonic(key); },
                    Qt::QueuedConnection);
            }
        }
    };
    // A click on the selected entry renames it only for those who asked for it; F2 is a key
    // of the window (frmMainItems.cpp).
    treeView_->setEditTriggers(editTriggers());
    connect(actions_->action("mnuEditRename"), &QAction::triggered, this, &frmMain::startRenaming);

    // Case-insensitive, locale-aware order of the prepared texts.
    auto collator = std::make_shared<QCollator>();
    // The collator is shared, so every copy of compare made by the [=] lambdas below uses the same
    // instance, which lives as long as any copy. compare returns a negative, zero or positive
    // result like QCollator::compare.
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    const auto compare = [collator](const std::string& a, const std::string& b) {
        return collator->compare(QString::fromStdString(a), QString::fromStdString(b));
    };
    // The current node is passed to SortEntries, so it stays selected after the reorder; an empty
    // plan means nothing moves and the selection is only shown again.
    const auto sort = [this](int number, SortPlan plan) {
        MenuNode* selected = const_cast<MenuNode*>(currentNode_);
        if (plan.empty()) {
            showAndFocus(selected);
            return;
        }
        undoStack_.push(
            new SortEntries(stepName(number), context(), std::move(plan), *treeFocus_, selected));
    };
    // Plans are computed when the action fires, against the document and selection of that moment.
    connect(actions_->action("mnuEditSortAllMenu"), &QAction::triggered, this,
            [=, this] { sort(156, PlanSortAllMenus(context(), compare)); });
    connect(actions_->action("mnuEditSortSelectedMenu"), &QAction::triggered, this,
            [=, this] { sort(157, PlanSortSelectedMenu(context(), selectedNode(), compare)); });
    connectItemCommands();

    // The Delete key deletes an entry only from the tree, never from a field.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, treeView_);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &frmMain::deleteEntry);
    // Stored before the filters are installed, since eventFilter recognises the viewport by this
    // pointer.
    treeViewport_ = treeView_->viewport();
    treeView_->installEventFilter(this);
    treeViewport_->installEventFilter(this);
}

// Returning true swallows the event. Ctrl+Up, Ctrl+Down and Ctrl+Right are swallowed even when
// their action is disabled or hidden, so the tree's own Ctrl+arrow navigation never runs.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Only the tree's own events, looked at by pointer: the filter also sees the tree's last
    // events while it is being destroyed.
    if (watched != treeView_ && watched != treeViewport_) {
        return QMainWindow::eventFilter(watched, event);
    }
    const auto editing = [this] { return treeView_->property("editingEnabled").toBool(); };
    if (watched == treeView_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        // Masked to Ctrl, Alt and Shift, so a keypad Enter, which also carries Qt::KeypadModifier,
        // still compares equal to NoModifier.
        if (modifiers == Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
             key->key() == Qt::Key_Right)) {
            const char* entry = key->key() == Qt::Key_Up     ? "mnuEditMoveUp"
                                : key->key() == Qt::Key_Down ? "mnuEditMoveDown"
                                                             : "mnuEditMoveTo";
            QAction* action = actions_->action(entry);
            if (action->isEnabled() && action->isVisible()) {
                action->trigger();
            }
            return true;
        }
        // Enter of an open title editor reaches the tree too; only the tree's own opens.
        if (modifiers == Qt::NoModifier && treeView_->hasFocus() &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            openInTc();
            return true;
        }
        // Alt+Enter opens Properties only when that action is enabled, and is swallowed either
        // way.
        if (modifiers == Qt::AltModifier &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (actions_->action("mnuEditProperties")->isEnabled()) {
                actions_->action("mnuEditProperties")->trigger();
            }
            return true;
        }
    }
    // On release of the Menu key the Edit menu pops up at the centre of the current row;
    // visualRect is in viewport coordinates, hence mapping through the viewport.
    if (watched == treeView_ && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu && editing()) {
        actions_->menu("mnuEdit")->popup(
            treeViewport_->mapToGlobal(treeView_->visualRect(treeView_->currentIndex()).center()));
        return true;
    }
    // The menu is shown on the right button's release; the ContextMenu event below is swallowed so
    // that no second menu appears.
    if (watched == treeViewport_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && editing()) {
            actions_->menu("mnuEdit")->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    if (watched == treeViewport_ && event->type() == QEvent::ContextMenu) {
        return true;  // the release of the button shows the menu
    }
    // Drag events are only watched here: handleTreeDrag returns false for each event type, so they
    // still reach the view, which keeps its own drag state.
    if (watched == treeViewport_ && handleTreeDrag(event)) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The undo and redo actions come from the QUndoStack, so their enabled state and texts follow the
// history. They go before the Edit menu's first action, followed by a separator; with an empty
// menu first is null and insertAction appends. Adding them to the window keeps their shortcuts
// active while the menu is closed.
void frmMain::setUpUndo() {
    QMenu* edit = actions_->menu("mnuEdit");
    QAction* first = edit->actions().isEmpty() ? nullptr : edit->actions().first();
    QAction* undo = undoStack_.createUndoAction(this, QString::fromStdString(text(3903)));
    undo->setObjectName(QStringLiteral("mnuEditUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undoStack_.createRedoAction(this, QString::fromStdString(text(3904)));
    redo->setObjectName(QStringLiteral("mnuEditRedo"));
    redo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    edit->insertAction(first, undo);
    edit->insertAction(first, redo);
    edit->insertSeparator(first);
    addAction(undo);
    addAction(redo);
    // The changed flag follows the history: back at the saved state there is nothing to save.
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &frmMain::followHistory);
    // Enter in the property pane moves on to the next item, and each field edit becomes an undo
    // step through editField.
    connect(pane_, &PropertyPane::enterPressed, this, &frmMain::goToNextItem);
    connect(pane_, &PropertyPane::fieldEdited, this,
            [this](ItemField field, const std::string& value) {
                editField(static_cast<int>(field), value);
            });
}

// Only an item's fields are edited. kNames is indexed by the ItemField value, so its order must
// follow that enum's order. The Iconic field names its step by the chosen value: "1" gives 3069,
// "-1" gives 3070 and anything else 3068. The step changes the row currentSlot_ in the document's
// table.
void frmMain::editField(int field, const std::string& value) {
    if (currentNode_ == nullptr || !currentNode_->isItem()) {
        return;
    }
    const auto which = static_cast<ItemField>(field);
    static const int kNames[] = {301, 302, 303, 3068, 308, 307};
    int number = kNames[field];
    // The window state's step is named after the chosen state.
    if (which == ItemField::Iconic) {
        number = value == "1" ? 3069 : value == "-1" ? 3070 : 3068;
    }
    QString name = stepName(number).remove(':');
    undoStack_.push(new SetItemField(document_, currentSlot_, which, value, name, *fieldFocus_,
                                     selectionNumber_));
}

// Walks only the following siblings, skipping separators and submenus; at the end of the menu
// nothing happens, with no wrap-around and no descent into submenus.
void frmMain::goToNextItem() {
    if (currentNode_ == nullptr) {
        return;
    }
    for (MenuNode* next = currentNode_->nextSibling(); next != nullptr;
         next = next->nextSibling()) {
        if (!next->isSeparator() && !next->isSubmenu()) {
            showNode(next);
            return;
        }
    }
}

// slot indexes the document's table; that row's NodeKey is looked up, and a key not found gives
// null, which showNode ignores.
void frmMain::showSlot(std::size_t slot) {
    showNode(document_.findNode(document_.table()[slot].NodeKey));
}

}  // namespace vexlo::gui
