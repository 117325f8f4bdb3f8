// The main window's own behaviour around reads, saves and its controls: what is enabled,
// checked and shown, and when there is something to save.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "gui/app/MainActions.h"

using vexlo::gui::test::At;
using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

namespace {

// The three view-menu actions that choose a program mode. checkedModes counts how many of them are
// checked, so a count of exactly one means they act as a single choice.
const char* const kModeEntries[] = {"mnuViewStartMenu", "mnuViewDirectoryMenu",
                                    "mnuViewExtendedCommands"};

}  // namespace

// Each slot gets a fresh fixture from init and opens a window. It then drives actions, widgets and
// the undo stack, and checks the document's changed flag, the window's modified marker and the
// bytes in wincmd.
class WindowBehaviourTest : public QObject {
    Q_OBJECT

private:
    // init rebuilds this before every test slot, so files and queued prompts from one test never
    // reach the next.
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    // Looks a line edit up by object name. Callers use the result without a null check, so the
    // name must exist in the window.
    QLineEdit* field(vexlo::gui::frmMain& window, const char* name) {
        return window.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // Each name in kModeEntries must resolve to an action, because the result of action() is
    // dereferenced directly.
    int checkedModes(vexlo::gui::frmMain& window) {
        int checked = 0;
        for (const char* entry : kModeEntries) {
            checked += window.actions().action(entry)->isChecked() ? 1 : 0;
        }
        return checked;
    }

private slots:
    // Qt Test runs init before each slot. wincmd then holds Notes (cm_List) and Exit (cm_Exit) in
    // [user], plus one Home entry in [DirMenu], all with CRLF line ends that later byte
    // comparisons depend on.
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        QVERIFY(fx_->folder->isValid());
        Write(fx_->wincmd,
              "[user]\r\nmenu1=Notes\r\ncmd1=cm_List\r\nmenu2=Exit\r\ncmd2=cm_Exit\r\n"
              "[DirMenu]\r\nmenu1=Home\r\ncmd1=cd Z:\\\r\n");
    }

    // restricted.ini sets RestrictInterface=1. AddCommand is enabled after the first read, and
    // opening this file through File Open must disable it along with the whole Toolbar1.
    void openingARestrictedMenuDisablesEditing() {
        const QString restricted = fx_->folder->path() + "/restricted.ini";
        Write(restricted, "[Configuration]\r\nRestrictInterface=1\r\n[user]\r\nmenu1=A\r\n");
        auto window = fx_->openStartMenu();
        QVERIFY(window->actions().action("mnuEditAddCommand")->isEnabled());
        // The path is queued as the answer to the file choice that mnuFileOpen asks for.
        fx_->prompts.choices.push_back(fx_->tcPath(restricted));
        window->actions().action("mnuFileOpen")->trigger();
        QVERIFY(!window->actions().action("mnuEditAddCommand")->isEnabled());
        QVERIFY(!window->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->isEnabled());
    }

