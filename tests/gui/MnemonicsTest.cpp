// The mnemonic check: the warning after a rename, File > Check Mnemonics and its results window.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "gui/app/MainActions.h"
#include "gui/editor/MenuTreeModel.h"

using vexlo::gui::test::At;
using vexlo::gui::test::Write;

namespace {

// A Start menu with two groups of shared mnemonics, one of them in a submenu, a broken entry
// among them and an entry without a mnemonic.
const char* const kStartMenu =
    "[user]\r\nmenu1=&Open\r\ncmd1=cm_About\r\nmenu2=-&Tools\r\nmenu3=&Print\r\ncmd3=cm_List\r\n"
    "menu4=&Paste\r\ncmd4=Z:\\nowhere\\gone.exe\r\nmenu5=--\r\nmenu6=&open\r\ncmd6=cm_Exit\r\n"
    "menu7=Plain\r\ncmd7=cm_Exit\r\n";

bool Renaming(const QTreeView* tree) {
    QWidget* focus = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(focus) != nullptr && tree->viewport()->isAncestorOf(focus);
}

// Chooses an option of the check's dialog once it shows and presses OK.
void ChooseCheckWhenShown(const char* option) {
    QTimer::singleShot(0, [option] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->objectName(), QStringLiteral("frmMnemonicsOption"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Vexlo TC Editors"));
        auto* duplicate = dialog->findChild<QRadioButton*>(QStringLiteral("optDuplicate"));
        QVERIFY(duplicate->isChecked());
        dialog->findChild<QRadioButton*>(QString::fromLatin1(option))->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
}

}  // namespace

class MnemonicsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    static vexlo::MenuNode* Current(vexlo::gui::frmMain& window) {
        auto* model = static_cast<vexlo::gui::MenuTreeModel*>(window.treeView()->model());
        return model->nodeAt(window.treeView()->currentIndex());
    }
    static QColor Background(vexlo::gui::frmMain& window, std::initializer_list<int> rows) {
        return At(window.treeView()->model(), rows).data(Qt::BackgroundRole).value<QColor>();
    }
    static QColor Foreground(vexlo::gui::frmMain& window, std::initializer_list<int> rows) {
        return At(window.treeView()->model(), rows).data(Qt::ForegroundRole).value<QColor>();
    }
    static QDialog* Results(vexlo::gui::frmMain& window) {
        return window.findChild<QDialog*>(QStringLiteral("frmDuplicateMnemonics"));
    }
    static QStringList Rows(QDialog* results) {
        auto* list = results->findChild<QListWidget*>(QStringLiteral("ListView1"));
        QStringList rows;
        for (int row = 0; row < list->count(); ++row) {
            rows.append(list->item(row)->text());
        }
        return rows;
    }
    void rename(vexlo::gui::frmMain& window, const QString& text) {
        window.actions().action("mnuEditRename")->trigger();
        QVERIFY(Renaming(window.treeView()));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
    // The editor commits after the key, and the check runs once the editor has closed.
    static void settle() {
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::processEvents();
        }
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        QVERIFY(fx_->folder->isValid());
        Write(fx_->wincmd, kStartMenu);
    }

    // A clash warns with the letters still free and opens the title again; a title that did
    // not change, or takes a free letter, is not checked.
    void aRenameThatClashesWarnsAndRenamesAgain() {
        auto window = fx_->openStartMenu();
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {1, 0}));
        rename(*window, QStringLiteral("&Prim"));
        QCOMPARE(fx_->prompts.asked.size(), 1U);
        QCOMPARE(fx_->prompts.asked.back(),
                 std::string("Duplicate mnemonic found: 'P'\r\nIt is already used in: '&Paste'"
                             "\r\n\r\nThe following mnemonics are available for use: r,i,m"));
        QVERIFY(Renaming(window->treeView()));
        QCOMPARE(window->document().root().children[1]->children[0]->text, std::string("&Prim"));

        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QCOMPARE(editor->text(), QStringLiteral("&Prim"));
        QTest::keyClick(editor, Qt::Key_Return);  // kept as it is: no second warning
        settle();
        QCOMPARE(fx_->prompts.asked.size(), 1U);
        QVERIFY(!Renaming(window->treeView()));

