// Customizing the main toolbar: the dialog's toggles hide and show buttons at once, OK stores
// the list of the mode, Cancel takes the toggles back, and the menu entries stay as they are.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "gui/app/MainActions.h"
#include "gui/ui/frmToolbarCustomize.h"

using vexlo::gui::frmMain;
using vexlo::gui::frmToolbarCustomize;
using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

namespace {

// Toolbar keys in toolbar order, with separators s1 to s3 among them; the helpers walk this array,
// so the lists they build read in toolbar order.
const char* const kAllKeys[] = {"a", "b", "s1", "c", "d", "e", "f", "s2", "g", "h", "s3", "i"};

// The main toolbar, found by object name.
QToolBar* MainToolbar(frmMain& window) {
    return window.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
}

// A button of the main toolbar as the user sees it: there and not squeezed to nothing.
bool Shown(frmMain& window, const char* key) {
    // Pending events are handled first, so a button hidden a moment ago reports its new state.
    QApplication::processEvents();
    const QString name = QStringLiteral("Toolbar1_%1").arg(QLatin1String(key));
    QWidget* button = nullptr;
    // The name may be on the action or on the widget made for it, so both are checked; if several
    // match, the last one wins.
    for (QAction* action : MainToolbar(window)->actions()) {
        QWidget* widget = MainToolbar(window)->widgetForAction(action);
        if (action->objectName() == name || (widget != nullptr && widget->objectName() == name)) {
            button = widget;
        }
    }
    // A widget with no width counts as hidden even when it is visible.
    return button != nullptr && button->isVisible() && button->width() > 0;
}

// The keys of the shown buttons, in toolbar order.
QString ShownKeys(frmMain& window) {
    // Comma-joined shown keys, e.g. "a,b,d" when s1 and c are hidden.
    QStringList keys;
    for (const char* key : kAllKeys) {
        if (Shown(window, key)) {
            keys << QLatin1String(key);
        }
    }
    return keys.join(QLatin1Char(','));
}

// The keys of the pressed toggles, in order.
QString PressedToggles(frmToolbarCustomize& dialog) {
    QStringList keys;
    for (const char* key : kAllKeys) {
        // Keys that have no toggle in the dialog are skipped.
        QToolButton* toggle = dialog.toggle(key);
        if (toggle != nullptr && toggle->isChecked()) {
            keys << QLatin1String(key);
        }
    }
    return keys.join(QLatin1Char(','));
}

// Fails with the key as message when the dialog has no toggle for it; QVERIFY2 returns only from
// this helper, not from the calling test.
void Press(frmToolbarCustomize& dialog, const char* key) {
    QToolButton* toggle = dialog.toggle(key);
    QVERIFY2(toggle != nullptr, key);
    QTest::mouseClick(toggle, Qt::LeftButton);
}

}  // namespace

class ToolbarCustomizeTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    // The program's settings file in the fixture folder.
    QString settingsFile() { return fx_->folder->filePath(QStringLiteral("vexlo tc editors.ini")); }
    // The program's settings file without the recent files, which every read adds.
    QByteArray settings() {
        // Lines are split at '\n', so each kept line still ends in '\r' and the tests compare
        // against \r\n; e.g. "[StartMenuEditor]\r\nRecentFiles=x\r\nFontSize=12\r\n" gives
        // "[StartMenuEditor]\r\nFontSize=12\r\n".
        QByteArray kept;
        for (const QByteArray& line : ReadAll(settingsFile()).split('\n')) {
            if (!line.isEmpty() && !line.startsWith("RecentFiles")) {
                kept += line + '\n';
            }
        }
        return kept;
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        // The fixture folder must exist before files are written into it.
        QVERIFY(fx_->folder->isValid());
        Write(fx_->wincmd, "[user]\r\nmenu1=Notes\r\ncmd1=cm_List\r\n");
    }
    // Qt Test calls cleanup after each test function, so the fixture and its windows are gone
    // before the next init.
    void cleanup() { fx_.reset(); }

    void togglesApplyAtOnceAndOkStoresThemInToolbarOrder() {
        auto window = fx_->openStartMenu();
        // With no stored list every button is shown.
        QCOMPARE(ShownKeys(*window), QStringLiteral("a,b,s1,c,d,e,f,s2,g,h,s3,i"));
        auto* modeBox = window->findChild<QComboBox*>(QStringLiteral("cboProgramMode"));
        // The mode box's position, to show that it moves left when buttons are hidden.
        const int modeBoxAt = modeBox->x();

        // The pop-up of the toolbar offers the dialog.
        const QPoint at(2, 2);
        // A context-menu event sent straight to the toolbar at (2, 2) opens its pop-up menu.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at,
                                    MainToolbar(*window)->mapToGlobal(at));
        QApplication::sendEvent(MainToolbar(*window), &menuEvent);
        QMenu* popup = window->actions().menu("mnuToolbar");
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(window->actions().action("mnuToolbarCustomize")->isEnabled());
        QCOMPARE(window->actions().action("mnuToolbarCustomize")->text(),
                 QStringLiteral("&Customize..."));
        // The pop-up is closed, and the dialog is made directly rather than through the menu
        // entry.
        popup->hide();

        const auto dialog = window->makeToolbarDialog();
        dialog->show();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Customize Toolbar"));
        QCOMPARE(PressedToggles(*dialog), QStringLiteral("a,b,s1,c,d,e,f,s2,g,h,s3,i"));
        // A toggle hides its button at once, before OK.
        Press(*dialog, "c");
        QVERIFY(!Shown(*window, "c"));
        Press(*dialog, "s1");
        QCOMPARE(ShownKeys(*window), QStringLiteral("a,b,d,e,f,s2,g,h,s3,i"));
        QVERIFY2(modeBox->x() < modeBoxAt, "the mode box follows the buttons");
        // Nothing is written until OK.
        QVERIFY(!settings().contains("ToolbarHiddenButtons"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        // OK writes the hidden keys in toolbar order, s1 before c, although c was pressed first.
        QVERIFY(settings().contains("[StartMenuEditor]\r\nToolbarHiddenButtons=s1,c\r\n"));
        QCOMPARE(ShownKeys(*window), QStringLiteral("a,b,d,e,f,s2,g,h,s3,i"));
        // The toolbar alone: the menu entry stays, and so does the button's command.
        QVERIFY(window->actions().action("mnuEditAddMenu")->isVisible());

        // A second window reads the stored list.
        auto again = fx_->openStartMenu();
        QCOMPARE(ShownKeys(*again), QStringLiteral("a,b,d,e,f,s2,g,h,s3,i"));
    }

    void cancelEscapeAndClosingBringTheStoredListBack() {
        // The stored list hides g.
        Write(settingsFile(), "[StartMenuEditor]\r\nToolbarHiddenButtons=g\r\n");
        auto window = fx_->openStartMenu();
        const QString stored = QStringLiteral("a,b,s1,c,d,e,f,s2,h,s3,i");
        QCOMPARE(ShownKeys(*window), stored);
        // The three ways of leaving without OK, each tried on a new dialog.
        const std::function<void(frmToolbarCustomize&)> closers[] = {
            [](frmToolbarCustomize& dialog) {
                dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            },
            [](frmToolbarCustomize& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
            [](frmToolbarCustomize& dialog) { dialog.close(); },
        };
        for (const auto& close : closers) {
            const auto dialog = window->makeToolbarDialog();
            dialog->show();
            Press(*dialog, "g");
            Press(*dialog, "h");
            Press(*dialog, "s3");
            // g is shown again while h and s3 are hidden.
            QCOMPARE(ShownKeys(*window), QStringLiteral("a,b,s1,c,d,e,f,s2,g,i"));
            close(*dialog);
            QVERIFY(!dialog->isVisible());
            // Each way brings back the stored list.
            QCOMPARE(ShownKeys(*window), stored);
        }
        // After all three ways the file is exactly as written.
        QCOMPARE(settings(), QByteArray("[StartMenuEditor]\r\nToolbarHiddenButtons=g\r\n"));
    }

    void showingEveryButtonDeletesTheKey() {
        // FontSize shows that only the ToolbarHiddenButtons key is removed.
        Write(settingsFile(), "[StartMenuEditor]\r\nFontSize=12\r\nToolbarHiddenButtons=s1,c\r\n");
        auto window = fx_->openStartMenu();
        const auto dialog = window->makeToolbarDialog();
        dialog->show();
        // The dialog starts from the stored list, with s1 and c not pressed.
        QCOMPARE(PressedToggles(*dialog), QStringLiteral("a,b,d,e,f,s2,g,h,s3,i"));
        Press(*dialog, "s1");
        Press(*dialog, "c");
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        // With every button shown, the key is deleted rather than written empty, and the other
        // keys stay.
        QCOMPARE(settings(), QByteArray("[StartMenuEditor]\r\nFontSize=12\r\n"));
        QCOMPARE(ShownKeys(*window), QStringLiteral("a,b,s1,c,d,e,f,s2,g,h,s3,i"));
    }

    void eachModeHasItsListAndTheExtendedCommandsKeepTheirButtonsHidden() {
        // Lists for two other modes, none for Extended Commands.
        Write(settingsFile(),
              "[DirectoryMenuEditor]\r\nToolbarHiddenButtons=i\r\n"
              "[StartMenuEditor]\r\nToolbarHiddenButtons=a\r\n");
        auto window = fx_->openShown({"--extended-commands"});
        // Nothing is stored for Extended Commands, yet c, d and e are hidden in this mode.
        QCOMPARE(ShownKeys(*window), QStringLiteral("a,b,s1,f,s2,g,h,s3,i"));
        const auto dialog = window->makeToolbarDialog();
        dialog->show();
        // The toggles of c, d and e show as not pressed.
        QCOMPARE(PressedToggles(*dialog), QStringLiteral("a,b,s1,f,s2,g,h,s3,i"));
        Press(*dialog, "c");
        QVERIFY2(!Shown(*window, "c"), "pressing Add Menu changes nothing here");
        Press(*dialog, "h");
        QCOMPARE(ShownKeys(*window), QStringLiteral("a,b,s1,f,s2,g,s3,i"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        QCOMPARE(ShownKeys(*window), QStringLiteral("a,b,s1,f,s2,g,s3,i"));
        // The Extended Commands list holds d and e, which the mode hides, plus h; c is not written
        // although it stays hidden. The other modes' lists are left alone.
        QVERIFY(settings().contains("[ExtendedCommandsEditor]\r\nToolbarHiddenButtons=d,e,h\r\n"));
        QVERIFY(settings().contains("[DirectoryMenuEditor]\r\nToolbarHiddenButtons=i\r\n"));
        QVERIFY(settings().contains("[StartMenuEditor]\r\nToolbarHiddenButtons=a\r\n"));

        // A switch takes the other mode's list, and Add Menu is back.
        QVERIFY(window->switchMode(vexlo::ProgramMode::DirectoryMenu));
        // Directory Menu hides only i, and c is back.
        QCOMPARE(ShownKeys(*window), QStringLiteral("a,b,s1,c,d,e,f,s2,g,h,s3"));
        QVERIFY(window->switchMode(vexlo::ProgramMode::ExtendedCommands));
        // Back in Extended Commands, its list stored a moment ago applies again.
        QCOMPARE(ShownKeys(*window), QStringLiteral("a,b,s1,f,s2,g,s3,i"));
    }

    void aStoredKeyThatNamesNoButtonIsPassedOver() {
        // zz and the empty item are passed over; G hides g, so case is ignored; s2 hides s2.
        Write(settingsFile(), "[StartMenuEditor]\r\nToolbarHiddenButtons=zz,G,,s2\r\n");
        auto window = fx_->openStartMenu();
        QCOMPARE(ShownKeys(*window), QStringLiteral("a,b,s1,c,d,e,f,h,s3,i"));
        const auto dialog = window->makeToolbarDialog();
        dialog->show();
        QCOMPARE(PressedToggles(*dialog), QStringLiteral("a,b,s1,c,d,e,f,h,s3,i"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        // OK writes the list again in toolbar order and lower case: s2,g.
        QVERIFY2(settings().contains("ToolbarHiddenButtons=s2,g\r\n"), settings().constData());
    }

    void theTogglesWorkFromTheKeyboardAndAreNamed() {
        auto window = fx_->openStartMenu();
        const auto dialog = window->makeToolbarDialog();
        // The dialog must be shown and active to take key clicks.
        QVERIFY(vexlo::gui::test::ShowForInput(dialog.get()));
        for (const char* key : kAllKeys) {
            QToolButton* toggle = dialog->toggle(key);
            QVERIFY2(toggle != nullptr && !toggle->accessibleName().isEmpty(), key);
            // Each toggle must be reachable with Tab.
            QVERIFY2(toggle->focusPolicy() & Qt::TabFocus, key);
        }
        QCOMPARE(dialog->toggle("a")->accessibleName(), QStringLiteral("Open..."));
        QCOMPARE(dialog->toggle("s2")->accessibleName(), QStringLiteral("Separator 2"));
        QCOMPARE(dialog->toggle("s2")->toolTip(), QStringLiteral("Separator 2"));
        // Separators carry a name and a tooltip but no icon.
        QVERIFY(dialog->toggle("s2")->icon().isNull());
        QVERIFY(!dialog->toggle("c")->icon().isNull());

        // Focus starts on the first toggle, a; QTRY waits for it.
        QTRY_COMPARE(QApplication::focusWidget(), dialog->toggle("a"));
        // Arrow keys move focus along the toggles: two steps right from a land on s1, one step
        // left on b.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), dialog->toggle("s1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), dialog->toggle("b"));
        // Space presses the toggle in focus, which hides b.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!Shown(*window, "b"));
        // Tab from b goes on to s1, the next toggle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->toggle("s1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(ShownKeys(*window), QStringLiteral("a,c,d,e,f,s2,g,h,s3,i"));
        // Enter is OK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        // OK stored b and s1.
        QVERIFY(settings().contains("ToolbarHiddenButtons=b,s1\r\n"));
        // Save comes on with a change and the toolbar is laid out again: still hidden.
        window->actions().action("mnuEditAddCommand")->trigger();
        QVERIFY(window->actions().action("mnuFileSave")->isEnabled());
        QCOMPARE(ShownKeys(*window), QStringLiteral("a,c,d,e,f,s2,g,h,s3,i"));
    }

    void alwaysOnTopIsGivenUpWhileTheDialogIsShown() {
        auto window = fx_->openStartMenu();
        // Always on Top is turned on for the main window first.
        window->actions().action("mnuViewAlwaysOnTop")->trigger();
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        bool seen = false;
        // The dialog runs modal inside trigger(), so the checks run from a zero timer once its
        // event loop is running; QVERIFY there returns only from the lambda, hence the seen flag
        // checked afterwards.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmToolbarCustomize*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            seen = true;
            // While the dialog is shown, the main window's stay-on-top flag is off.
            QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            Press(*dialog, "i");
            QVERIFY(!Shown(*window, "i"));
            // reject works as Cancel, so the hidden i must come back.
            dialog->reject();
        });
        window->actions().action("mnuViewCustomizeToolbar")->trigger();
        QVERIFY(seen);
        // After the dialog the flag is on again and i is shown.
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(Shown(*window, "i"));
    }
};

VEXLO_GUI_TEST_MAIN(ToolbarCustomizeTest)
#include "ToolbarCustomizeTest.moc"
