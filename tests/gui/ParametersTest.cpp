// The placeholder pop-up beside the parameters and the editor of its list.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"

using vexlo::gui::test::At;
using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

namespace {

// Runs `act` on the pop-up menu once it is open.
void WhenMenuOpens(std::function<void(QMenu&)> act) {
    // A zero-delay timer runs the check on a later turn of the event loop, including the loop an
    // open menu runs; while no menu is the active pop-up, the lambda schedules itself again, so it
    // keeps polling until one appears. It has to be armed before the key press or click that opens
    // the menu.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            WhenMenuOpens(act);
            return;
        }
        act(*menu);
    });
}

// Runs `act` on the modal dialog once it is open.
void WhenDialogOpens(std::function<void(QDialog&)> act) {
    // Polls in the same way, but on the active modal widget; openEditor arms it from inside the
    // menu handler, just before picking the entry that opens the dialog.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            WhenDialogOpens(act);
            return;
        }
        act(*dialog);
    });
}

// Entries are matched on the placeholder stored in their data, not on the shown text, which also
// carries a tab and a description; gives the first match, or nullptr if none.
QAction* Entry(QMenu& menu, const QString& placeholder) {
    for (QAction* action : menu.actions()) {
        if (action->data().toString() == placeholder) {
            return action;
        }
    }
    return nullptr;
}

// Making the entry active and pressing Return triggers it through the menu's own keyboard
// handling, as a user would.
void Pick(QMenu& menu, QAction* action) {
    menu.setActiveAction(action);
    QTest::keyClick(&menu, Qt::Key_Return);
}

}  // namespace

class ParametersTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init, so each test slot starts from a fixture of its own.
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    QLineEdit* parameters(vexlo::gui::frmMain& window) {
        return window.findChild<QLineEdit*>(QStringLiteral("txtParameters"));
    }
    // The session's settings path, turned into a host path so ReadAll can read the file the editor
    // wrote.
    QString settingsFile(vexlo::gui::frmMain& window) {
        return QString::fromStdString(
            fx_->platform->paths().toHostPath(window.session().settingsFile()));
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        // One user-menu entry whose parameters are abc %p; both tests select it as row 0 of the
        // tree.
        Write(fx_->wincmd, "[user]\r\nmenu1=Viewer\r\ncmd1=view.exe\r\nparam1=abc %p\r\n");
    }

    void thePopUpTicksAndInsertsAtTheCaret() {
        auto window = fx_->openStartMenu();
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {0}));
        QLineEdit* field = parameters(*window);
        field->setFocus();
        QCoreApplication::processEvents();  // the select-all that comes with the focus
        // Caret after the a: %N lands there, giving a%Nbc %p, and the caret moves past the two
        // inserted characters to 3.
        field->setCursorPosition(1);
        bool ticksRight = false;
        WhenMenuOpens([&](QMenu& menu) {
            // The ticks follow the current text: abc %p contains %p but neither %P nor %N.
            ticksRight = Entry(menu, "%p")->isChecked() && !Entry(menu, "%P")->isChecked() &&
                         !Entry(menu, "%N")->isChecked();
            Pick(menu, Entry(menu, "%N"));
        });
        QTest::keyClick(window.get(), Qt::Key_F12);
        QVERIFY(ticksRight);
        QCOMPARE(field->text(), QStringLiteral("a%Nbc %p"));
        QCOMPARE(field->cursorPosition(), 3);
        QVERIFY(!field->hasSelectedText());
        QCOMPARE(window->document().table()[1].Param, std::string("a%Nbc %p"));

        // With a selection the placeholder takes its place; each insertion is a step.
        field->setSelection(1, 4);
        // Characters 1 to 4 of a%Nbc %p are %Nbc, so %P replaces them and leaves a%P %p.
        WhenMenuOpens([](QMenu& menu) { Pick(menu, Entry(menu, "%P")); });
        // The toolbar button opens the same pop-up by mouse instead of F12.
        QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("tlbParamList")),
                          Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("a%P %p"));
        window->undoStack().undo();
        QCOMPARE(field->text(), QStringLiteral("a%Nbc %p"));
        window->undoStack().undo();
        QCOMPARE(field->text(), QStringLiteral("abc %p"));
    }

    void theListEditorSavesAndCancels() {
        auto window = fx_->openStartMenu();
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {0}));
        // Arms the menu handler, which arms the dialog handler before picking the entry named
        // mnuParaListEdit, since picking it opens the modal dialog; F12 then opens the menu.
        const auto openEditor = [&](std::function<void(QDialog&)> act) {
            WhenMenuOpens([act](QMenu& menu) {
                WhenDialogOpens(act);
                QAction* edit = nullptr;
                for (QAction* action : menu.actions()) {
                    if (action->objectName() == QLatin1String("mnuParaListEdit")) {
                        edit = action;
                    }
                }
                Pick(menu, edit);
            });
            QTest::keyClick(window.get(), Qt::Key_F12);
        };
        // Own entries start from a copy of the default list; the first is rewritten.
        openEditor([](QDialog& dialog) {
            auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
            // OK stays disabled until something in the dialog changes.
            QVERIFY(!ok->isEnabled());
            dialog.findChild<QCheckBox*>(QStringLiteral("chkDefault"))->click();
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("List1"));
            // Switching off the default list fills it with 42 entries and selects the first.
            QCOMPARE(list->count(), 42);
            QCOMPARE(list->currentRow(), 0);
            auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"));
            text->selectAll();
            QTest::keyClicks(text, QStringLiteral("%Q my value"));
            // The space typed after the placeholder shows as a tab in the list item.
            QCOMPARE(list->item(0)->text(), QStringLiteral("%Q\tmy value"));
            QVERIFY(ok->isEnabled());
            ok->click();
        });
        const QByteArray saved = ReadAll(settingsFile(*window));
        // Default=0 marks the own list; entry 2 starts with the next copied default entry.
        QVERIFY2(saved.contains("[ParametersList]\r\nDefault=0\r\n1=%Q my value\r\n2=%%"),
                 saved.constData());
        // The window is active again once the dialog is gone, as on a desktop.
        QVERIFY(vexlo::gui::test::ShowForInput(window.get()));
        bool ownListShown = false;
        WhenMenuOpens([&](QMenu& menu) {
            // The pop-up now lists the own entries, headed by the rewritten one.
            ownListShown = menu.actions().first()->text() == QStringLiteral("%Q\tmy value");
            menu.close();
        });
        QTest::keyClick(window.get(), Qt::Key_F12);
        QVERIFY(ownListShown);

        // Cancel writes nothing.
        QVERIFY(vexlo::gui::test::ShowForInput(window.get()));
        openEditor([](QDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        // Equal byte for byte to the file saved before, although an entry was deleted in the
        // dialog.
        QCOMPARE(ReadAll(settingsFile(*window)), saved);
    }
};

VEXLO_GUI_TEST_MAIN(ParametersTest)
#include "ParametersTest.moc"
