// The shortcut-key box of Start-menu entries.
#include <QAction>
#include <QComboBox>
#include <QTreeView>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "core/ini/AbsentMarker.h"

using vexlo::gui::test::At;
using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

// Each test selects the second entry, Two, which has no key, while One already holds key 2.
class ShortcutKeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    // The shortcut-key box of the main window, found by object name.
    QComboBox* keys(vexlo::gui::frmMain& window) {
        return window.findChild<QComboBox*>(QStringLiteral("cboShortcutKeys"));
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        // One holds key 2 and Two has none, so Two's box starts at index 0.
        Write(fx_->wincmd,
              "[user]\r\nmenu1=One\r\ncmd1=a.exe\r\nkey1=2\r\nmenu2=Two\r\ncmd2=b.exe\r\n");
    }

    // Arrows step without asking; Ctrl+S takes the key shown and saves it.
    void aKeyChosenJustBeforeASaveIsSaved() {
        auto window = fx_->openStartMenu();
        // Row {1} is Two.
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {1}));
        QComboBox* box = keys(*window);
        QVERIFY(box->isEnabled());
        QCOMPARE(box->currentIndex(), 0);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);  // F1
        QTest::keyClick(box, Qt::Key_Down);  // F2, held by "One": no question while stepping
        QTest::keyClick(box, Qt::Key_Down);  // F3
        QVERIFY(fx_->prompts.asked.empty());
        // Index 3 is F3, so the key written for Two is 3.
        QCOMPARE(box->currentIndex(), 3);
        // Ctrl+S goes to the window while the box still has focus; the key shown must be taken
        // before the save writes the file.
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(ReadAll(fx_->wincmd).contains("key2=3"), ReadAll(fx_->wincmd).constData());
        // Taking the key was one undo step, so undo brings the box back to index 0.
        window->undoStack().undo();
        QCOMPARE(box->currentIndex(), 0);
    }

    // Tool-bar buttons take no focus: a key picked just before is taken before the command.
    void aKeyPickedJustBeforeAToolbarCommandIsTakenFirst() {
        auto window = fx_->openStartMenu();
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {1}));
        QComboBox* box = keys(*window);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);  // F1
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("Toolbar1_e")),
                          Qt::LeftButton);  // Add Separator
        // Record 2 is Two's: key 1 (F1) was taken before the separator was added.
        QCOMPARE(window->document().table()[2].Key, std::string("1"));
        // Two undo steps, the key first and then the separator.
        QCOMPARE(window->undoStack().count(), 2);
        window->undoStack().undo();  // the separator
        QCOMPARE(window->document().table()[2].Key, std::string("1"));
        window->undoStack().undo();
        // Undoing the key leaves Two with no key again.
        QCOMPARE(window->document().table()[2].Key, vexlo::AbsentMarker());
    }

    // The question's default is No, and No keeps both keys.
    void aKeyHeldByAnotherEntryIsAskedAbout() {
        auto window = fx_->openStartMenu();
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {1}));
        QComboBox* box = keys(*window);
        box->setFocus();
        // Index 2 is F2, which One holds.
        box->setCurrentIndex(2);
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::No);
        QTest::keyClick(box, Qt::Key_Return);
        // The fixture records each question's default answer.
        QCOMPARE(fx_->prompts.defaults.back(), std::optional(vexlo::PromptAnswer::No));
        // After No the box goes back to no key, and nothing is recorded or marked changed.
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(window->undoStack().count(), 0);
        QVERIFY(!window->document().changed());

        box->setCurrentIndex(2);
        // After Yes, F2 moves from One to Two in a single undo step.
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::Yes);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(window->undoStack().count(), 1);
        QCOMPARE(window->document().table()[1].Key, vexlo::AbsentMarker());
        QCOMPARE(window->document().table()[2].Key, std::string("2"));
    }
};

VEXLO_GUI_TEST_MAIN(ShortcutKeysTest)
#include "ShortcutKeysTest.moc"
