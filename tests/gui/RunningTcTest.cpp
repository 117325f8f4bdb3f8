// Open in TC and Save and Restart with a Total Commander the test starts and stops.
#include <QAction>
#include <QMenu>
#include <QTreeView>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"

using vexlo::gui::test::At;
using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

class RunningTcTest : public QObject {
    Q_OBJECT

private:
    // Remade in init() before each test, so calls, beeps and TC instances start empty.
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    template <typename T>
    T* child(vexlo::gui::frmMain& window, const char* name) {
        return window.findChild<T*>(QString::fromLatin1(name));
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        // The command targets a folder with a space and a trailing backslash, which the F8 test
        // expects as "/L=C:\Temp\x y".
        Write(fx_->wincmd, "[user]\r\nmenu1=Temp\r\ncmd1=cd C:\\Temp\\x y\\\r\n");
    }

    void saveAndRestartIsOfferedWhileChangedAndRunning() {
        auto window = fx_->openStartMenu();
        auto* entry = child<QAction>(*window, "mnuFileSavenRestartTC");
        // The drop-down's counterpart of the File menu's Save and Restart entry.
        auto* sr = child<QAction>(*window, "sr");
        QMenu* menus[] = {child<QMenu>(*window, "mnuFile"),
                          child<QMenu>(*window, "Toolbar1_b_menu")};
        QVERIFY(entry && sr && menus[0] && menus[1]);
        const auto offered = [&](QMenu* menu) {
            // Emitting aboutToShow makes the menu refresh the entries' enabled state before it is
            // read.
            emit menu->aboutToShow();
            const bool both = entry->isEnabled();
            if (sr->isEnabled() != both) {
                qWarning("the drop-down entry differs from the menu entry");
            }
            return both;
        };
        // TC runs, but the document is unchanged.
        fx_->tc.run();
        for (QMenu* menu : menus) {
            QVERIFY(!offered(menu));  // nothing to save
        }
        child<QAction>(*window, "mnuEditAddseparator")->trigger();
        fx_->tc.instances.clear();
        for (QMenu* menu : menus) {
            QVERIFY(!offered(menu));  // not running
        }
        fx_->tc.run();
        for (QMenu* menu : menus) {
            QVERIFY(offered(menu));
            QVERIFY(sr->isEnabled());
            emit menu->aboutToHide();
        }

        // Ctrl+Q looks again: gone meanwhile, nothing happens.
        fx_->tc.instances.clear();
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        // With TC gone, no call is made; the window beeps once and the change stays unsaved.
        QVERIFY(fx_->tc.calls.empty());
        QCOMPARE(fx_->prompts.beeps, 1);
        QVERIFY(window->isWindowModified());

        fx_->tc.run("/wine/TOTALCMD.EXE", "TOTALCMD.EXE");
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        // A close call comes first and a start of the recorded path last, after the document is
        // saved.
        QCOMPARE(fx_->tc.calls.size(), std::size_t{3});
        QCOMPARE(fx_->tc.calls[0], std::string("close"));
        QCOMPARE(fx_->tc.calls[2], std::string("start /wine/TOTALCMD.EXE"));
        QVERIFY(!window->isWindowModified());
        QVERIFY(ReadAll(fx_->wincmd).contains("menu2=-"));
        // The restart does not turn on AlwaysRestartTC in the settings.
        QVERIFY(!ReadAll(window->session()
                             .platform()
                             .paths()
                             .toHostPath(window->session().settingsFile())
                             .c_str())
                     .contains("AlwaysRestartTC=1"));
    }

    void f8EnterAndADoubleClickOpenTheFolderInTc() {
        auto window = fx_->openStartMenu();
        fx_->tc.run("/wine/TOTALCMD.EXE", "TOTALCMD.EXE");
        QTreeView* tree = window->treeView();
        const QModelIndex item = At(tree->model(), {0});
        tree->setCurrentIndex(item);
        tree->setFocus();
        QTest::keyClick(window.get(), Qt::Key_F8);
        QTest::keyClick(tree, Qt::Key_Return);
        const QPoint at = tree->visualRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        // F8 and Return each start TC once; a single click starts nothing.
        QCOMPARE(fx_->tc.started.size(), std::size_t{2});  // one click opens nothing
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(fx_->tc.started.size(), std::size_t{3});
        // Every start passes the TC path, /O, /S and the cd target as /L= without its trailing
        // backslash.
        const std::vector<std::string> expected{"/wine/TOTALCMD.EXE", "/O", "/S",
                                                "/L=C:\\Temp\\x y"};
        for (const auto& line : fx_->tc.started) {
            QVERIFY(line == expected);
        }

        // The root is no item: nothing opens.
        tree->setCurrentIndex(tree->model()->index(0, 0));
        QTest::keyClick(window.get(), Qt::Key_F8);
        QCOMPARE(fx_->tc.started.size(), std::size_t{3});
    }
};

VEXLO_GUI_TEST_MAIN(RunningTcTest)
#include "RunningTcTest.moc"
