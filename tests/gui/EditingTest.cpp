/*
 * Opens the main window on small menu files and checks single editing features: the tree's
 * entries, the detail fields, the undo stack and the bytes each save writes. Every test function
 * gets a new WindowFixture from init(), which writes kStartMenu unless the test writes another
 * file before opening the window. Entries are addressed by row paths through At, where an empty
 * path is the root, and Children reads an entry's children as one "|"-joined string. Prompts are
 * scripted by queueing answers and chosen files in the fixture's prompts before the action that
 * asks, then checking what was asked, the start folders and the beeps afterwards.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "gui/app/MainActions.h"

using vexlo::gui::test::At;
using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

namespace {

// The texts of a node's children, joined by "|".
QString Children(const QAbstractItemModel* model, std::initializer_list<int> rows) {
    // With an empty row list At gives the root, so Children(model, {}) lists the top-level
    // entries, "Tools|Exit" for kStartMenu.
    const QModelIndex parent = At(model, rows);
    QStringList texts;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        texts.append(model->data(model->index(row, 0, parent)).toString());
    }
    return texts.join('|');
}

// Accepts the Move To dialog, once it shows, with the menu of that text chosen.
void AcceptMoveToWhenShown(const QString& destination) {
    // Fires once the dialog's modal loop processes events. A failed QVERIFY here returns only from
    // the lambda, so the failure is recorded but the test function goes on.
    QTimer::singleShot(0, [destination] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        auto* menus = dialog->findChild<QTreeWidget*>(QStringLiteral("tvwMenus"));
        // Searches nested entries as well; the first match is taken, so the destination text has
        // to be unique in the dialog.
        const auto found = menus->findItems(destination, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        menus->setCurrentItem(found.first());
        dialog->accept();
    });
}

// Whether the tree has an entry open for renaming.
bool Renaming(const QTreeView* tree) {
    QWidget* focus = QApplication::focusWidget();
    // Renaming is taken to be under way when a line edit inside the tree's viewport holds the
    // focus.
    return qobject_cast<QLineEdit*>(focus) != nullptr && tree->viewport()->isAncestorOf(focus);
}

void Drop(QWidget* target, const QList<QUrl>& urls, Qt::KeyboardModifiers modifiers = {}) {
    QMimeData data;
    data.setUrls(urls);
    const QPointF at(5, 5);
    // The enter event comes first, as in a real drag; both events carry the same point, data and
    // modifiers, so a Ctrl-drop can be told apart from a plain one.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &drop);
}

// "-Tools" opens a submenu that "--" closes, so the root holds Tools and Exit, and Notes sits at
// {0, 0}.
const char* const kStartMenu =
    "[user]\r\nmenu1=-Tools\r\nmenu2=Notes\r\ncmd2=cm_List\r\nparam2=x.txt\r\nmenu3=--\r\n"
    "menu4=Exit\r\ncmd4=cm_Exit\r\n";

}  // namespace

class EditingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    void trigger(vexlo::gui::frmMain& window, const char* name) {
        window.actions().action(name)->trigger();
    }
    QLineEdit* field(vexlo::gui::frmMain& window, const char* name) {
        return window.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    void select(vexlo::gui::frmMain& window, std::initializer_list<int> rows) {
        // Row paths are resolved against the current model each time, so they stay valid after
        // edits that rebuild rows.
        window.treeView()->setCurrentIndex(At(window.treeView()->model(), rows));
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        // Fails before any file is written when the folder could not be made.
        QVERIFY(fx_->folder->isValid());
        Write(fx_->wincmd, kStartMenu);
    }

    void addsWhereTheSelectionSays() {
        auto window = fx_->openStartMenu();
        const QAbstractItemModel* model = window->treeView()->model();
        select(*window, {0});  // a submenu: inside it, as its last entry
        trigger(*window, "mnuEditAddCommand");
        QCOMPARE(Children(model, {0}), QStringLiteral("Notes|Start Menu Item 5"));  // the next line
        QCOMPARE(window->treeView()->currentIndex(), At(model, {0, 1}));
        QVERIFY(window->treeView()->hasFocus());
        select(*window, {0, 0});  // an item: right after it
        trigger(*window, "mnuEditAddseparator");
        // The separator just added is now selected, so the new command goes right after it.
        trigger(*window, "mnuEditAddCommand");
        QCOMPARE(Children(model, {0}),
                 QStringLiteral("Notes|--------------------------------|Start Menu Item 7|"
                                "Start Menu Item 5"));

        // A new menu goes last into the root and is renamed at once.
        trigger(*window, "mnuEditAddMenu");
        QVERIFY(Renaming(window->treeView()));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "Games");
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the renaming ends after the key
        QCOMPARE(Children(model, {}), QStringLiteral("Tools|Exit|Games"));
        select(*window, {1});
        trigger(*window, "mnuEditAddSubMenu");  // after a selected item
        QVERIFY(Renaming(window->treeView()));
        // Escape ends the renaming and keeps the default name "Submenu 1".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(Children(model, {}), QStringLiteral("Tools|Exit|Submenu 1|Games"));

        trigger(*window, "mnuFileSave");
        // Separators are written as "-" and every submenu, even an empty one, gets its closing
        // "--". The closing line of Tools moves from menu3 to menu6, behind the two entries added
        // inside it.
        QCOMPARE(ReadAll(fx_->wincmd),
                 QByteArray("[user]\r\nmenu1=-Tools\r\nmenu2=Notes\r\ncmd2=cm_List\r\n"
                            "param2=x.txt\r\nmenu3=-\r\nmenu4=Start Menu Item 7\r\n"
                            "menu5=Start Menu Item 5\r\nmenu6=--\r\nmenu7=Exit\r\ncmd7=cm_Exit\r\n"
                            "menu8=-Submenu 1\r\nmenu9=--\r\nmenu10=-Games\r\nmenu11=--\r\n"));
    }

    void theItemLimitRefusesNewEntries() {
        QByteArray menu = "[user]\r\n";
        // 198 one-line entries, one short of the 199 that the limit message names.
        for (int i = 1; i <= 198; ++i) {
            menu += "menu" + QByteArray::number(i) + "=Item\r\ncmd" + QByteArray::number(i) +
                    "=cm_Exit\r\n";
        }
        Write(fx_->wincmd, menu);
        auto window = fx_->openStartMenu();
        const QAbstractItemModel* model = window->treeView()->model();
        // A menu needs an opening and a closing line and only one line is left, so both menu
        // commands are refused without a prompt.
        trigger(*window, "mnuEditAddMenu");  // no room for its two lines: refused silently
        trigger(*window, "mnuEditAddSubMenu");
        QCOMPARE(model->rowCount(At(model, {})), 198);
        QVERIFY(fx_->prompts.asked.empty());
        trigger(*window, "mnuEditAddCommand");
        QCOMPARE(model->rowCount(At(model, {})), 199);
        // The 200th line is refused, this time with a message that names 199.
        trigger(*window, "mnuEditAddCommand");  // the limit, with its message
        QCOMPARE(model->rowCount(At(model, {})), 199);
        QCOMPARE(fx_->prompts.asked.size(), std::size_t{1});
        QVERIFY(fx_->prompts.asked[0].find("199") != std::string::npos);
        QCOMPARE(window->undoStack().count(), 1);  // refusals leave no step behind
    }

    void renameRulesOfTheMenus() {
        auto window = fx_->openStartMenu();
        QAbstractItemModel* model = window->treeView()->model();
        select(*window, {});
        trigger(*window, "mnuEditRename");  // the root keeps its name
        QCOMPARE(fx_->prompts.beeps, 1);
        QVERIFY(!Renaming(window->treeView()));
        QVERIFY(!(model->flags(At(model, {})) & Qt::ItemIsEditable));
        // Returns true, yet a title made only of blanks is not taken.
        QVERIFY(model->setData(At(model, {1}), QStringLiteral("   ")));
        QCOMPARE(model->data(At(model, {1})).toString(), QStringLiteral("Exit"));
        QCOMPARE(window->undoStack().count(), 0);  // blanks keep the old title: no step
        // The "&" is written as typed, and the "-" prefix still marks it as a menu in the saved
        // line.
        model->setData(At(model, {0}), QStringLiteral("&Programs"));
        trigger(*window, "mnuFileSave");
        QVERIFY(ReadAll(fx_->wincmd).startsWith("[user]\r\nmenu1=-&Programs\r\n"));
    }

    void renameRulesOfTheExtendedCommands() {
        Write(fx_->folder->filePath(QStringLiteral("Usercmd.ini")),
              "[em_a]\r\ncmd=a.exe\r\n[em_b]\r\ncmd=b.exe\r\n");
        auto window = fx_->openShown({"--extended-commands"});
        QAbstractItemModel* model = window->treeView()->model();
        QCOMPARE(Children(model, {0}), QStringLiteral("em_a|em_b"));
        QVERIFY(!(model->flags(At(model, {0})) & Qt::ItemIsEditable));  // the file node
        select(*window, {0, 1});
        QVERIFY(model->setData(At(model, {0, 1}), QStringLiteral("a")));
        // "em_a" is already taken, so the new name gets "_(2)", and the tooltip shows the typed
        // name with " (2)".
        QCOMPARE(model->data(At(model, {0, 1})).toString(), QStringLiteral("em_a_(2)"));
        QCOMPARE(field(*window, "txtToolTip")->text(), QStringLiteral("a (2)"));
        window->undoStack().undo();
        QCOMPARE(model->data(At(model, {0, 1})).toString(), QStringLiteral("em_b"));
        QCOMPARE(field(*window, "txtToolTip")->text(), QString());
        select(*window, {});  // the root stands for the first file
        QCOMPARE(window->treeView()->currentIndex(), At(model, {0}));
    }

    // Lines other than the six keys and a header's spelling stay with the command when it is
    // renamed, and come back with it when a saved delete is undone.
    void aCommandKeepsItsOwnBytesThroughRenameAndDelete() {
        const QString usercmd = fx_->folder->filePath(QStringLiteral("Usercmd.ini"));
        // A header with a trailing space, a hotkey line, a comment line and blank lines at the end
        // all have to survive the rename and the delete.
        const QByteArray original =
            "[em_a] \r\ncmd=a.exe\r\nhotkey=x\r\n; note\r\n\r\n[em_b]\r\ncmd=b.exe\r\n\r\n\r\n";
        Write(usercmd, original);
        auto window = fx_->openShown({"--extended-commands"});
        QAbstractItemModel* model = window->treeView()->model();
        select(*window, {0, 0});
        QVERIFY(model->setData(At(model, {0, 0}), QStringLiteral("c")));
        trigger(*window, "mnuFileSave");
        // The header is written without its space and a menu line for the new title follows cmd,
        // while the hotkey and comment lines stay under the command.
        QCOMPARE(ReadAll(usercmd),
                 QByteArray("[em_c]\r\ncmd=a.exe\r\nmenu=c\r\nhotkey=x\r\n; note\r\n\r\n"
                            "[em_b]\r\ncmd=b.exe\r\n\r\n\r\n"));
        window->undoStack().undo();
        trigger(*window, "mnuFileSave");
        QCOMPARE(ReadAll(usercmd), original);

        select(*window, {0, 0});
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::Yes);
        trigger(*window, "mnuEditDelete");
        trigger(*window, "mnuFileSave");
        QCOMPARE(ReadAll(usercmd), QByteArray("[em_b]\r\ncmd=b.exe\r\n\r\n\r\n"));
        window->undoStack().undo();
        trigger(*window, "mnuFileSave");
        // Undoing the saved delete restores the block with its own bytes, including the space in
        // its header.
        QCOMPARE(ReadAll(usercmd), original);
    }

    void typingMergesIntoOneStepPerFieldAndSelection() {
        auto window = fx_->openStartMenu();
        QLineEdit* parameters = field(*window, "txtParameters");
        select(*window, {1});
        QTest::keyClicks(parameters, "ab");
        // Two keystrokes in the same field and selection make one step.
        QCOMPARE(window->undoStack().count(), 1);
        select(*window, {0, 0});
        select(*window, {1});
        QTest::keyClicks(parameters, "d");
        QCOMPARE(window->undoStack().count(), 2);  // a new selection starts a new step
        QTest::keyClicks(field(*window, "txtStartPath"), "c");
        QCOMPARE(window->undoStack().count(), 3);  // and so does another field
        window->undoStack().undo();
        window->undoStack().undo();
        QCOMPARE(parameters->text(), QStringLiteral("ab"));
    }

    void windowStatesShownFromTheRecords() {
        Write(fx_->wincmd,
              "[user]\r\nmenu1=A\r\ncmd1=a\r\niconic1=1\r\nmenu2=B\r\ncmd2=b\r\niconic2=7\r\n"
              "menu3=C\r\ncmd3=c\r\niconic3=-1\r\nmenu4=D\r\ncmd4=d\r\n");
        auto window = fx_->openStartMenu();
        auto* state = window->findChild<QComboBox*>(QStringLiteral("cboWindowState"));
        // Pairs of row and expected combo index; D, with no iconic line, shows entry 0.
        const std::pair<int, int> shown[] = {{0, 1}, {1, 1}, {2, 2}, {1, 2}, {3, 0}};
        for (const auto& [row, entry] : shown) {
            select(*window, {row});
            QCOMPARE(state->currentIndex(), entry);
        }
        QVERIFY(!window->document().changed());  // showing changes nothing
    }

    void expandingAndCollapsingTheTree() {
        Write(fx_->wincmd,
              "[user]\r\nmenu1=-Tools\r\nmenu2=-Deep\r\nmenu3=X\r\ncmd3=x\r\nmenu4=--\r\n"
              "menu5=--\r\nmenu6=Exit\r\ncmd6=cm_Exit\r\n");
        auto window = fx_->openStartMenu();
        QTreeView* tree = window->treeView();
        const QAbstractItemModel* model = tree->model();
        trigger(*window, "mnuViewExpandAll");
        QVERIFY(tree->isExpanded(At(model, {0, 0})));
        select(*window, {0, 0, 0});
        trigger(*window, "mnuViewCollapseAll");
        QVERIFY(tree->isExpanded(At(model, {})));  // the root stays open
        QVERIFY(!tree->isExpanded(At(model, {0})));
        QCOMPARE(tree->currentIndex(), At(model, {0}));  // the first entry
        QVERIFY(tree->hasFocus());
        // Collapsing the root is not kept: it stays open.
        tree->collapse(At(model, {}));
        QVERIFY(tree->isExpanded(At(model, {})));
    }

    void aClickOnTheSelectedEntryRenamesItWhenAskedFor() {
        for (const bool oneClick : {false, true}) {
            init();
            // A settings file in the fixture's folder turns click-to-rename on; the empty file
            // leaves it off.
            Write(fx_->folder->filePath(QStringLiteral("vexlo tc editors.ini")),
                  oneClick ? "[Common]\r\nOneClickToRenameItem=1\r\n" : "");
            auto window = fx_->openStartMenu();
            QTreeView* tree = window->treeView();
            select(*window, {1});
            const QPoint at = tree->visualRect(At(tree->model(), {1})).center();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
            // Waits past the double-click interval so a click-to-rename that has to rule out a
            // double click has had time to open its editor.
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            QCOMPARE(Renaming(tree), oneClick);
        }
    }

    void theTreeOffersTheEditMenu() {
        auto window = fx_->openStartMenu();
        QTreeView* tree = window->treeView();
        QMenu* edit = window->actions().menu("mnuEdit");
        const QPoint at = tree->visualRect(At(tree->model(), {1})).center();
        // A right click selects the entry under the mouse and pops up the Edit menu; the Menu key
        // below pops up the same menu.
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
        QVERIFY(edit->isVisible());
        QCOMPARE(tree->currentIndex(), At(tree->model(), {1}));
        edit->close();
        QTest::keyClick(tree, Qt::Key_Menu);
        QVERIFY(edit->isVisible());
        edit->close();
    }

    void deletingAskedForAndAnswered() {
        auto window = fx_->openStartMenu();
        const QAbstractItemModel* model = window->treeView()->model();
        select(*window, {0});
        window->treeView()->setFocus();
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::No);
        // The prompt names the menu because it has children; No leaves the tree alone and pushes
        // no step.
        QTest::keyClick(window->treeView(), Qt::Key_Delete);
        QCOMPARE(fx_->prompts.asked.back(), std::string("Tools Menu is not empty\nAre you sure?"));
        QCOMPARE(Children(model, {}), QStringLiteral("Tools|Exit"));
        QCOMPARE(window->undoStack().count(), 0);
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::Yes);
        trigger(*window, "mnuEditDelete");
        QCOMPARE(Children(model, {}), QStringLiteral("Exit"));
        QCOMPARE(window->treeView()->currentIndex(), At(model, {0}));  // the next entry
        // The key in a field edits the field; the root cannot go.
        select(*window, {0});
        field(*window, "txtCommand")->setFocus();
        field(*window, "txtCommand")->setCursorPosition(0);
        QTest::keyClick(field(*window, "txtCommand"), Qt::Key_Delete);
        QCOMPARE(Children(model, {}), QStringLiteral("Exit"));
        select(*window, {});
        // The root cannot be deleted: a beep, and the tree stays the same.
        trigger(*window, "mnuEditDelete");
        QCOMPARE(fx_->prompts.beeps, 1);
        QCOMPARE(Children(model, {}), QStringLiteral("Exit"));
    }

    void movesWithKeysAndTheMoveToDialog() {
        Write(fx_->wincmd,
              "[user]\r\nmenu1=-Tools\r\nmenu2=-Sub\r\nmenu3=Deep\r\ncmd3=d\r\nmenu4=--\r\n"
              "menu5=--\r\nmenu6=Exit\r\ncmd6=cm_Exit\r\n");
        auto window = fx_->openStartMenu();
        const QAbstractItemModel* model = window->treeView()->model();
        QTreeView* tree = window->treeView();
        select(*window, {0});
        tree->setFocus();
        tree->expand(At(model, {0}));
        tree->expand(At(model, {0, 0}));
        // Tools is already the first entry, so Ctrl+Up moves nothing and pushes no step.
        QTest::keyClick(tree, Qt::Key_Up, Qt::ControlModifier);  // the first entry stays
        QCOMPARE(window->undoStack().count(), 0);
        QTest::keyClick(tree, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(Children(model, {}), QStringLiteral("Exit|Tools"));
        QCOMPARE(tree->currentIndex(), At(model, {1}));
        QCOMPARE(Children(model, {1, 0}), QStringLiteral("Deep"));  // contents move along
        // The moved submenu ends collapsed; what lies below it keeps its state.
        QVERIFY(!tree->isExpanded(At(model, {1})));
        QVERIFY(tree->isExpanded(At(model, {1, 0})));
        window->undoStack().undo();
        QCOMPARE(Children(model, {}), QStringLiteral("Tools|Exit"));
        QCOMPARE(tree->currentIndex(), At(model, {0}));
        window->undoStack().redo();
        QCOMPARE(Children(model, {}), QStringLiteral("Exit|Tools"));
        QVERIFY(!tree->isExpanded(At(model, {1})));

        // Into its own submenu: refused with the message.
        AcceptMoveToWhenShown(QStringLiteral("Sub"));
        // Ctrl+Right opens Move To; Sub lies inside the selected Tools, so the move is refused
        // with the message.
        QTest::keyClick(tree, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(fx_->prompts.asked.back(),
                 std::string("You cannot move a Menu to its own subMenu !!!"));
        QCOMPARE(Children(model, {}), QStringLiteral("Exit|Tools"));
        select(*window, {0});
        AcceptMoveToWhenShown(QStringLiteral("Sub"));
        trigger(*window, "mnuEditMoveTo");
        QCOMPARE(Children(model, {}), QStringLiteral("Tools"));
        // Moved into Sub, Exit goes in ahead of Sub's own entry.
        QCOMPARE(Children(model, {0, 0}), QStringLiteral("Exit|Deep"));
        // Ctrl+Down and the Move To make two steps; the refused move left none.
        QCOMPARE(window->undoStack().count(), 2);
    }

    void sortingKeepsSeparatorsAfterTheirEntries() {
        Write(fx_->wincmd,
              "[user]\r\nmenu1=Zed\r\ncmd1=z\r\nmenu2=-\r\nmenu3=&apple\r\ncmd3=a\r\n"
              "menu4=mango\r\ncmd4=m\r\n");
        auto window = fx_->openStartMenu();
        trigger(*window, "mnuEditSortAllMenu");
        trigger(*window, "mnuFileSave");
        QCOMPARE(ReadAll(fx_->wincmd),
                 QByteArray("[user]\r\nmenu1=&apple\r\ncmd1=a\r\nmenu2=mango\r\ncmd2=m\r\n"
                            "menu3=Zed\r\ncmd3=z\r\nmenu4=-\r\n"));
    }

    void commandFromAFileInExtendedCommands() {
        Write(fx_->folder->filePath(QStringLiteral("Usercmd.ini")),
              "[em_tool]\r\ncmd=x.exe\r\n[em_old]\r\ncmd=y.exe\r\n");
        auto window = fx_->openShown({"--extended-commands"});
        // With RemoveExtension on, the tooltip below is the file name without ".exe".
        window->session().settings().setFlag(vexlo::Setting::RemoveExtension, true);
        const QAbstractItemModel* model = window->treeView()->model();
        select(*window, {0, 1});
        fx_->prompts.choices.push_back(std::string("C:\\Prog\\my tool.exe"));
        // The chosen file also fills the start path with its folder and the icon file with the
        // file itself.
        QTest::keyClick(window.get(), Qt::Key_F9);
        QCOMPARE(Children(model, {0}), QStringLiteral("em_tool|em_my_tool|em_Extended_Command_1"));
        select(*window, {0, 1});
        QCOMPARE(field(*window, "txtToolTip")->text(), QStringLiteral("my tool"));
        QCOMPARE(field(*window, "txtStartPath")->text(), QStringLiteral("C:\\Prog\\"));
        QCOMPARE(field(*window, "txtIconFile")->text(), QStringLiteral("C:\\Prog\\my tool.exe"));
        // F9 in the icon field chooses the icon file, starting at the present one's folder.
        fx_->prompts.choices.push_back(std::string("C:\\Icons\\tool.ico"));
        field(*window, "txtIconFile")->setFocus();
        QTest::keyClick(field(*window, "txtIconFile"), Qt::Key_F9);
        // The icon chooser starts in the folder of the present icon file.
        QCOMPARE(fx_->prompts.startFolders.back(), std::string("C:\\Prog\\"));
        QCOMPARE(field(*window, "txtIconFile")->text(), QStringLiteral("C:\\Icons\\tool.ico"));
        QCOMPARE(Children(model, {0}), QStringLiteral("em_tool|em_my_tool|em_Extended_Command_1"));

        // The same command again: the user is asked, and No changes nothing.
        select(*window, {0, 0});
        window->treeView()->setFocus();
        // The same path in other letter cases counts as the same command: the prompt says where it
        // already exists, and No leaves the step count unchanged.
        fx_->prompts.choices.push_back(std::string("C:\\PROG\\My Tool.exe"));
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::No);
        const int steps = window->undoStack().count();
        QTest::keyClick(window.get(), Qt::Key_F9);
        QCOMPARE(fx_->prompts.asked.size(), std::size_t{1});
        QVERIFY(fx_->prompts.asked.back().find("already exists in:") != std::string::npos);
        QVERIFY(fx_->prompts.asked.back().find("[Usercmd.ini]") != std::string::npos);
        QCOMPARE(window->undoStack().count(), steps);
        QCOMPARE(Children(model, {0}), QStringLiteral("em_tool|em_my_tool|em_Extended_Command_1"));
    }

    void dropsOnTheFields() {
        QDir(fx_->folder->path()).mkdir(QStringLiteral("data"));
        const QString data = fx_->folder->filePath(QStringLiteral("data"));
        const QString file = fx_->folder->filePath(QStringLiteral("data/run.sh"));
        Write(file, "#!/bin/sh\n");
        Write(fx_->wincmd, "[user]\r\nmenu1=A\r\ncmd1=a\r\nmenu2=B\r\ncmd2=b\r\n");
        auto window = fx_->openStartMenu();
        const QAbstractItemModel* model = window->treeView()->model();
        select(*window, {0});
        // A folder dropped on the command field becomes a "cd" command, checked at the end, titles
        // the entry with the folder name and moves the selection to the next entry.
        Drop(field(*window, "txtCommand"), {QUrl::fromLocalFile(data)});
        QCOMPARE(model->data(At(model, {0})).toString(), QStringLiteral("data"));
        QCOMPARE(window->treeView()->currentIndex(), At(model, {1}));  // on to the next entry
        Drop(field(*window, "txtStartPath"), {QUrl::fromLocalFile(file)});
        // A file dropped on the start path gives its folder, with a trailing separator.
        QCOMPARE(field(*window, "txtStartPath")->text(),
                 QString::fromStdString(fx_->tcPath(data + "/")));
        Drop(field(*window, "txtParameters"), {QUrl::fromLocalFile(file)});
        QCOMPARE(field(*window, "txtParameters")->text(),
                 QString::fromStdString(fx_->tcPath(file)));
        // With Ctrl the dropped file gives a "cd" command as well, as the check after selecting
        // entry B shows.
        Drop(field(*window, "txtCommand"), {QUrl::fromLocalFile(file)}, Qt::ControlModifier);
        select(*window, {1});
        QCOMPARE(field(*window, "txtCommand")->text(),
                 QString::fromStdString("cd " + fx_->tcPath(file)));
        // Anything but files is not taken.
        QMimeData text;
        text.setText(QStringLiteral("typed"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
        QCoreApplication::sendEvent(field(*window, "txtParameters"), &enter);
        // Plain text is refused already at the enter event.
        QVERIFY(!enter.isAccepted());
        select(*window, {0});
        QCOMPARE(field(*window, "txtCommand")->text(),
                 QString::fromStdString("cd " + fx_->tcPath(data)));
    }

    void browseForTheStartPath() {
        Write(fx_->wincmd, "[user]\r\nmenu1=A\r\ncmd1=Z:\\opt\\a\\run.exe\r\n");
        auto window = fx_->openStartMenu();
        fx_->prompts.choices.push_back(std::string("Z:\\work\\"));
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tlbBrowseForFolder")),
                          Qt::LeftButton);
        // Browsing starts in the folder of the command's program.
        QCOMPARE(fx_->prompts.startFolders.back(), std::string("Z:\\opt\\a\\"));
        QLineEdit* startPath = field(*window, "txtStartPath");
        QCOMPARE(startPath->text(), QStringLiteral("Z:\\work\\"));
        QVERIFY(startPath->hasFocus());
        // F10 there browses again, from the start path.
        fx_->prompts.choices.push_back(std::nullopt);
        QTest::keyClick(startPath, Qt::Key_F10);
        QCOMPARE(fx_->prompts.startFolders.back(), std::string("Z:\\work\\"));
        QCOMPARE(window->undoStack().count(), 1);
    }

    void propertiesShowTheTarget() {
        const QString tool = fx_->folder->filePath(QStringLiteral("tool.exe"));
        Write(tool, "MZ");
        Write(fx_->wincmd,
              "[user]\r\nmenu1=Tool\r\ncmd1=" + QByteArray::fromStdString(fx_->tcPath(tool)) +
                  " /x\r\nmenu2=Gone\r\ncmd2=Z:\\nowhere.exe\r\nmenu3=Exit\r\n"
                  "cmd3=cm_Exit\r\n");
        auto window = fx_->openStartMenu();
        std::vector<std::string> opened;
        bool opens = true;
        // Records every folder it is asked to open and reports success through opens, so the
        // failing path can be reached without opening anything.
        window->setFolderOpener([&](const std::string& folder) {
            opened.push_back(folder);
            return opens;
        });
        QAction* properties = window->actions().action("mnuEditProperties");
        select(*window, {0});
        window->treeView()->setFocus();
        // Alt+Return opens the folder of the command's program; the " /x" argument is not part of
        // the path.
        QTest::keyClick(window->treeView(), Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(opened, std::vector<std::string>{fx_->folder->path().toStdString()});
        opens = false;
        properties->trigger();
        // When the folder cannot be opened, a message starting with "File: " and the program path
        // is shown instead.
        QVERIFY(fx_->prompts.asked.back().find("File: " + fx_->tcPath(tool)) == 0);
        select(*window, {1});
        properties->trigger();
        QCOMPARE(fx_->prompts.asked.back(), std::string("File not found."));
        select(*window, {2});  // an internal command has no file
        QVERIFY(!properties->isEnabled());
    }

    void addMeStartsThisProgram() {
        auto window = fx_->openStartMenu();
        const QString program = fx_->folder->filePath(QStringLiteral("vexlo-tc-editors"));
        window->setProgramFile(program.toStdString());
        const QAbstractItemModel* model = window->treeView()->model();
        select(*window, {0, 0});
        // Even with a nested entry selected, Add Me appends a separator and its entry at the end
        // of the root, and the whole addition is one step.
        trigger(*window, "mnuEditAddMe");
        QCOMPARE(Children(model, {}), QStringLiteral("Tools|Exit|--------------------------------|"
                                                     "Change With Vexlo TC Start Menu Editor"));
        QCOMPARE(field(*window, "txtCommand")->text(),
                 QString::fromStdString(fx_->tcPath(program) + " /s"));
        QCOMPARE(window->undoStack().count(), 1);
        window->undoStack().undo();
        QCOMPARE(Children(model, {}), QStringLiteral("Tools|Exit"));
    }

    void everyKindOfEditUndoesAndRedoesToTheSameBytes() {
        auto window = fx_->openStartMenu();
        window->setProgramFile(fx_->folder->filePath(QStringLiteral("vexlo")).toStdString());
        const QByteArray original = ReadAll(fx_->wincmd);
        QTreeView* tree = window->treeView();
        select(*window, {0, 0});
        QTest::keyClicks(field(*window, "txtParameters"), " more");
        window->findChild<QComboBox*>(QStringLiteral("cboWindowState"))->setCurrentIndex(2);
        emit window->findChild<QComboBox*>(QStringLiteral("cboWindowState"))->activated(2);
        trigger(*window, "mnuEditAddCommand");
        trigger(*window, "mnuEditAddseparator");
        trigger(*window, "mnuEditAddSubMenu");
        // Ends the new submenu's renaming with its default name before the next command.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        trigger(*window, "mnuEditAddMenu");
        QTest::keyClicks(QApplication::focusWidget(), "Menu X");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        trigger(*window, "mnuEditAddMe");
        select(*window, {1});
        // Queued before Move Up, to be used by the F9 that follows it.
        fx_->prompts.choices.push_back(std::string("Z:\\bin\\tool"));
        trigger(*window, "mnuEditMoveUp");
        QTest::keyClick(window.get(), Qt::Key_F9);
        select(*window, {0});
        AcceptMoveToWhenShown(QStringLiteral("Menu X"));
        trigger(*window, "mnuEditMoveTo");
        trigger(*window, "mnuEditSortAllMenu");
        select(*window, {0});
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::Yes);
        trigger(*window, "mnuEditDelete");
        tree->model()->setData(At(tree->model(), {0}), QStringLiteral("Renamed"));
        trigger(*window, "mnuFileSave");
        const QByteArray edited = ReadAll(fx_->wincmd);
        QVERIFY(edited != original);

        // Undoes every step, back through the save.
        while (window->undoStack().canUndo()) {
            window->undoStack().undo();
        }
        QVERIFY(window->document().changed());  // the file holds the edits
        trigger(*window, "mnuFileSave");
        QCOMPARE(ReadAll(fx_->wincmd), original);
        while (window->undoStack().canRedo()) {
            window->undoStack().redo();
        }
        trigger(*window, "mnuFileSave");
        QCOMPARE(ReadAll(fx_->wincmd), edited);
    }

    void aStartMenuFromScratchWithTheKeyboardAlone() {
        // A file with only a header and no start menu section, so every entry is made from the
        // keyboard.
        Write(fx_->wincmd, "[Configuration]\r\n");
        auto window = fx_->openStartMenu();
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
            QTest::keyClick(QApplication::focusWidget(), k, m);
            QCoreApplication::processEvents();  // a renaming ends after the key
        };
        const auto type = [](const char* text) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        };
        key(Qt::Key_M, Qt::ControlModifier);  // Add Menu, renamed at once
        type("Tools");
        key(Qt::Key_Return);
        key(Qt::Key_W, Qt::ControlModifier);  // Add Command inside it
        // Tab leaves the tree for the command field of the new command.
        key(Qt::Key_Tab);                     // to the command field
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtCommand"));
        type("notepad.exe");
        key(Qt::Key_Backtab);  // back to the tree
        key(Qt::Key_F2);
        type("Editor");
        key(Qt::Key_Return);
        key(Qt::Key_S, Qt::ControlModifier);
        // The new section is written after the existing header, with the submenu's closing "--" at
        // its end.
        QCOMPARE(ReadAll(fx_->wincmd),
                 QByteArray("[Configuration]\r\n[user]\r\nmenu1=-Tools\r\nmenu2=Editor\r\n"
                            "cmd2=notepad.exe\r\nmenu3=--\r\n"));
        // Opening the file again reads the command back inside Tools.
        auto again = fx_->openStartMenu();
        QCOMPARE(Children(again->treeView()->model(), {0}), QStringLiteral("Editor"));
    }
};

VEXLO_GUI_TEST_MAIN(EditingTest)
#include "EditingTest.moc"