        rename(*window, QStringLiteral("P&rim"));
        QCOMPARE(fx_->prompts.asked.size(), 1U);
        QVERIFY(!Renaming(window->treeView()));
    }

    // The results list the groups; a click selects the entry as a click in the tree would;
    // a separator row passes on; a deleted entry's row does nothing; Cancel takes the
    // highlights away and leaves the broken entry's colour.
    void resultsWindowSelectsTheEntries() {
        auto window = fx_->openStartMenu();
        const vexlo::Settings& settings = window->session().settings();
        const QColor foreground =
            vexlo::gui::ColorFromSetting(settings.integer(vexlo::Setting::ForegroundColor));
        const QColor background =
            vexlo::gui::ColorFromSetting(settings.integer(vexlo::Setting::BackgroundColor));
        const QColor broken =
            vexlo::gui::ColorFromSetting(settings.integer(vexlo::Setting::BrokenLinkForeColor));
        QCOMPARE(Foreground(*window, {1, 1}), broken);

        ChooseCheckWhenShown("optDuplicate");
        window->actions().action("mnuFileCheckMnemonics")->trigger();
        QDialog* results = Results(*window);
        QVERIFY(results != nullptr && results->isVisible());
        QVERIFY(!results->isModal());
        const QString separator = QStringLiteral("--------------------------------");
        QCOMPARE(Rows(results), QStringList({"&Open", "&open", separator, "&Print", "&Paste"}));

        // The first row is current: its entry is selected and shows the result colour.
        auto* list = results->findChild<QListWidget*>(QStringLiteral("ListView1"));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(Current(*window)->text, std::string("&Open"));
        QCOMPARE(Background(*window, {0}), QColor(255, 0, 0));
        QCOMPARE(Foreground(*window, {0}), background);
        QCOMPARE(Background(*window, {2}), foreground);  // inverted
        QCOMPARE(Background(*window, {1, 1}), foreground);
        QCOMPARE(Background(*window, {3}), background);  // not listed

        // A click on a row: the fields show its entry, whose Rename acts on it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(3)).center());
        QCOMPARE(list->currentRow(), 3);
        QCOMPARE(Current(*window)->text, std::string("&Print"));
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("txtCommand"))->text(),
                 QStringLiteral("cm_List"));
        QCOMPARE(Background(*window, {1, 0}), QColor(255, 0, 0));
        QCOMPARE(Background(*window, {0}), foreground);

        // The separator row: on to the row below when coming from above, else the row above.
        list->setCurrentRow(1);
        list->setCurrentRow(2);
        QCOMPARE(list->currentRow(), 3);
        list->setCurrentRow(2);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(Current(*window)->text, std::string("&open"));

        // A deleted entry's row selects nothing.
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::Yes);
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {2}));
        window->actions().action("mnuEditDelete")->trigger();
        list->setCurrentRow(0);
        list->setCurrentRow(1);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(Current(*window)->text, std::string("&Open"));

        QTest::mouseClick(results->findChild<QPushButton*>(QStringLiteral("cmdCancel")),
                          Qt::LeftButton);
        QVERIFY(!results->isVisible());
        QCOMPARE(Background(*window, {1, 0}), background);
        QCOMPARE(Background(*window, {1, 1}), background);
        QCOMPARE(Foreground(*window, {1, 1}), broken);
    }

    // OK keeps the highlights and the window's place; the other check and the messages when
    // nothing is found; a new document takes the results away.
    void okKeepsTheHighlightsAndThePlace() {
        auto window = fx_->openStartMenu();
        vexlo::Session& session = window->session();
        session.settings().set(vexlo::Setting::CheckMnemonicsWindowPosition, "1500,3000,6000,4500");
        const QColor background = vexlo::gui::ColorFromSetting(
            session.settings().integer(vexlo::Setting::BackgroundColor));

        ChooseCheckWhenShown("optDoesNotContain");
        window->actions().action("mnuFileCheckMnemonics")->trigger();
        QDialog* results = Results(*window);
        QCOMPARE(Rows(results), QStringList({"Plain"}));
        QCOMPARE(results->size(), QSize(300, 400));
        QTest::mouseClick(results->findChild<QPushButton*>(QStringLiteral("cmdOK")),
                          Qt::LeftButton);
        QVERIFY(!results->isVisible());
        QCOMPARE(Background(*window, {3}), QColor(255, 0, 0));
        QCOMPARE(session.settings().text(vexlo::Setting::CheckMnemonicsWindowPosition),
                 std::string("1500,3000,6000,4500"));

        // Another document: the results of the last one go. Then nothing found: a message and
        // no window.
        Write(fx_->wincmd,
              "[user]\r\nmenu1=&A\r\nmenu2=&B\r\nmenu3=&C\r\nmenu4=&D\r\nmenu5=&E\r\n"
              "menu6=&F\r\nmenu7=&G\r\n[DirMenu]\r\nmenu1=&Uno\r\n");
        QVERIFY(window->switchMode(vexlo::ProgramMode::DirectoryMenu));
        QVERIFY(window->switchMode(vexlo::ProgramMode::StartMenu));
        QCOMPARE(Background(*window, {6}), background);  // the same key as "Plain" had
        for (const char* option : {"optDuplicate", "optDoesNotContain"}) {
            ChooseCheckWhenShown(option);
            window->actions().action("mnuFileCheckMnemonics")->trigger();
            QVERIFY(!results->isVisible());
        }
        QCOMPARE(fx_->prompts.asked,
                 std::vector<std::string>(
                     {"No duplicate mnemonics have been found.", "All items contains mnemonic."}));

        window->switchMode(vexlo::ProgramMode::ExtendedCommands);
        QVERIFY(!window->actions().action("mnuFileCheckMnemonics")->isVisible());
    }
};

VEXLO_GUI_TEST_MAIN(MnemonicsTest)
#include "MnemonicsTest.moc"
