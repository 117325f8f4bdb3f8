/*
 * Tests frmMain end to end through WindowFixture: choosing the mode from the command line, fields
 * and entries shown per mode, file open, import and export, stored settings, keyboard handling,
 * and undo of field and structure edits. init builds a fresh fixture before each slot. It writes a
 * wincmd file whose [user] section has a Tools submenu holding Notes, then Exit, plus one
 * [DirMenu] entry. Windows come from open with argument lists. Answers to questions and file
 * choices are queued in fx_->prompts before the action that needs them and are consumed in order.
 * Assertions read the tree model, widgets and actions by object name, the undo stack, and the
 * bytes on disk.
 */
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
#include "gui/ui/ProgressWindow.h"

using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

// Each private slot is one test case, run by Qt Test after init.
class frmMainTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    // Forwards to the fixture. The returned unique_ptr owns the window, so it is destroyed when
    // the test's variable leaves scope.
    std::unique_ptr<vexlo::gui::frmMain> open(std::vector<std::string> args) {
        return fx_->open(args);
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();  // a clean machine each time
        QVERIFY(fx_->folder->isValid());
        // Notes (cm_List, x.txt) sits inside Tools. The root therefore has two children, Tools and
        // Exit, which the row indices in later tests depend on.
        Write(
            fx_->wincmd,
            "[user]\r\nmenu1=-Tools\r\nmenu2=Notes\r\ncmd2=cm_List\r\nparam2=x.txt\r\nmenu3=--\r\n"
            "menu4=Exit\r\ncmd4=cm_Exit\r\n[DirMenu]\r\nmenu1=Home\r\ncmd1=cd Z:\\\r\n");
    }

    void showsTheStartMenuWithNamedControls() {
        // --file names the ini to read, and the title must include its name, wincmd.ini.
        auto window = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
        QCOMPARE(window->objectName(), QStringLiteral("frmMain"));
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("Vexlo TC Start Menu Editor 0.")));
        QVERIFY(window->windowTitle().contains(QStringLiteral("wincmd.ini")));
        for (const char* name :
             {"TreeView1", "Toolbar1", "cboProgramMode", "Picture1", "txtCommand", "txtParameters",
              "txtStartPath", "cboShortcutKeys", "cboWindowState"}) {
            QVERIFY2(window->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr, name);
        }
        for (const char* name :
             {"mnuFileOpen", "mnuFileSave", "mnuFileExportMenu", "mnuEditAddMenu", "mnuViewToolbar",
              "mnuHelpAbout", "mnuViewExtendedCommands"}) {
            QVERIFY2(window->actions().action(name) != nullptr, name);
        }
        QCOMPARE(window->actions().action("mnuFileSave")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(window->actions().action("mnuHelpHelpTopics")->shortcut(),
                 QKeySequence(QStringLiteral("F1")));
        QCOMPARE(window->actions().action("mnuEditOpenInTC")->shortcut(),
                 QKeySequence(QStringLiteral("F8")));

        QTreeView* tree = window->treeView();
        // index(0, 0) is the single root item. Notes is reached as root, then Tools, then Notes,
        // and selecting it fills txtCommand and txtParameters.
        const QModelIndex root = tree->model()->index(0, 0);
        QCOMPARE(tree->model()->data(root).toString(),
                 QStringLiteral("Total Commander Start Menu"));
        QCOMPARE(tree->model()->rowCount(root), 2);
        const QModelIndex tools = tree->model()->index(0, 0, root);
        QCOMPARE(tree->model()->data(tools).toString(), QStringLiteral("Tools"));
        tree->setCurrentIndex(tree->model()->index(0, 0, tools));
        auto* command = window->findChild<QLineEdit*>(QStringLiteral("txtCommand"));
        QCOMPARE(command->text(), QStringLiteral("cm_List"));
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("txtParameters"))->text(),
                 QStringLiteral("x.txt"));
    }

    void aRestrictedMenuDisablesEditing() {
        // Reading a restricted file must ask exactly one question mentioning Start Menu. It then
        // disables editing and shows no entries under the root, while Toolbar1 is enabled again
        // after switching to Directory Menu.
        Write(fx_->wincmd, "[Configuration]\r\nRestrictInterface=1\r\n[user]\r\nmenu1=A\r\n");
        auto window = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
        QCOMPARE(fx_->prompts.asked.size(), std::size_t{1});
        QVERIFY(fx_->prompts.asked[0].find("Start Menu") != std::string::npos);
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("Toolbar1"))->isEnabled());
        QVERIFY(!window->actions().action("mnuFileExportMenu")->isEnabled());
        for (const char* name :
             {"mnuEditAddCommand", "mnuEditDelete", "mnuEditMoveTo", "mnuEditRename"}) {
            QVERIFY2(!window->actions().action(name)->isEnabled(), name);
        }
        QCOMPARE(window->treeView()->model()->rowCount(window->treeView()->model()->index(0, 0)),
                 0);
        QVERIFY(window->switchMode(vexlo::ProgramMode::DirectoryMenu));
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("Toolbar1"))->isEnabled());
    }

    void commandLineFormsChooseTheMode() {
        const std::string file = fx_->wincmd.toStdString();
        // Two argument forms are covered: long options, and an i= path with a /so or /d suffix. In
        // each form the session's current file equals the same converted path.
        const std::pair<std::vector<std::string>, vexlo::ProgramMode> cases[] = {
            {{"--directory-menu", "--file", file}, vexlo::ProgramMode::DirectoryMenu},
            {{"--extended-commands", "--file", file}, vexlo::ProgramMode::ExtendedCommands},
            {{"i=" + fx_->platform->paths().toTcPath(file) + "/so"}, vexlo::ProgramMode::StartMenu},
            {{"i=" + fx_->platform->paths().toTcPath(file) + "/d"},
             vexlo::ProgramMode::DirectoryMenu},
        };
        for (const auto& [args, mode] : cases) {
            auto window = open(args);
            QCOMPARE(window->mode(), mode);
            QCOMPARE(window->session().currentFile, fx_->platform->paths().toTcPath(file));
        }
        // QAction::isVisible reads the action's visible property, so this holds without showing
        // the window.
        auto locked = open({"--start-menu", "--lock-mode", "--file", file});
        QVERIFY(!locked->actions().action("mnuViewDirectoryMenu")->isVisible());
    }

    void fieldsAndEntriesPerMode() {
        // One row per mode, giving which fields and menu entries must be visible.
        struct Expected {
            vexlo::ProgramMode mode;
            bool parameters;
            bool shortcut;
            bool iconFile;
            bool toolTip;
            bool addMenu;
            bool importEntry;
        };
        const Expected table[] = {
            {vexlo::ProgramMode::StartMenu, true, true, false, false, true, true},
            {vexlo::ProgramMode::DirectoryMenu, false, false, false, false, true, true},
            {vexlo::ProgramMode::ExtendedCommands, true, false, true, true, false, false},
        };
        std::map<vexlo::ProgramMode, int> paneHeights;
        for (const Expected& e : table) {
            // Each mode gets its own window, opened without a mode option and then switched.
            // Showing it and waiting for exposure makes isVisibleTo and geometry reflect the real
            // layout.
            auto window = open({"--file", fx_->wincmd.toStdString()});
            window->switchMode(e.mode);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            const auto visible = [&](const char* name) {
                return window->findChild<QWidget*>(QString::fromLatin1(name))
                    ->isVisibleTo(window.get());
            };
            QCOMPARE(visible("txtParameters"), e.parameters);
            QCOMPARE(visible("cboShortcutKeys"), e.shortcut);
            QCOMPARE(visible("txtIconFile"), e.iconFile);
            QCOMPARE(visible("txtToolTip"), e.toolTip);
            QCOMPARE(window->actions().action("mnuEditAddMenu")->isVisible(), e.addMenu);
            QCOMPARE(window->actions().action("mnuFileImportMenu")->isVisible(), e.importEntry);
            // Fields stack from the command down; the start path follows the command directly
            // when there are no parameters.
            const auto top = [&](const char* name) {
                return window->findChild<QWidget*>(QString::fromLatin1(name))->geometry().top();
            };
            QVERIFY(top("txtCommand") < top("txtStartPath"));
            if (e.parameters) {
                QVERIFY(top("txtCommand") < top("txtParameters"));
                QVERIFY(top("txtParameters") < top("txtStartPath"));
            }
            // Directory Menu shows fewer fields than Start Menu (no parameters, no shortcut), and
            // its Picture1 size hint must be smaller.
            paneHeights[e.mode] =
                window->findChild<QWidget*>(QStringLiteral("Picture1"))->sizeHint().height();
            // Every control a user can reach has a name a screen reader can say.
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                // Only visible, focusable line edits, combo boxes, tree views and tool buttons are
                // checked. The widget's objectName becomes the failure message.
                if (widget->isVisibleTo(window.get()) && widget->focusPolicy() != Qt::NoFocus &&
                    (widget->inherits("QLineEdit") || widget->inherits("QComboBox") ||
                     widget->inherits("QTreeView") || widget->inherits("QToolButton"))) {
                    QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
                }
            }
        }
        QVERIFY(paneHeights[vexlo::ProgramMode::DirectoryMenu] <
                paneHeights[vexlo::ProgramMode::StartMenu]);
    }

    void openImportExportAndTheToolbarToggle() {
        // exported.ini starts with only a Configuration section. The export keeps that section and
        // appends the user menu after it, as the byte comparison shows.
        const QString other = fx_->folder->path() + "/other.ini";
        Write(other, "[user]\r\nmenu1=Other\r\n");
        const QString exported = fx_->folder->path() + "/exported.ini";
        Write(exported, "[Configuration]\r\n");
        auto window = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
        QTreeView* tree = window->treeView();

        fx_->prompts.choices.push_back(fx_->platform->paths().toTcPath(other.toStdString()));
        window->actions().action("mnuFileImportMenu")->trigger();
        QCOMPARE(
            tree->model()->data(tree->model()->index(0, 0, tree->model()->index(0, 0))).toString(),
            QStringLiteral("Other"));
        QVERIFY(window->document().changed());
        QVERIFY(window->isWindowModified());

        fx_->prompts.choices.push_back(fx_->platform->paths().toTcPath(exported.toStdString()));
        window->actions().action("mnuFileExportMenu")->trigger();
        QCOMPARE(ReadAll(exported), QByteArray("[Configuration]\r\n[user]\r\nmenu1=Other\r\n"));

        // Open asks to save first: Yes writes the imported menu into the current file.
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::Yes);
        // The same file is queued again as the open's choice, after Yes saves the import. wincmd
        // must then start with Other and keep its [DirMenu] section, and the title names
        // exported.ini.
        fx_->prompts.choices.push_back(fx_->platform->paths().toTcPath(exported.toStdString()));
        window->actions().action("mnuFileOpen")->trigger();
        QVERIFY(ReadAll(fx_->wincmd).startsWith("[user]\r\nmenu1=Other\r\n[DirMenu]"));
        QVERIFY(window->windowTitle().contains(QStringLiteral("exported.ini")));
        QVERIFY(!window->document().changed());

        // Hiding the toolbar also hides cboProgramMode. A second window opened afterwards must
        // start with Toolbar1 hidden.
        auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        window->show();
        QVERIFY(toolbar->isVisible());
        window->actions().action("mnuViewToolbar")->trigger();
        QVERIFY(!toolbar->isVisible());
        QVERIFY(!window->findChild<QComboBox*>(QStringLiteral("cboProgramMode"))->isVisible());
        auto again = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
        again->show();
        // The choice is stored.
        QVERIFY(!again->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->isVisible());
    }

    void windowPositionSurvivesARestart() {
        {
            // The inner scope destroys this window before the second one opens, so what it stored
            // on close is what the second window reads.
            auto window = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            window->setGeometry(100, 120, 640, 480);
            window->close();
        }
        auto window = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The same geometry is stored and restored: the window stays where it was.
        QCOMPARE(window->geometry(), QRect(100, 120, 640, 480));
    }

    // Ctrl+S is posted as a ShortcutOverride followed by a KeyPress, the pair Qt uses to resolve
    // shortcuts. Exactly one save in total means the pair posted while progress is shown never
    // leads to a save, even after processEvents at the end.
    void noCommandStartsWhileProgressIsShown() {
        auto window = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
        QVERIFY(vexlo::gui::test::ShowForInput(window.get()));
        window->document().SetDocumentChanged(true);  // so that Save is enabled
        int saves = 0;
        connect(window->actions().action("mnuFileSave"), &QAction::triggered, this,
                [&] { ++saves; });
        vexlo::gui::ProgressWindow progress(window.get());
        // The progress is started with 64 units, and the loop below steps through all of them
        // before finish.
        progress.start("Reading", 64);
        QCoreApplication::postEvent(
            window.get(), new QKeyEvent(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier));
        QCoreApplication::postEvent(
            window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier));
        for (int i = 0; i < 64; ++i) {
            progress.step();
        }
        QCOMPARE(saves, 0);
        progress.finish();
        QCoreApplication::postEvent(
            window.get(), new QKeyEvent(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier));
        QCoreApplication::postEvent(
            window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier));
        QCoreApplication::processEvents();
        QCOMPARE(saves, 1);  // afterwards the key works again
    }

    void fieldEditsUndoBackToTheSavedFile() {
        // Selects Notes inside Tools. Its command, cm_List, is the value being edited.
        auto window = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
        QVERIFY(vexlo::gui::test::ShowForInput(window.get()));
        QTreeView* tree = window->treeView();
        const QModelIndex tools = tree->model()->index(0, 0, tree->model()->index(0, 0));
        tree->setCurrentIndex(tree->model()->index(0, 0, tools));
        window->actions().action("mnuFileSave")->setEnabled(true);
        // The file as read. Later saves must reproduce these exact bytes.
        const QByteArray saved = ReadAll(fx_->wincmd);

        auto* command = window->findChild<QLineEdit*>(QStringLiteral("txtCommand"));
        command->setFocus();
        command->selectAll();
        QTest::keyClicks(command, "cm_Exit");
        QVERIFY(window->document().changed());
        QCOMPARE(window->undoStack().count(), 1);  // typing is one step
        window->findChild<QAction*>(QStringLiteral("mnuFileSave"))->trigger();
        QVERIFY(ReadAll(fx_->wincmd).contains("cmd2=cm_Exit"));
        QVERIFY(!window->document().changed());

        // After the save, undoing back to cm_List makes the document changed again, and saving
        // that must give back the original bytes.
        QTest::keyClick(command, Qt::Key_Z, Qt::ControlModifier);  // the window's Undo
        QCOMPARE(command->text(), QStringLiteral("cm_List"));
        QCOMPARE(command->cursorPosition(), command->text().size());  // still typing there
        QVERIFY(window->document().changed());
        window->findChild<QAction*>(QStringLiteral("mnuFileSave"))->trigger();
        QCOMPARE(ReadAll(fx_->wincmd), saved);
        QVERIFY(!window->document().changed());
        // Ctrl+Shift+Z redoes the typing, restoring cm_Exit. One undo then returns to cm_List,
        // which matches the last save, so the changed flag must be clear.
        QTest::keyClick(command, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        // Enter moves on to the next item of the menu, if there is one (Notes is alone here).
        QTest::keyClick(command, Qt::Key_Return);
        QCOMPARE(command->text(), QStringLiteral("cm_Exit"));
        QCOMPARE(command->text(), QStringLiteral("cm_Exit"));
        window->undoStack().undo();
        QVERIFY(!window->document().changed());  // back at the saved state: nothing to save
    }

    void enterMovesToTheNextItem() {
        // Entries A and B, with a separator and the Sub submenu between them.
        Write(fx_->wincmd,
              "[user]\r\nmenu1=A\r\ncmd1=a\r\nmenu2=-\r\nmenu3=-Sub\r\nmenu4=--\r\n"
              "menu5=B\r\ncmd5=b\r\n");
        auto window = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
        QVERIFY(vexlo::gui::test::ShowForInput(window.get()));
        auto* command = window->findChild<QLineEdit*>(QStringLiteral("txtCommand"));
        QCOMPARE(command->text(), QStringLiteral("a"));
        // On open the first command entry, A, is selected and the caret sits at 0.
        QCOMPARE(command->cursorPosition(), 0);  // a long text would show its start
        command->setFocus();
        QTest::keyClick(command, Qt::Key_Return);  // past the separator and the submenu
        QCOMPARE(command->text(), QStringLiteral("b"));
        QVERIFY(command->hasFocus());
        // After the move the field keeps focus and its whole text is selected, so typing replaces
        // it.
        QCOMPARE(command->selectedText(), QStringLiteral("b"));
    }

    void commandFromAChosenFileIsOneStep() {
        auto window = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
        QVERIFY(vexlo::gui::test::ShowForInput(window.get()));
        QTreeView* tree = window->treeView();
        const QModelIndex root = tree->model()->index(0, 0);
        tree->setCurrentIndex(tree->model()->index(1, 0, root));  // "Exit", the last entry
        const QByteArray original = ReadAll(fx_->wincmd);
        // The path is queued for the file choice behind the Toolbar2_1 button. The new entry is
        // named after the file, Tool.exe. Undo removes it, and saving reproduces the original
        // bytes.
        fx_->prompts.choices.push_back(std::string("Z:\\opt\\tools\\Tool.exe"));
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("Toolbar2_1")),
                          Qt::LeftButton);
        QCOMPARE(tree->model()->data(tree->model()->index(1, 0, root)).toString(),
                 QStringLiteral("Tool.exe"));
        QCOMPARE(tree->model()->rowCount(root), 3);  // a new command after the last entry
        window->undoStack().undo();
        QCOMPARE(tree->model()->rowCount(root), 2);
        QCOMPARE(tree->model()->data(tree->model()->index(1, 0, root)).toString(),
                 QStringLiteral("Exit"));
        window->actions().action("mnuFileSave")->trigger();
        QCOMPARE(ReadAll(fx_->wincmd), original);
    }

    void moveToPutsAnEntryIntoAnotherMenu() {
        auto window = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
        QVERIFY(vexlo::gui::test::ShowForInput(window.get()));
        QTreeView* tree = window->treeView();
        const QModelIndex root = tree->model()->index(0, 0);
        tree->setCurrentIndex(tree->model()->index(1, 0, root));  // "Exit"
        const QByteArray original = ReadAll(fx_->wincmd);
        // A zero-delay timer drives the modal frmMoveTo dialog, because trigger() blocks until the
        // dialog closes. It picks Tools, the first child of the top item, and accepts.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->objectName(), QStringLiteral("frmMoveTo"));
            auto* menus = dialog->findChild<QTreeWidget*>(QStringLiteral("tvwMenus"));
            menus->setCurrentItem(menus->topLevelItem(0)->child(0));  // "Tools"
            dialog->accept();
        });
        window->actions().action("mnuEditMoveTo")->trigger();
        // After the move the root holds only Tools, and Tools holds Notes and Exit.
        QCOMPARE(tree->model()->rowCount(root), 1);
        QCOMPARE(tree->model()->rowCount(tree->model()->index(0, 0, root)), 2);
        window->undoStack().undo();
        QCOMPARE(tree->model()->rowCount(root), 2);
        window->actions().action("mnuFileSave")->trigger();
        QCOMPARE(ReadAll(fx_->wincmd), original);
    }

    void functionKeysActOnTheSelectedItem() {
        auto window = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
        QVERIFY(vexlo::gui::test::ShowForInput(window.get()));
        QTreeView* tree = window->treeView();
        const QModelIndex root = tree->model()->index(0, 0);
        // F9 on a submenu adds no undo step. F10 with a queued folder path replaces Exit's command
        // and renames the entry after the folder, bin, in one step.
        tree->setCurrentIndex(tree->model()->index(0, 0, root));  // a submenu: F9 does nothing
        QTest::keyClick(window.get(), Qt::Key_F9);
        QCOMPARE(window->undoStack().count(), 0);
        tree->setCurrentIndex(tree->model()->index(1, 0, root));  // "Exit"
        fx_->prompts.choices.push_back(std::string("Z:\\\\opt\\\\bin"));
        QTest::keyClick(window.get(), Qt::Key_F10);  // a folder as the command
        QCOMPARE(tree->model()->data(tree->model()->index(1, 0, root)).toString(),
                 QStringLiteral("bin"));
        QCOMPARE(window->undoStack().count(), 1);
    }

    void structureEditsUndoToTheSameBytes() {
        auto window = open({"--start-menu", "--file", fx_->wincmd.toStdString()});
        QVERIFY(vexlo::gui::test::ShowForInput(window.get()));
        const QByteArray original = ReadAll(fx_->wincmd);
        QTreeView* tree = window->treeView();
        const QModelIndex root = tree->model()->index(0, 0);
        tree->setCurrentIndex(tree->model()->index(1, 0, root));  // "Exit"
        // Adding a separator and a command, then moving one up, gives 4 rows under the root.
        // Renaming row 2 through the model, sorting, and deleting Tools with Yes confirmed leaves
        // 3 rows. After saving, undoing every step and saving again must restore the original
        // bytes.
        const auto trigger = [&](const char* name) { window->actions().action(name)->trigger(); };
        trigger("mnuEditAddseparator");
        trigger("mnuEditAddCommand");
        trigger("mnuEditMoveUp");
        QCOMPARE(tree->model()->rowCount(root), 4);
        QVERIFY(
            tree->model()->setData(tree->model()->index(2, 0, root), QStringLiteral("Renamed")));
        QCOMPARE(tree->model()->data(tree->model()->index(2, 0, root)).toString(),
                 QStringLiteral("Renamed"));
        trigger("mnuEditSortAllMenu");
        tree->setCurrentIndex(tree->model()->index(0, 0, root));  // "Tools" with a child
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::Yes);
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(tree->model()->rowCount(root), 3);
        trigger("mnuFileSave");
        QVERIFY(ReadAll(fx_->wincmd) != original);
        while (window->undoStack().canUndo()) {
            window->undoStack().undo();
        }
        QCOMPARE(tree->model()->rowCount(root), 2);
        trigger("mnuFileSave");
        QCOMPARE(ReadAll(fx_->wincmd), original);
        QVERIFY(!window->document().changed());
    }

    void switchesModesAndSavesWithThePrompt() {
        // Without a mode option the window starts in Start Menu mode. Switching to Directory Menu
        // changes the title and shows the single Home entry.
        auto window = open({"--file", fx_->wincmd.toStdString()});
        QCOMPARE(window->mode(), vexlo::ProgramMode::StartMenu);
        QVERIFY(window->switchMode(vexlo::ProgramMode::DirectoryMenu));
        QCOMPARE(window->windowTitle().left(30), QStringLiteral("Vexlo TC Directory Menu Editor"));
        QCOMPARE(window->treeView()->model()->rowCount(window->treeView()->model()->index(0, 0)),
                 1);

        // The first Directory Menu entry is renamed directly and the document is marked changed.
        // Cancel to the save question makes switchMode return false and keeps cboProgramMode at
        // index 1.
        window->document().root().firstChild()->text = "Changed";
        window->document().SetDocumentChanged(true);
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::Cancel);
        QVERIFY(!window->switchMode(vexlo::ProgramMode::StartMenu));
        QCOMPARE(window->mode(), vexlo::ProgramMode::DirectoryMenu);
        QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("cboProgramMode"))->currentIndex(),
                 1);

        // The save writes the renamed DirMenu entry while the [user] section still begins with
        // Tools.
        window->actions().action("mnuFileSave")->trigger();
        QVERIFY(!window->document().changed());
        QVERIFY(ReadAll(fx_->wincmd).contains("[DirMenu]\r\nmenu1=Changed\r\ncmd1=cd Z:\\\r\n"));
        QVERIFY(ReadAll(fx_->wincmd).startsWith("[user]\r\nmenu1=-Tools\r\n"));
        window->close();
        auto again = open({});
        QCOMPARE(again->mode(), vexlo::ProgramMode::DirectoryMenu);  // the mode is remembered
    }
};

// Qt Test entry point for this class. The moc include supplies the Q_OBJECT code for a class
// defined in a .cpp file.
VEXLO_GUI_TEST_MAIN(frmMainTest)
#include "frmMainTest.moc"
