// Cut, copy and paste of entries in the tree, and of text in the fields.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTreeView>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "core/editor/EntryClipboard.h"
#include "core/ini/AbsentMarker.h"
#include "gui/app/MainActions.h"
#include "gui/editor/EntryClipData.h"

using vexlo::gui::test::At;
using vexlo::gui::test::Write;

class ClipboardTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    static void select(vexlo::gui::frmMain& window, std::initializer_list<int> rows) {
        window.treeView()->setCurrentIndex(At(window.treeView()->model(), rows));
        window.treeView()->setFocus();
    }
    // The key as the user presses it in the tree.
    static void press(vexlo::gui::frmMain& window, Qt::Key key) {
        QTest::keyClick(window.treeView(), key, Qt::ControlModifier);
    }
    static QString titles(const vexlo::MenuNode& menu) {
        QStringList texts;
        for (const auto& child : menu.children) {
            texts.append(QString::fromStdString(child->text));
        }
        return texts.join(QLatin1Char(','));
    }
    static QString clipboardText() { return QApplication::clipboard()->text(); }
    // The entries of a node as the clipboard's text gives them.
    static QString textOf(vexlo::gui::frmMain& window, const vexlo::MenuNode& node) {
        vexlo::DocumentContext& context = window.workspace().context();
        return QString::fromStdString(
            vexlo::EntriesText(window.mode(), vexlo::CopyEntries(context, node)));
    }
    static QLineEdit* field(vexlo::gui::frmMain& window, const char* name) {
        return window.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        Write(fx_->wincmd,
              "[user]\r\nmenu1=One\r\ncmd1=a.exe\r\nkey1=2\r\nmenu2=Two\r\ncmd2=b.exe\r\n"
              "menu3=-Tools\r\nmenu4=Calc\r\ncmd4=c.exe\r\niconic4=1\r\nmenu5=-\r\nmenu6=--\r\n"
              "menu7=-Empty\r\nmenu8=--\r\n"
              "[DirMenu]\r\nmenu1=Home\r\ncmd1=cd c:\\\r\n");
        Write(fx_->folder->filePath(QStringLiteral("Usercmd.ini")),
              "[em_edit]\r\ncmd=notepad.exe\r\nmenu=Edit it\r\n");
        QApplication::clipboard()->clear();
    }

    void copyAndPasteWithinAMenuEachPasteOneStep() {
        auto window = fx_->openStartMenu();
        vexlo::MenuNode& root = window->document().root();
        select(*window, {2});
        press(*window, Qt::Key_C);
        QCOMPARE(clipboardText(), QStringLiteral("menu1=-Tools\r\nmenu2=Calc\r\ncmd2=c.exe\r\n"
                                                 "iconic2=1\r\nmenu3=-\r\nmenu4=--\r\n"));
        QCOMPARE(window->undoStack().count(), 0);  // a copy changes nothing
        select(*window, {0});
        press(*window, Qt::Key_V);
        QCOMPARE(titles(root), QStringLiteral("One,Tools,Two,Tools,Empty"));
        QCOMPARE(window->undoStack().count(), 1);
        QVERIFY(window->document().changed());
        // The pasted submenu is selected and reads as the clipboard's text.
        QCOMPARE(window->treeView()->currentIndex(), At(window->treeView()->model(), {1}));
        QCOMPARE(textOf(*window, *root.children[1]), clipboardText());

        // A copy of an entry with a shortcut key comes without it.
        select(*window, {0});
        window->actions().action("mnuEditCopy")->trigger();
        QCOMPARE(clipboardText(), QStringLiteral("menu1=One\r\ncmd1=a.exe\r\n"));
        select(*window, {4});
        window->actions().action("mnuEditPaste")->trigger();
        QCOMPARE(titles(*root.children[4]), QStringLiteral("One"));
        QCOMPARE(window->undoStack().count(), 2);
        window->undoStack().undo();
        window->undoStack().undo();
        QCOMPARE(titles(root), QStringLiteral("One,Two,Tools,Empty"));
        QVERIFY(!window->document().changed());
    }

    // Cut and paste move the very entry: its key, its record and its shortcut key.
    void cutThenPasteMovesTheEntry() {
        auto window = fx_->openStartMenu();
        vexlo::MenuDocument& document = window->document();
        vexlo::MenuNode& root = document.root();
        vexlo::MenuNode* one = root.children[0].get();
        const std::size_t slot = document.slotOf(*one);
        select(*window, {0});
        press(*window, Qt::Key_X);
        QCOMPARE(titles(root), QStringLiteral("Two,Tools,Empty"));
        QCOMPARE(window->undoStack().count(), 1);
        QVERIFY(window->undoStack().undoText().contains(QStringLiteral("Cut")));
        select(*window, {2});  // Empty: the entry goes inside
        press(*window, Qt::Key_V);
        QCOMPARE(window->undoStack().count(), 2);
        QCOMPARE(titles(*root.children[2]), QStringLiteral("One"));
        QCOMPARE(root.children[2]->children[0].get(), one);
        QCOMPARE(document.slotOf(*one), slot);
        QCOMPARE(document.table()[slot].Key, std::string("2"));
        // A second paste is a copy: the node is in the tree again.
        select(*window, {0});
        press(*window, Qt::Key_V);
        QCOMPARE(titles(root), QStringLiteral("Two,One,Tools,Empty"));
        QVERIFY(root.children[1].get() != one);
        QVERIFY(vexlo::IsAbsent(document.recordOf(*root.children[1]).Key));
        for (int i = 0; i < 3; ++i) {
            window->undoStack().undo();
        }
        QCOMPARE(titles(root), QStringLiteral("One,Two,Tools,Empty"));
        QCOMPARE(root.children[0].get(), one);
        QVERIFY(!document.changed());
    }

    // A cut taken back before the paste leaves the entry where it is: the paste copies it.
    void aCutUndoneBeforeThePasteGivesACopy() {
        auto window = fx_->openStartMenu();
        vexlo::MenuNode& root = window->document().root();
        vexlo::MenuNode* two = root.children[1].get();
        select(*window, {1});
        press(*window, Qt::Key_X);
        window->undoStack().undo();
        QCOMPARE(titles(root), QStringLiteral("One,Two,Tools,Empty"));
        select(*window, {3});
        press(*window, Qt::Key_V);
        QCOMPARE(root.children[1].get(), two);
        QCOMPARE(titles(*root.children[3]), QStringLiteral("Two"));
        QVERIFY(root.children[3]->children[0].get() != two);
        QCOMPARE(window->undoStack().count(), 1);  // the cut's undone step is gone
    }

    // Into the commands a submenu's items arrive flat, and back out as menu items.
    void pastesAcrossModes() {
        auto window = fx_->openStartMenu();
        select(*window, {2});
        press(*window, Qt::Key_C);
        QVERIFY(window->switchMode(vexlo::ProgramMode::ExtendedCommands));
        vexlo::MenuNode& usercmd = *window->document().root().children[0];
        select(*window, {0});
        press(*window, Qt::Key_V);
        QCOMPARE(titles(usercmd), QStringLiteral("em_edit,em_Calc"));
        QCOMPARE(window->undoStack().count(), 1);
        QCOMPARE(window->document().recordOf(*usercmd.children[1]).Menu, std::string("Calc"));

        select(*window, {0, 0});
        press(*window, Qt::Key_C);
        QCOMPARE(clipboardText(),
                 QStringLiteral("[em_edit]\r\ncmd=notepad.exe\r\nmenu=Edit it\r\n\r\n"));
        press(*window, Qt::Key_V);  // a second em_edit takes a name of its own
        QCOMPARE(titles(usercmd), QStringLiteral("em_edit,em_edit_(2),em_Calc"));
        // Out of the commands the menu text is the title; nothing is saved on the way.
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::No);
        QVERIFY(window->switchMode(vexlo::ProgramMode::DirectoryMenu));
        select(*window, {0});
        press(*window, Qt::Key_V);
        QCOMPARE(titles(window->document().root()), QStringLiteral("Home,Edit it"));
        QCOMPARE(window->document().recordOf(*window->document().root().children[1]).Cmd,
                 std::string("notepad.exe"));
    }

    void textOfAnotherFormIsRefused() {
        auto window = fx_->openStartMenu();
        QApplication::clipboard()->setText(QStringLiteral("[em_x]\r\ncmd=x.exe\r\n"));
        select(*window, {0});
        press(*window, Qt::Key_V);
        QCOMPARE(window->undoStack().count(), 0);
        QCOMPARE(fx_->prompts.asked.size(), std::size_t{1});
        // The text of a Directory menu written by hand is the same form.
        QApplication::clipboard()->setText(QStringLiteral("menu1=Home\nmenu2=-Sub\nmenu3=--\n"));
        press(*window, Qt::Key_V);
        QCOMPARE(titles(window->document().root()), QStringLiteral("One,Home,Sub,Two,Tools,Empty"));
        QCOMPARE(window->undoStack().count(), 1);
    }

    // In a text field the keys and the menu entries work on its text, not on entries.
    void aTextFieldKeepsItsClipboardKeys() {
        auto window = fx_->openStartMenu();
        select(*window, {0});
        QLineEdit* command = field(*window, "txtCommand");
        QCOMPARE(command->text(), QStringLiteral("a.exe"));
        command->setFocus();
        command->selectAll();
        QTest::keyClick(command, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboardText(), QStringLiteral("a.exe"));
        command->setSelection(0, 1);
        window->actions().action("mnuEditCut")->trigger();
        QCOMPARE(clipboardText(), QStringLiteral("a"));
        QCOMPARE(command->text(), QStringLiteral(".exe"));
        command->end(false);
        QTest::keyClick(command, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(command->text(), QStringLiteral(".exea"));
        QCOMPARE(titles(window->document().root()), QStringLiteral("One,Two,Tools,Empty"));
    }
};

VEXLO_GUI_TEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