    // Yes to the save question, then no file chosen: the file holds the edit, so undoing it
    // leaves something to save.
    void aSaveBeforeACancelledOpenIsTheNewCleanState() {
        // Row {0} is Notes. Selecting all and typing replaces cm_List with cm_Edit, which marks
        // the document changed.
        auto window = fx_->openStartMenu();
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {0}));
        QLineEdit* command = field(*window, "txtCommand");
        command->setFocus();
        command->selectAll();
        QTest::keyClicks(command, "cm_Edit");
        QVERIFY(window->document().changed());
        // Queued answers are taken in order: Yes to the save question, then no file (nullopt) for
        // the open, so the open is cancelled only after the save has happened.
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::Yes);
        fx_->prompts.choices.push_back(std::nullopt);
        window->actions().action("mnuFileOpen")->trigger();
        // The save reached wincmd and cleared the flag, so the state with cm_Edit is now the clean
        // one.
        QVERIFY(ReadAll(fx_->wincmd).contains("cmd1=cm_Edit"));
        QVERIFY(!window->document().changed());
        // Undoing the typing brings back cm_List, which now differs from the file. Both the
        // document flag and the window's modified marker must therefore be set.
        window->undoStack().undo();
        QVERIFY(window->document().changed());
        QVERIFY(window->isWindowModified());
    }

    // Changed tracking compares against the state as read, not the undo history. Typing one letter
    // and deleting it must leave no undo step and nothing to save.
    void aLetterTypedAndDeletedLeavesNothingToSave() {
        auto window = fx_->openStartMenu();
        QAction* save = window->actions().action("mnuFileSave");
        QVERIFY2(!save->isEnabled(), "nothing to save after a read");
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {0}));
        // Both fields get the same check. end(false) moves the caret to the end without selecting,
        // so the x is appended rather than replacing the text.
        for (const char* name : {"txtCommand", "txtParameters"}) {
            QLineEdit* edit = field(*window, name);
            edit->setFocus();
            edit->end(false);
            QTest::keyClicks(edit, "x");
            QVERIFY(window->document().changed());
            QVERIFY(save->isEnabled());
            // The toolbar button Toolbar1_b follows the same enabled state as the Save action.
            QVERIFY(window->findChild<QWidget*>(QStringLiteral("Toolbar1_b"))->isEnabled());
            QTest::keyClick(edit, Qt::Key_Backspace);
            QVERIFY2(!window->document().changed(), name);
            QVERIFY(!window->isWindowModified());
            QVERIFY(!save->isEnabled());
            // Zero steps means the type-and-delete pair left nothing on the stack, not just an
            // undoable pair.
            QCOMPARE(window->undoStack().count(), 0);
        }
        // Nothing was written. The first 30 bytes, "[user]" (8 with CRLF) plus "menu1=Notes" (13)
        // plus "cmd1=cm_L" (9), still show the original command.
        QCOMPARE(ReadAll(fx_->wincmd).left(30), QByteArray("[user]\r\nmenu1=Notes\r\ncmd1=cm_L"));
    }

    // Each letter is a step that shows the record again; the caret stays where the user types.
    void typingInTheMiddleOfAFieldKeepsTheCaret() {
        // With the caret at 2, typing "ab" into cm_List gives cmab_List with the caret at 4, not
        // at the end of the text.
        auto window = fx_->openStartMenu();
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {0}));
        QLineEdit* edit = field(*window, "txtCommand");
        edit->setFocus();
        const QString before = edit->text();
        edit->setCursorPosition(2);
        QTest::keyClicks(edit, "ab");
        QCOMPARE(edit->text(), before.left(2) + "ab" + before.mid(2));
        QCOMPARE(edit->cursorPosition(), 4);
        // Undo and redo restore the exact text, so the typed letters are recorded on undoStack.
        window->undoStack().undo();
        QCOMPARE(edit->text(), before);
        window->undoStack().redo();
        QCOMPARE(edit->text(), before.left(2) + "ab" + before.mid(2));
    }

    // Import replaces the document without a question, so it can be taken back.
    void importIsOneStepThatCanBeUndone() {
        // other.ini holds a single entry, Theirs, so a successful import leaves one row under the
        // root.
        const QString other = fx_->folder->path() + "/other.ini";
        Write(other, "[user]\r\nmenu1=Theirs\r\ncmd1=cm_Exit\r\n");
        auto window = fx_->openStartMenu();
        const QAbstractItemModel* model = window->treeView()->model();
        window->treeView()->setCurrentIndex(At(model, {0}));
        QLineEdit* command = field(*window, "txtCommand");
        command->setFocus();
        command->selectAll();
        // cm_Mine is an unsaved edit that the import replaces and the first undo must bring back.
        QTest::keyClicks(command, "cm_Mine");
        fx_->prompts.choices.push_back(fx_->tcPath(other));
        window->actions().action("mnuFileImportMenu")->trigger();
        QCOMPARE(model->rowCount(At(model, {})), 1);
        QCOMPARE(model->data(At(model, {0})).toString(), QStringLiteral("Theirs"));
        QVERIFY(window->document().changed());
        // The top step's undo text is "Import", so the whole replacement is a single step.
        QCOMPARE(window->undoStack().undoText(), QStringLiteral("Import"));

        // The first undo restores both rows. The document stays changed because cm_Mine was never
        // saved. The second undo removes the typing and reaches the state as read.
        window->undoStack().undo();
        QCOMPARE(model->rowCount(At(model, {})), 2);
        window->treeView()->setCurrentIndex(At(model, {0}));
        QCOMPARE(command->text(), QStringLiteral("cm_Mine"));  // the unsaved edit is back
        QVERIFY(window->document().changed());
        window->undoStack().undo();
        QVERIFY(!window->document().changed());
        // Two redos reapply the typing and then the import. Saving afterwards writes Theirs at the
        // start of wincmd.
        window->undoStack().redo();
        window->undoStack().redo();
        QCOMPARE(model->data(At(model, {0})).toString(), QStringLiteral("Theirs"));
        window->actions().action("mnuFileSave")->trigger();
        QVERIFY(ReadAll(fx_->wincmd).startsWith("[user]\r\nmenu1=Theirs\r\ncmd1=cm_Exit\r\n"));
    }

    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand as a user's
    // choice would. Index 2 must name the step "Run Maximized", and index 1 "Run Minimized".
    void theWindowStatesStepIsNamedAfterTheChosenState() {
        auto window = fx_->openStartMenu();
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {0}));
        auto* states = window->findChild<QComboBox*>(QStringLiteral("cboWindowState"));
        const QStringList expected = {"Run Maximized", "Run Minimized"};
        for (int i = 0; i < 2; ++i) {
            const int index = i == 0 ? 2 : 1;
            states->setCurrentIndex(index);
            emit states->activated(index);
            QCOMPARE(window->undoStack().undoText(), expected[i]);
        }
    }

    void theModeEntriesAreOneChoice() {
        auto window = fx_->openStartMenu();
        QAction* start = window->actions().action("mnuViewStartMenu");
        // Triggering the checkable action that is already checked must not leave it unchecked.
        start->trigger();  // the current mode's key keeps it chosen
        QVERIFY(start->isChecked());
        QCOMPARE(checkedModes(*window), 1);

        // With a pending change and Cancel queued for the save question, the switch to Directory
        // Menu is refused. The mode, the checked action and cboProgramMode (index 0) all stay on
        // Start Menu.
        window->document().SetDocumentChanged(true);
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::Cancel);
        window->actions().action("mnuViewDirectoryMenu")->trigger();
        QCOMPARE(window->mode(), vexlo::ProgramMode::StartMenu);
        QVERIFY(start->isChecked());
        QCOMPARE(checkedModes(*window), 1);
        QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("cboProgramMode"))->currentIndex(),
                 0);
    }

    void aLockedModeHidesTheModeBox() {
        // Each pass opens a new window. --lock-mode must hide both the mode combo box and the
        // Directory Menu view action.
        for (const bool locked : {false, true}) {
            auto window =
                fx_->openShown(locked ? std::vector<std::string>{"--start-menu", "--lock-mode"}
                                      : std::vector<std::string>{"--start-menu"});
            auto* box = window->findChild<QComboBox*>(QStringLiteral("cboProgramMode"));
            QCOMPARE(box->isVisible(), !locked);
            QCOMPARE(window->actions().action("mnuViewDirectoryMenu")->isVisible(), !locked);
        }
    }

    void aChosenFileShowsAPictureWithFileIcons() {
        // This settings file turns ShowFileIcon on. With it, choosing tool.txt with F9 on the tree
        // must give row 0 a non-null decoration icon.
        Write(fx_->folder->filePath(QStringLiteral("vexlo tc editors.ini")),
              "[StartMenuEditor]\r\nShowFileIcon=1\r\n");
        const QString program = fx_->folder->path() + "/tool.txt";
        Write(program, "text");
        auto window = fx_->openStartMenu();
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {0}));
        fx_->prompts.choices.push_back(fx_->tcPath(program));
        // The chosen path is queued before F9, and the tree has focus so the key reaches it.
        window->treeView()->setFocus();
        QTest::keyClick(window->treeView(), Qt::Key_F9);
        QVERIFY(window->document().changed());
        const QModelIndex item = At(window->treeView()->model(), {0});
        const auto picture = window->treeView()->model()->data(item, Qt::DecorationRole);
        QVERIFY(!picture.value<QIcon>().isNull());
    }

    // A single click only chooses the menu, also where views activate items on one click;
    // Enter or a double click accepts.
    void moveToAcceptsOnlyWhenAsked() {
        // A Tools submenu (its -Tools and -- lines), then Exit at row 1, which is the entry being
        // moved.
        Write(fx_->wincmd, "[user]\r\nmenu1=-Tools\r\nmenu2=--\r\nmenu3=Exit\r\ncmd3=cm_Exit\r\n");
        auto window = fx_->openStartMenu();
        QTreeView* tree = window->treeView();
        tree->setCurrentIndex(At(tree->model(), {1}));
        bool stillOpenAfterClick = false;
        // The Move To dialog is modal, so trigger() blocks. This zero-delay timer runs inside the
        // dialog's event loop to drive it.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            auto* menus = dialog->findChild<QTreeWidget*>(QStringLiteral("tvwMenus"));
            QTreeWidgetItem* tools =
                menus->findItems(QStringLiteral("Tools"), Qt::MatchExactly | Qt::MatchRecursive)
                    .first();
            const QPoint at = menus->visualItemRect(tools).center();
            QTest::mouseClick(menus->viewport(), Qt::LeftButton, {}, at);
            // The flag records whether the dialog is still visible after a click and an
            // activation. QVERIFY in a lambda only returns from the lambda, so the flag is checked
            // after trigger returns.
            emit menus->itemActivated(tools, 0);  // what one-click desktops send
            stillOpenAfterClick = dialog->isVisible();
            // Return is the accepting input here. It closes the dialog and lets trigger() return.
            QTest::keyClick(menus, Qt::Key_Return);
        });
        window->actions().action("mnuEditMoveTo")->trigger();
        QVERIFY(stillOpenAfterClick);
        QCOMPARE(tree->model()->rowCount(At(tree->model(), {0})), 1);  // Exit moved into Tools
    }
};

// Qt Test entry point for this class. The moc include supplies the Q_OBJECT code for a class
// defined in a .cpp file.
VEXLO_GUI_TEST_MAIN(WindowBehaviourTest)
#include "WindowBehaviourTest.moc"
