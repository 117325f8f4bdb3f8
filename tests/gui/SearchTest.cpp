// The find window, Find Next and F3.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "gui/app/MainActions.h"

using vexlo::gui::test::At;
using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

// Qt Test calls init before each test function, so every test gets a new fixture and the same menu
// file, and nothing done in one test reaches the next.
class SearchTest : public QObject {
    Q_OBJECT

private:
    // Holds the test's fixture: the menu file, the folder with the settings file, the record of
    // prompts and the factories that open the main window.
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    // Sends Ctrl+F to the main window and looks up the find window by object name. The find window
    // is then made active so that the key clicks that follow reach it. Returns null when no child
    // of that name exists, which the first test checks.
    QDialog* openFind(vexlo::gui::frmMain& window) {
        // Shortcuts go to the active window, so the main window is made active before Ctrl+F even
        // when the find window had focus last.
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        auto* dialog = window.findChild<QDialog*>(QStringLiteral("frmSearchFor"));
        if (dialog != nullptr) {
            QApplication::setActiveWindow(dialog);
        }
        return dialog;
    }
    // Finds a named child control of the dialog with the given widget type; null when either the
    // name or the type does not match.
    template <typename Widget>
    Widget* in(QDialog* dialog, const char* name) {
        return dialog->findChild<Widget*>(QString::fromLatin1(name));
    }
    // The display text of the tree's current entry; this is how the tests read which hit Find Next
    // chose.
    QString selected(vexlo::gui::frmMain& window) {
        return window.treeView()->currentIndex().data().toString();
    }
    // F3 is meant for the main window and must work with the find window hidden, so the main
    // window is made active before the key is sent.
    void pressF3(vexlo::gui::frmMain& window) {
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, Qt::Key_F3);
    }
    // The settings file in the fixture folder, where the find history is written as Find1=...
    // lines.
    QString settingsFile() { return fx_->folder->path() + "/vexlo tc editors.ini"; }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        // "Notepad" lies in a closed submenu; "Calculator" comes last.
        Write(fx_->wincmd,
              "[user]\r\nmenu1=My Note\r\ncmd1=notepad.exe\r\nmenu2=-Tools\r\n"
              "menu3=Notepad\r\ncmd3=notepad.exe C:\\notes.txt\r\nmenu4=--\r\n"
              "menu5=Calculator\r\ncmd5=calc.exe\r\n"
              "[DirMenu]\r\nmenu1=Home\r\ncmd1=cd C:\\\r\n");
    }

    // Ctrl+F, a text, Find Next: the hit is selected as a click selects it, with its fields;
    // F3 goes on, opens the submenu of a hit, and after "Cannot find" starts at the top again.
    void findNextSelectsEveryHitAndStartsAgain() {
        auto window = fx_->openStartMenu();
        QAction* findNext = window->actions().action("mnuSearchFindNext");
        // Find Next is off until there is a text to search for.
        QVERIFY(!findNext->isEnabled());
        QDialog* dialog = openFind(*window);
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isVisible());
        // The find window is modeless and a child of the main window, so the tree stays usable
        // while it is open.
        QVERIFY(!dialog->isModal());
        QCOMPARE(dialog->parentWidget(), window.get());
        auto* text = in<QComboBox>(dialog, "cboFindWhat");
        auto* button = in<QPushButton>(dialog, "cmdFindNext");
        // The dialog's button is off while the text is empty.
        QVERIFY(!button->isEnabled());

        // Typing turns on both the dialog's button and the menu's Find Next action.
        QTest::keyClicks(text, "note");
        QVERIFY(button->isEnabled());
        QVERIFY(findNext->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // Case is ignored: "note" matches "My Note".
        QCOMPARE(selected(*window), QStringLiteral("My Note"));
        // The command field follows the selection as it does after a click.
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("txtCommand"))->text(),
                 QStringLiteral("notepad.exe"));
        // The search text is left selected so that new typing replaces it.
        QCOMPARE(text->lineEdit()->selectedText(), QStringLiteral("note"));
        // The text goes into the history file at once; the file's content is the failure message.
        QVERIFY2(ReadAll(settingsFile()).contains("Find1=note"), ReadAll(settingsFile()));

        // F3 searches on from the current entry, and the next hit is Notepad inside the closed
        // Tools submenu.
        pressF3(*window);
        QCOMPARE(selected(*window), QStringLiteral("Notepad"));
        // Tools is the second top-level row, {1}; it must be expanded and the hit must be scrolled
        // into the viewport.
        const QModelIndex tools = At(window->treeView()->model(), {1});
        QVERIFY(window->treeView()->isExpanded(tools));
        QVERIFY(window->treeView()->viewport()->rect().intersects(
            window->treeView()->visualRect(window->treeView()->currentIndex())));
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("txtCommand"))->text(),
                 QStringLiteral("notepad.exe C:\\notes.txt"));

        pressF3(*window);
        // No hit after Notepad: exactly one "Cannot find" prompt, and the selection stays where it
        // was.
        QCOMPARE(fx_->prompts.asked, std::vector<std::string>{"Cannot find \"note\""});
        QCOMPARE(selected(*window), QStringLiteral("Notepad"));
        // After the message the next search starts at the top, so My Note is found again.
        pressF3(*window);
        QCOMPARE(selected(*window), QStringLiteral("My Note"));

        // The command column; Enter in the text presses Find Next.
        QTest::mouseClick(in<QRadioButton>(dialog, "optColumn_1"), Qt::LeftButton);
        // selectAll makes the typed text replace "note" instead of adding to it.
        text->lineEdit()->selectAll();
        QTest::keyClicks(text, "CALC");
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(selected(*window), QStringLiteral("Calculator"));
        // The history holds both texts, newest first: CALC, then note.
        QCOMPARE(text->count(), 2);
        QCOMPARE(text->itemText(0), QStringLiteral("CALC"));
        QTest::keyClick(text, Qt::Key_Return);  // a text of the history
        // Nothing after Calculator matches, so the message names CALC.
        QCOMPARE(fx_->prompts.asked.back(), std::string("Cannot find \"CALC\""));
        QVERIFY(dialog->isVisible());
        // Searching never edits the document, so the undo stack stays empty.
        QCOMPARE(window->undoStack().count(), 0);
    }

    // Esc and the close button hide the window, and the tree takes the keys; Find shows it again
    // with the text selected.
    void cancelHidesTheWindow() {
        auto window = fx_->openStartMenu();
        // Focus starts on the command field, so the test can show that hiding the find window
        // hands focus to the tree and not back here.
        window->findChild<QLineEdit*>(QStringLiteral("txtCommand"))->setFocus();
        QDialog* dialog = openFind(*window);
        auto* text = in<QComboBox>(dialog, "cboFindWhat");
        QTest::keyClicks(text, "tools");
        QTest::keyClick(text, Qt::Key_Escape);
        // Esc only hides the window; the dialog object is kept.
        QVERIFY(!dialog->isVisible());
        QCOMPARE(window->focusWidget(), window->treeView());

        // Ctrl+F shows the same dialog object again, not a new one.
        QCOMPARE(openFind(*window), dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(text->lineEdit()->selectedText(), QStringLiteral("tools"));
        QTest::mouseClick(in<QPushButton>(dialog, "cmdFindNext"), Qt::LeftButton);
        // "tools" finds the submenu entry Tools itself, with case ignored.
        QCOMPARE(selected(*window), QStringLiteral("Tools"));
        dialog->close();
        QVERIFY(!dialog->isVisible());
        // Closing also just hides: the dialog is still a child of the main window afterwards.
        QCOMPARE(window->findChild<QDialog*>(QStringLiteral("frmSearchFor")), dialog);
        QTest::mouseClick(in<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
        pressF3(*window);  // the search goes on while the window is hidden
        // Only one prompt: no entry after Tools matches "tools".
        QCOMPARE(fx_->prompts.asked, std::vector<std::string>{"Cannot find \"tools\""});
    }

    // Clear List asks first; Yes empties the list, the text and the stored history.
    void clearListAsksAndEmptiesTheHistory() {
        auto window = fx_->openStartMenu();
        QDialog* dialog = openFind(*window);
        auto* text = in<QComboBox>(dialog, "cboFindWhat");
        auto* clear = in<QPushButton>(dialog, "cmdClearList");
        // Clear List is off while the history is empty.
        QVERIFY(!clear->isEnabled());
        QTest::keyClicks(text, "calc");
        QTest::mouseClick(in<QPushButton>(dialog, "cmdFindNext"), Qt::LeftButton);
        // Find Next stored "calc", so there is now a history to clear.
        QVERIFY(clear->isEnabled());

        // The answer is pushed before the click because the question is asked during it.
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::No);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(fx_->prompts.asked, std::vector<std::string>{"Are you sure?"});
        // No keeps the single history entry.
        QCOMPARE(text->count(), 1);
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::Yes);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(text->count(), 0);
        QVERIFY(text->currentText().isEmpty());
        // With the text gone, the clear button, the dialog's Find Next and the menu's Find Next
        // all turn off.
        QVERIFY(!clear->isEnabled());
        QVERIFY(!in<QPushButton>(dialog, "cmdFindNext")->isEnabled());
        QVERIFY(!window->actions().action("mnuSearchFindNext")->isEnabled());
        // The stored history is removed from the settings file as well.
        QVERIFY(!ReadAll(settingsFile()).contains("Find1"));
    }

    // The options and the history come back with the next start, each mode with its own.
    void historyAndOptionsArePerModeAndKept() {
        {
            // The block destroys the first window before the settings file is read and a second
            // window is opened.
            auto window = fx_->openStartMenu();
            QDialog* dialog = openFind(*window);
            QTest::keyClicks(in<QComboBox>(dialog, "cboFindWhat"), "Note");
            // With Whole word checked, "Note" matches "My Note" but not "Notepad".
            QTest::mouseClick(in<QCheckBox>(dialog, "chkWholeWord"), Qt::LeftButton);
            QTest::mouseClick(in<QPushButton>(dialog, "cmdFindNext"), Qt::LeftButton);
            QCOMPARE(selected(*window), QStringLiteral("My Note"));
            pressF3(*window);
            QCOMPARE(fx_->prompts.asked.size(), std::size_t{1});  // Notepad is no whole word

            // The Directory Menu mode has its own empty history and default options, shown in the
            // same dialog object.
            QVERIFY(window->switchMode(vexlo::ProgramMode::DirectoryMenu));
            auto* text = in<QComboBox>(dialog, "cboFindWhat");
            QCOMPARE(text->count(), 0);
            QVERIFY(text->currentText().isEmpty());
            QVERIFY(!in<QCheckBox>(dialog, "chkWholeWord")->isChecked());
            QVERIFY(!window->actions().action("mnuSearchFindNext")->isEnabled());
            window->close();
        }
        // The Start menu mode's options are in the file after the first window has gone.
        QVERIFY2(ReadAll(settingsFile()).contains("FindOptions=0,0,1"), ReadAll(settingsFile()));
        auto window = fx_->openStartMenu();
        // Straight after a new start Find Next is still off, although the text is stored.
        QVERIFY(window->actions().action("mnuSearchFindNext")->isEnabled() == false);
        QDialog* dialog = openFind(*window);
        // Opening the find window brings back the last text and options, and that turns Find Next
        // on.
        QCOMPARE(in<QComboBox>(dialog, "cboFindWhat")->currentText(), QStringLiteral("Note"));
        QVERIFY(in<QCheckBox>(dialog, "chkWholeWord")->isChecked());
        QVERIFY(in<QRadioButton>(dialog, "optColumn_0")->isChecked());
        QVERIFY(window->actions().action("mnuSearchFindNext")->isEnabled());
        // F3 uses the restored text together with the whole-word option.
        pressF3(*window);
        QCOMPARE(selected(*window), QStringLiteral("My Note"));
    }

    // Every control has a name for assistive tools.
    void controlsHaveAccessibleNamesAndTheWindowFollowsAlwaysOnTop() {
        auto window = fx_->openStartMenu();
        QDialog* dialog = openFind(*window);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Find"));
        // Each listed control must exist and carry a non-empty accessible name; the control's name
        // is the failure message.
        for (const char* name : {"cboFindWhat", "optColumn_0", "optColumn_1", "chkWholeWord",
                                 "cmdFindNext", "cmdCancel", "cmdClearList", "Frame1"}) {
            auto* widget = in<QWidget>(dialog, name);
            QVERIFY2(widget != nullptr, name);
            QVERIFY2(!widget->accessibleName().isEmpty(), name);
        }
        // The text box carries its label's text, and the second column option is named Path.
        QCOMPARE(in<QWidget>(dialog, "cboFindWhat")->accessibleName(),
                 QStringLiteral("Find what:"));
        QCOMPARE(in<QWidget>(dialog, "optColumn_1")->accessibleName(), QStringLiteral("Path"));

        // On top of other programs' windows while the main window is.
        QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The flag is checked after Ctrl+F is pressed again, and the find window must still be
        // shown.
        window->actions().action("mnuViewAlwaysOnTop")->trigger();
        QCOMPARE(openFind(*window), dialog);
        QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(dialog->isVisible());
    }
};

// Runs this class through the shared GUI test entry macro; the .moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
VEXLO_GUI_TEST_MAIN(SearchTest)
#include "SearchTest.moc"
