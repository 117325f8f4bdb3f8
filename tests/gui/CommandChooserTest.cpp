/*
 * Qt GUI tests for the command chooser, which opens from the main window with F11 or a toolbar
 * button and writes the picked command into the selected entry. init() runs before each test and
 * builds a new window fixture whose folder holds a two-entry start menu and a small totalcmd.inc.
 * The first opening of the chooser in a window answers a file prompt with that inc path, queued in
 * the fixture's prompts. The tests press keys and click on the chooser's list, then check the main
 * tree, the undo stack, the entry fields, the command statuses and the files saved. The last test
 * drives CommandListModel alone under QAbstractItemModelTester.
 */
#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "core/commands/CommandRows.h"
#include "gui/app/MainActions.h"
#include "gui/commands/CommandListModel.h"
#include "gui/commands/TotalcmdInc.h"
#include "gui/commands/frmChooseCommand.h"

using vexlo::CommandStatus;
using vexlo::gui::CommandListModel;
using vexlo::gui::frmChooseCommand;
using vexlo::gui::frmMain;
using vexlo::gui::test::At;
using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

namespace {

// Rows in "All": 0 [File] 1 cm_Copy 2 cm_List 3 [Misc] 4 cm_About, then in modes 1 and 2 the
// headers of the two extended-command files
const char* const kTotalcmdInc =
    "[_____File_____]=0\r\ncm_Copy=3101;Copy files\r\ncm_List=904;View file\r\n"
    "[_____Misc_____]=0\r\ncm_About=690;About Total Commander\r\n";

// Entry 0, Notes, runs cm_List, so cm_List counts as used from the start; entry 1, Old, is the one
// most tests pick into.
const char* const kStartMenu =
    "[user]\r\nmenu1=Notes\r\ncmd1=cm_List\r\nmenu2=Old\r\ncmd2=old.exe\r\n";

// Reads the top-level rows of one column and joins them with '|', e.g. "cm_Copy|cm_List" for two
// filtered rows in column 1; header rows show up as their own texts, so their absence from a
// result is part of what is checked.
QString Texts(const QAbstractItemModel* model, int column = 0) {
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        texts.append(model->data(model->index(row, column)).toString());
    }
    return texts.join('|');
}

}  // namespace

class CommandChooserTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt by init() before every test, so queued prompt answers and written files never carry
    // over between tests.
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;
    // Path of the Totalcmd.inc written by init(); openChooser offers it to the file prompt, and
    // one test rewrites it to add a command.
    QString inc_;

    // Finds the field by its object name; null if the window has no such line edit.
    QLineEdit* field(frmMain& window, const char* name) {
        return window.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // An empty path gives the index At returns for no rows; with it, the command button is
    // disabled because no item is selected.
    void select(frmMain& window, std::initializer_list<int> rows) {
        window.treeView()->setCurrentIndex(At(window.treeView()->model(), rows));
    }
    // F11 on the selected entry; the first time the user is asked for totalcmd.inc.
    frmChooseCommand* openChooser(frmMain& window) {
        // The window makes the chooser once, so the inc path is queued only while chooser() is
        // still null; later openings push no answer.
        if (window.chooser() == nullptr) {
            fx_->prompts.choices.push_back(fx_->tcPath(inc_));
        }
        QTest::keyClick(&window, Qt::Key_F11);
        return window.chooser();
    }
    QTreeView* commandList(frmChooseCommand* chooser) { return chooser->browser()->commandView(); }
    // Sets the current row by its column-0 index in whatever rows the list shows now, filtered or
    // not.
    void selectRow(frmChooseCommand* chooser, int row) {
        QTreeView* list = commandList(chooser);
        list->setCurrentIndex(list->model()->index(row, 0));
    }
    int currentRow(frmChooseCommand* chooser) { return commandList(chooser)->currentIndex().row(); }
    // Looks the command up by name in the workspace's list, so the status seen is the one the
    // chooser ticks.
    CommandStatus status(frmMain& window, const char* name) {
        const vexlo::CommandList& list = window.workspace().commands();
        return list.record(list.findCommand(name)).Status;
    }

private slots:
    // Writes both files before any window opens, because openStartMenu reads wincmd at once and
    // the inc is read at the first opening.
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        QVERIFY(fx_->folder->isValid());
        Write(fx_->wincmd, kStartMenu);
        inc_ = fx_->folder->filePath(QStringLiteral("Totalcmd.inc"));
        Write(inc_, kTotalcmdInc);
    }

    void pickingACommandIsOneUndoStep() {
        auto window = fx_->openStartMenu();
        const QAbstractItemModel* tree = window->treeView()->model();
        select(*window, {1});
        frmChooseCommand* chooser = openChooser(*window);
        QVERIFY(chooser != nullptr);
        QVERIFY(chooser->isVisible());
        QVERIFY(chooser->isModal());
        // Seven rows: the five of the inc (two headers, three commands) plus a header for each
        // extended-command file.
        QCOMPARE(commandList(chooser)->model()->rowCount(), 7);
        QCOMPARE(status(*window, "cm_List"), CommandStatus::Used);  // the document uses it
        QCOMPARE(status(*window, "cm_Copy"), CommandStatus::Unused);

        // A header row is not a command.
        const int steps = window->undoStack().count();
        // Row 0 is the [File] header: Return on it neither closes the chooser nor adds an undo
        // step.
        selectRow(chooser, 0);
        QTest::keyClick(commandList(chooser), Qt::Key_Return);
        QVERIFY(chooser->isVisible());
        QCOMPARE(window->undoStack().count(), steps);

        // A command the menu has already: No keeps the entry as it was.
        const std::size_t asked = fx_->prompts.asked.size();
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::No);
        // Row 2 is cm_List, which Notes already runs, so a prompt is asked; the queued No leaves
        // Old unchanged.
        selectRow(chooser, 2);
        QTest::keyClick(commandList(chooser), Qt::Key_Return);
        QCOMPARE(fx_->prompts.asked.size(), asked + 1);
        QCOMPARE(window->undoStack().count(), steps);
        QCOMPARE(tree->data(At(tree, {1})).toString(), QStringLiteral("Old"));

        // The chooser is still open, so this returns the same dialog and queues no answer.
        openChooser(*window);
        // Row 1 is cm_Copy: the entry takes the text after ';' in the inc as its title, a new
        // empty entry is appended, and both changes form one undo step.
        selectRow(chooser, 1);
        QTest::keyClick(commandList(chooser), Qt::Key_Return);
        QVERIFY(!chooser->isVisible());
        QCOMPARE(tree->data(At(tree, {1})).toString(), QStringLiteral("Copy files"));
        QCOMPARE(tree->rowCount(At(tree, {})), 3);  // a new entry follows the last one
        QCOMPARE(window->undoStack().count(), steps + 1);
        QCOMPARE(status(*window, "cm_Copy"), CommandStatus::Used);  // ticked at once
        select(*window, {1});
        QCOMPARE(field(*window, "txtCommand")->text(), QStringLiteral("cm_Copy"));

        // One undo removes the added entry and restores Old with old.exe, showing the pick was a
        // single step.
        window->undoStack().undo();
        QCOMPARE(tree->rowCount(At(tree, {})), 2);
        QCOMPARE(tree->data(At(tree, {1})).toString(), QStringLiteral("Old"));
        select(*window, {1});
        QCOMPARE(field(*window, "txtCommand")->text(), QStringLiteral("old.exe"));

        // Saved, the title is the entry's text.
        window->undoStack().redo();
        // Redo then save writes the picked entry as menu2 and cmd2 in wincmd.
        window->actions().action("mnuFileSave")->trigger();
        QVERIFY(ReadAll(fx_->wincmd).contains("menu2=Copy files\r\ncmd2=cm_Copy\r\n"));
    }

    void emptyListBeepsAndSpaceOrDoubleClickPicks() {
        auto window = fx_->openStartMenu();
        // The third button beside the command field, for items only.
        auto* button = window->findChild<QToolButton*>(QStringLiteral("Toolbar2_3"));
        QVERIFY(button != nullptr);
        select(*window, {});
        QVERIFY(!button->isEnabled());
        select(*window, {0});
        QVERIFY(button->isEnabled());
        fx_->prompts.choices.push_back(fx_->tcPath(inc_));
        button->click();
        frmChooseCommand* chooser = window->chooser();
        QVERIFY(chooser != nullptr && chooser->isVisible());
        // Nothing matches, so the list is empty; Space then beeps once and keeps the chooser open.
        QTest::keyClicks(chooser->filterBox(), "no such thing");
        QCOMPARE(commandList(chooser)->model()->rowCount(), 0);
        QTest::keyClick(commandList(chooser), Qt::Key_Space);
        QCOMPARE(fx_->prompts.beeps, 1);
        QVERIFY(chooser->isVisible());

        chooser->filterBox()->clear();
        // With the filter cleared, row 4 is cm_About; Space picks it like Return.
        selectRow(chooser, 4);
        QTest::keyClick(commandList(chooser), Qt::Key_Space);
        QVERIFY(!chooser->isVisible());
        select(*window, {0});
        QCOMPARE(field(*window, "txtCommand")->text(), QStringLiteral("cm_About"));

        select(*window, {1});
        openChooser(*window);
        QTreeView* list = commandList(chooser);
        // Double-clicking column 1 of row 1 picks cm_Copy for entry 1.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualRect(list->model()->index(1, 1)).center());
        QVERIFY(!chooser->isVisible());
        select(*window, {1});
        QCOMPARE(field(*window, "txtCommand")->text(), QStringLiteral("cm_Copy"));
    }

    void filterNarrowsAndFindNextWalksTheFilteredRows() {
        auto window = fx_->openStartMenu();
        select(*window, {0});
        frmChooseCommand* chooser = openChooser(*window);
        const QAbstractItemModel* rows = commandList(chooser)->model();
        // Case does not matter and header rows drop out when filtering.
        QTest::keyClicks(chooser->filterBox(), "FILE");
        QCOMPARE(Texts(rows, 1), QStringLiteral("cm_Copy|cm_List"));  // no headers, any case
        // Each word of the filter must match, so adding "view" leaves only cm_List.
        QTest::keyClicks(chooser->filterBox(), " view");
        QCOMPARE(Texts(rows, 1), QStringLiteral("cm_List"));  // every word
        // Under "e" the three rows are cm_Copy, cm_List and cm_About, the rows the search below
        // moves through.
        chooser->filterBox()->setText(QStringLiteral("e"));
        QCOMPARE(Texts(rows, 1), QStringLiteral("cm_Copy|cm_List|cm_About"));

        // Find next is enabled only once the search box holds text.
        QVERIFY(!chooser->findNextButton()->isEnabled());
        QTest::keyClicks(chooser->searchBox(), "FILE");
        QVERIFY(chooser->findNextButton()->isEnabled());
        QList<int> hits;
        // Search "FILE" hits rows 0 and 1; the third Return finds nothing and keeps row 1, the
        // fourth starts over at row 0.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(chooser->searchBox(), Qt::Key_Return);
            hits.append(currentRow(chooser));
        }
        // The two hits, a miss that leaves the row, and the top again.
        QCOMPARE(hits, (QList<int>{0, 1, 1, 0}));
        QVERIFY(chooser->isVisible());  // Enter in the search box only searches

        // Only unused commands: cm_List is in the menu.
        chooser->unusedOnlyBox()->setChecked(true);
        QCOMPARE(Texts(rows, 1), QStringLiteral("cm_Copy|cm_About"));
        chooser->filterBox()->clear();
        QCOMPARE(Texts(rows, 1), QStringLiteral("cm_Copy|cm_About"));

        // Esc drops the filter first, then hides.
        QTest::keyClick(commandList(chooser), Qt::Key_Escape);
        QVERIFY(chooser->isVisible());
        QVERIFY(!chooser->unusedOnlyBox()->isChecked());
        QCOMPARE(rows->rowCount(), 7);
        QTest::keyClick(commandList(chooser), Qt::Key_Escape);
        QVERIFY(!chooser->isVisible());
    }

    void categoriesAndTheCategoryMenu() {
        auto window = fx_->openStartMenu();
        select(*window, {0});
        frmChooseCommand* chooser = openChooser(*window);
        QTreeWidget* categories = chooser->browser()->categoryView();
        const QAbstractItemModel* rows = commandList(chooser)->model();
        // Five categories; picking Misc, item 2, lists just cm_About with its code 690 in column
        // 2.
        QCOMPARE(categories->topLevelItemCount(), 5);
        QCOMPARE(categories->topLevelItem(2)->text(0), QStringLiteral("Misc"));
        categories->setCurrentItem(categories->topLevelItem(2));
        QCOMPARE(Texts(rows, 1), QStringLiteral("cm_About"));
        QCOMPARE(rows->data(rows->index(0, 2)).toString(), QStringLiteral("690"));

        // A category from the menu: "All", its header current.
        QList<QAction*> entries = chooser->browser()->categoryMenu()->actions();
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries[1]->text(), QStringLiteral("Misc"));
        entries[1]->trigger();
        QCOMPARE(categories->currentItem(), categories->topLevelItem(0));
        QCOMPARE(currentRow(chooser), 3);
        QCOMPARE(rows->data(rows->index(3, 0)).toString(), QStringLiteral("[____Misc____]"));

        // Tab moves between the two lists.
        commandList(chooser)->setFocus();
        // Tab moves focus from the command list to the categories and back.
        QTest::keyClick(commandList(chooser), Qt::Key_Tab);
        QCOMPARE(chooser->focusWidget(), categories);
        QTest::keyClick(categories, Qt::Key_Tab);
        QCOMPARE(chooser->focusWidget(), commandList(chooser));
    }

    // em_Copy_files already exists, so a command picked in this mode needs a new name.
    void extendedCommandsTakeUniqueNames() {
        Write(fx_->folder->filePath(QStringLiteral("Usercmd.ini")),
              "[em_Copy_files]\r\ncmd=x\r\n[em_other]\r\ncmd=y\r\nparam=p\r\n");
        auto window = fx_->openShown({"--extended-commands"});
        const QAbstractItemModel* tree = window->treeView()->model();
        select(*window, {0, 1});
        frmChooseCommand* chooser = openChooser(*window);
        // Five rows: in this mode the extended-command file headers are not listed.
        QCOMPARE(commandList(chooser)->model()->rowCount(), 5);  // no extended commands
        selectRow(chooser, 1);
        QTest::keyClick(commandList(chooser), Qt::Key_Return);
        // Picking cm_Copy into em_other names it em_Copy_files_(2), puts the inc comment in the
        // tooltip and clears the old parameter p.
        QCOMPARE(tree->data(At(tree, {0, 1})).toString(), QStringLiteral("em_Copy_files_(2)"));
        select(*window, {0, 1});
        QCOMPARE(field(*window, "txtToolTip")->text(), QStringLiteral("Copy files"));
        QCOMPARE(field(*window, "txtParameters")->text(), QString());
        QCOMPARE(field(*window, "txtCommand")->text(), QStringLiteral("cm_Copy"));
    }

    void openingAgainReadsNoFileUntilTheModeChanges() {
        auto window = fx_->openStartMenu();
        select(*window, {0});
        frmChooseCommand* chooser = openChooser(*window);
        QTest::keyClick(commandList(chooser), Qt::Key_Escape);
        QVERIFY(!chooser->isVisible());
        // Adds an eighth line to the inc after the first reading; the chooser must not see it
        // until the mode changes.
        Write(inc_, QByteArray(kTotalcmdInc) + "cm_Exit=24340;Quit\r\n");

        // A command typed in between is ticked on the next opening.
        select(*window, {1});
        field(*window, "txtCommand")->setFocus();
        field(*window, "txtCommand")->selectAll();
        QTest::keyClicks(field(*window, "txtCommand"), "cm_About");
        // Same dialog, still seven rows, yet cm_About typed into entry 1 is now ticked as used:
        // statuses are refreshed on opening without the file being read again.
        QCOMPARE(openChooser(*window), chooser);  // made once
        QCOMPARE(commandList(chooser)->model()->rowCount(), 7);
        QCOMPARE(status(*window, "cm_About"), CommandStatus::Used);
        chooser->filterBox()->setText(QStringLiteral("copy"));
        chooser->hide();  // with its filter

        // No answers the save prompt of the switch; wincmd is rewritten first so the Directory
        // menu has an entry to select.
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::No);  // do not save
        Write(fx_->wincmd, "[DirMenu]\r\nmenu1=Home\r\ncmd1=cd c:\\\r\n");
        QVERIFY(window->switchMode(vexlo::ProgramMode::DirectoryMenu));
        select(*window, {0});
        openChooser(*window);
        // After the mode switch the inc is read again, giving eight rows, and the filter left set
        // before hiding is cleared.
        QCOMPARE(commandList(chooser)->model()->rowCount(), 8);  // read again after the switch
        QCOMPARE(chooser->filterBox()->text(), QString());
    }

    void layoutIsKeptInTheSettings() {
        auto window = fx_->openStartMenu();
        select(*window, {0});
        frmChooseCommand* chooser = openChooser(*window);
        QHeaderView* header = commandList(chooser)->header();
        // Moves column 1 to the front and widens column 2 to 90 before closing, so the settings
        // file must record both.
        header->moveSection(header->visualIndex(1), 0);
        header->resizeSection(2, 90);
        QTest::keyClick(commandList(chooser), Qt::Key_Escape);
        window->close();
        const QByteArray settings =
            ReadAll(fx_->folder->filePath(QStringLiteral("vexlo tc editors.ini")));
        QVERIFY2(settings.contains("ColumnHeadersPosition=2,1,3"), settings.constData());
        QVERIFY(settings.contains("ChooseCmdWindowPosition="));
        // Destroys the first window; the second one has no chooser yet, so openChooser queues the
        // inc path again.
        window.reset();

        window = fx_->openStartMenu();
        select(*window, {0});
        chooser = openChooser(*window);
        header = commandList(chooser)->header();
        QCOMPARE(header->visualIndex(1), 0);
        QCOMPARE(header->visualIndex(0), 1);
        QCOMPARE(header->sectionSize(2), 90);
    }

    void modelPassesTheTesterAndDrawsHeaders() {
        vexlo::CommandList list;
        list.addCommandFile(kTotalcmdInc);
        list.addCommandLine("xyz 1=-5;Negative code");
        list.buildCategories();
        // The callback turns a number into its decimal text, so column 2's header is the text of
        // 3005.
        CommandListModel model(list, [](int number) { return std::to_string(number); });
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Six rows: the inc's five plus xyz, added by the line with its code -5.
        model.setRows(vexlo::CategoryRecords(list, 0));
        model.setCommentColour(QColor(0, 128, 0));
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("3005"));
        // Row 3 is the Misc header, drawn bold in the comment colour; the command row below it has
        // no font of its own.
        const QModelIndex header = model.index(3, 0);
        QCOMPARE(header.data().toString(), QStringLiteral("[____Misc____]"));
        QVERIFY(header.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(header.data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
        QVERIFY(!model.index(4, 0).data(Qt::FontRole).isValid());
        QCOMPARE(model.index(5, 2).data().toString(), QString());  // codes below 1 are hidden
        QCOMPARE(model.index(5, 1).data().toString(), QStringLiteral("xyz"));
        QVERIFY(model.index(1, 1).data(Qt::ToolTipRole).toString().contains("3101"));
        QVERIFY(!model.index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        // After the status change the model is told of record 2; filtering by "copy" then leaves
        // one row, which maps to record 2, and record 5 is not among the rows.
        list.setStatus(2, CommandStatus::Used);
        model.recordChanged(2);
        model.setRows(vexlo::FilteredRecords(list, "copy", false));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.recordAt(0), std::size_t{2});
        QCOMPARE(model.rowOf(5), -1);
        // Read again under the rows: numbers beyond the list show nothing.
        list.clear();
        QVERIFY(!model.index(0, 1).data().isValid());
        model.setRows({});
        QCOMPARE(model.rowCount(), 0);
    }
};

VEXLO_GUI_TEST_MAIN(CommandChooserTest)
#include "CommandChooserTest.moc"
