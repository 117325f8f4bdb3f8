// The status bar: the selected entry's place and names, the menu's size, broken links.
#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"

using vexlo::gui::test::At;
using vexlo::gui::test::Write;

// Each test starts from a menu whose two commands name missing files and from one extended command
// in Usercmd.ini.
class StatusBarTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    // Text of the status-bar label with the given object name.
    static QString panel(vexlo::gui::frmMain& window, const char* name) {
        return window.findChild<QLabel*>(QLatin1String(name))->text();
    }
    // The button that shows the broken-link count and steps through the broken links.
    static QToolButton* broken(vexlo::gui::frmMain& window) {
        return window.findChild<QToolButton*>(QStringLiteral("cmdStatusBrokenLinks"));
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        // At the top level are Tools (holding Calc), the plain "-" line and Notepad, so row {2} is
        // Notepad, menu5; both commands are under Z:\nowhere and count as two broken links.
        Write(fx_->wincmd,
              "[user]\r\nmenu1=-Tools\r\nmenu2=Calc\r\ncmd2=Z:\\nowhere\\calc.exe\r\n"
              "menu3=--\r\nmenu4=-\r\nmenu5=Notepad\r\ncmd5=Z:\\nowhere\\notepad.exe\r\n"
              "[DirMenu]\r\nmenu1=Home\r\ncmd1=cd Z:\\\r\n");
        Write(fx_->folder->filePath(QStringLiteral("Usercmd.ini")),
              "[em_build]\r\ncmd=make.exe\r\n");
    }

    void aStartMenuEntryShowsItsNumberNameAndCode() {
        auto window = fx_->openStartMenu();
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {2}));
        // QTRY_COMPARE waits, as the panels may be updated after the selection changes.
        QTRY_COMPARE(panel(*window, "lblStatusPosition"), QStringLiteral("Position 3 of 3"));
        // Notepad is menu5 and code 705; after the move below, menu1 shows code 701.
        QCOMPARE(panel(*window, "lblStatusEntry"),
                 QStringLiteral("menu5, cm_usermenu5, code 705"));
        // All five menu lines are counted, against the limit of 199.
        QCOMPARE(panel(*window, "lblStatusEntries"), QStringLiteral("Entries: 5 of 199"));
        QCOMPARE(broken(*window)->text(), QStringLiteral("Broken links: 2"));
        QCOMPARE(panel(*window, "lblStatusEncoding"), QStringLiteral("Encoding: windows-1252"));
        // The broken links one after the other, from the top again.
        QTest::mouseClick(broken(*window), Qt::LeftButton);
        // The first broken link is Calc inside Tools, {0, 0}; the next click goes on to Notepad.
        QCOMPARE(window->treeView()->currentIndex(), At(window->treeView()->model(), {0, 0}));
        QTest::mouseClick(broken(*window), Qt::LeftButton);
        QCOMPARE(window->treeView()->currentIndex(), At(window->treeView()->model(), {2}));
        // A move renumbers.
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {1}));
        // Row {1} moves above Tools and becomes menu1, code 701.
        window->findChild<QAction*>(QStringLiteral("mnuEditMoveUp"))->trigger();
        QTRY_COMPARE(panel(*window, "lblStatusEntry"),
                     QStringLiteral("menu1, cm_usermenu1, code 701"));
    }

    void otherModesShowWhatTheyHave() {
        // Each mode is a window started with its command-line switch; the directory window is
        // dropped before the next one opens.
        auto directory = fx_->openShown({"--directory-menu"});
        directory->treeView()->setCurrentIndex(At(directory->treeView()->model(), {0}));
        QTRY_COMPARE(panel(*directory, "lblStatusEntry"), QStringLiteral("menu1"));
        directory.reset();
        auto extended = fx_->openShown({"--extended-commands"});
        extended->treeView()->setCurrentIndex(At(extended->treeView()->model(), {0, 0}));
        QTRY_COMPARE(panel(*extended, "lblStatusEntry"), QStringLiteral("Command name: em_build"));
        QCOMPARE(panel(*extended, "lblStatusEntries"), QStringLiteral("Commands: 1"));
    }

    // Hiding the status bar must survive into a new window.
    void hidingItIsStored() {
        auto window = fx_->openStartMenu();
        QVERIFY(window->statusBar()->isVisible());
        window->findChild<QAction*>(QStringLiteral("mnuViewStatusBar"))->trigger();
        QVERIFY(!window->statusBar()->isVisible());
        window.reset();
        auto again = fx_->openStartMenu();
        QVERIFY(!again->statusBar()->isVisible());
        QVERIFY(!again->findChild<QAction*>(QStringLiteral("mnuViewStatusBar"))->isChecked());
    }
};

// Runs this class through the shared GUI test entry macro; the .moc include is needed for the
// Q_OBJECT class in this .cpp file.
VEXLO_GUI_TEST_MAIN(StatusBarTest)
#include "StatusBarTest.moc"
