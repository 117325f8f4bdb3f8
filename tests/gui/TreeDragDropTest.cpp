// Dragging entries in the menu tree and dropping files from the desktop on it.
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "gui/editor/TreeDragData.h"

using vexlo::gui::test::At;
using vexlo::gui::test::Write;

// Each test starts from a menu with a submenu that has one entry, an empty submenu, and three
// files and a folder in the fixture folder to drop.
class TreeDragDropTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    // Drags `data` over the entry at `rows` and drops it there; the drop's answer to the source.
    Qt::DropAction drop(vexlo::gui::frmMain& window, std::initializer_list<int> rows,
                        QMimeData* data, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTreeView* tree = window.treeView();
        QWidget* viewport = tree->viewport();
        // The drop point is the centre of the target row.
        const QPoint at = tree->visualRect(At(tree->model(), rows)).center();
        // All three actions are offered, so the view alone decides which one it takes.
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        // Enter and move come before the drop, in the order of a real drag.
        QDragEnterEvent enter(at, actions, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, actions, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(viewport, &move);
        QDropEvent dropped(QPointF(at), actions, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(viewport, &dropped);
        QCoreApplication::processEvents();  // the drop is carried out after the drag
        // A refused drop counts as IgnoreAction.
        const Qt::DropAction answer =
            dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
        // The events do not take ownership of the mime data, so it is deleted here; callers pass
        // newly made objects.
        delete data;
        return answer;
    }
    QMimeData* nodeData(vexlo::gui::frmMain& window, std::initializer_list<int> rows) {
        // The model's own mime data for one entry, as the view's own drag would carry it.
        return window.treeView()->model()->mimeData({At(window.treeView()->model(), rows)});
    }
    QMimeData* fileData(const QStringList& names) {
        // Local-file URLs under the fixture folder, in the order given.
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& name : names) {
            urls.append(QUrl::fromLocalFile(fx_->folder->path() + "/" + name));
        }
        data->setUrls(urls);
        return data;
    }
    // Comma-joined texts of a menu's direct children.
    static QString titles(const vexlo::MenuNode& menu) {
        QStringList texts;
        for (const auto& child : menu.children) {
            texts.append(QString::fromStdString(child->text));
        }
        return texts.join(QLatin1Char(','));
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        // At the top level are One, Two, Tools (holding Calc) and Empty with no children; row {3}
        // is Empty.
        Write(fx_->wincmd,
              "[user]\r\nmenu1=One\r\ncmd1=a.exe\r\nmenu2=Two\r\ncmd2=b.exe\r\n"
              "menu3=-Tools\r\nmenu4=Calc\r\ncmd4=c.exe\r\nmenu5=--\r\nmenu6=-Empty\r\n"
              "menu7=--\r\n");
        // Three files and a folder for the drops below.
        for (const char* name : {"x.exe", "y.txt", "z.exe"}) {
            Write(fx_->folder->path() + "/" + name, "MZ");
        }
        QDir(fx_->folder->path()).mkdir(QStringLiteral("work"));
    }

    // The source is told that nothing was moved: the view and a file manager remove nothing.
    void nodesMoveAsOneStepEach() {
        auto window = fx_->openStartMenu();
        vexlo::MenuNode& root = window->document().root();
        // Dropping an entry onto itself does nothing.
        QCOMPARE(drop(*window, {0}, nodeData(*window, {0})), Qt::IgnoreAction);
        QCOMPARE(window->undoStack().count(), 0);  // onto itself
        QCOMPARE(drop(*window, {1}, nodeData(*window, {0})), Qt::IgnoreAction);
        QCOMPARE(titles(root), QStringLiteral("Two,One,Tools,Empty"));  // onto the next: swapped
        drop(*window, {0}, nodeData(*window, {2}));
        QCOMPARE(titles(root), QStringLiteral("Tools,Two,One,Empty"));  // before an earlier one
        // Dropping Two onto Empty puts it inside that submenu.
        drop(*window, {3}, nodeData(*window, {1}));
        QCOMPARE(titles(root), QStringLiteral("Tools,One,Empty"));
        QCOMPARE(titles(*root.children[2]), QStringLiteral("Two"));  // into the empty submenu
        window->treeView()->expandAll();
        drop(*window, {0, 0}, nodeData(*window, {0}));  // a submenu into itself
        // Three undo steps: the drop of the submenu into itself was refused.
        QCOMPARE(window->undoStack().count(), 3);
        window->undoStack().undo();
        window->undoStack().undo();
        window->undoStack().undo();
        QCOMPARE(titles(root), QStringLiteral("One,Two,Tools,Empty"));
        // Undoing all the steps clears the changed flag.
        QVERIFY(!window->document().changed());
    }

    void filesBecomeCommandsInTheirOrder() {
        auto window = fx_->openStartMenu();
        vexlo::MenuNode& root = window->document().root();
        // Dropped on Tools, row {2}, the files go in after Calc in the list's order.
        drop(*window, {2}, fileData({"x.exe", "work", "y.txt"}));
        QCOMPARE(titles(*root.children[2]), QStringLiteral("Calc,x.exe,work,y.txt"));
        const auto command = [&](int row) {
            return QString::fromStdString(
                window->document()
                    .recordOf(*root.children[2]->children[static_cast<std::size_t>(row)])
                    .Cmd);
        };
        // A file's command is its path in the fixture's tcPath form; a folder's is "cd " followed
        // by that path.
        QCOMPARE(command(1), QString::fromStdString(fx_->tcPath(fx_->folder->path() + "/x.exe")));
        QCOMPARE(command(2),
                 "cd " + QString::fromStdString(fx_->tcPath(fx_->folder->path() + "/work")));
        // All three files are one undo step.
        QCOMPARE(window->undoStack().count(), 1);
        // With Ctrl a file becomes a "cd " entry; on the root the entries end the top level.
        drop(*window, {}, fileData({"z.exe"}), Qt::ControlModifier);
        // The root drop adds z.exe after Empty.
        QCOMPARE(titles(root), QStringLiteral("One,Two,Tools,Empty,z.exe"));
        QVERIFY(window->document().recordOf(*root.children.back()).Cmd.starts_with("cd "));
        // Two undos remove both drops.
        window->undoStack().undo();
        window->undoStack().undo();
        QCOMPARE(titles(*root.children[2]), QStringLiteral("Calc"));
        QCOMPARE(titles(root), QStringLiteral("One,Two,Tools,Empty"));
    }

    // Extended commands: files on the root become commands of Usercmd.ini.
    void filesOnTheRootOfExtendedCommandsGoIntoUsercmd() {
        // Usercmd.ini holds one command, and the drop adds a second.
        Write(fx_->folder->path() + "/Usercmd.ini", "[em_first]\r\ncmd=a.exe\r\n");
        auto window = fx_->openShown({"--extended-commands"});
        drop(*window, {}, fileData({"x.exe"}));
        // The first root child holds the commands of Usercmd.ini.
        const vexlo::MenuNode& usercmd = *window->document().root().children[0];
        QCOMPARE(usercmd.children.size(), std::size_t{2});
        QCOMPARE(window->document().recordOf(*usercmd.children[1]).Cmd,
                 fx_->tcPath(fx_->folder->path() + "/x.exe"));
    }

    // More files than the limit allows: the message once, the entries that fit.
    void theItemLimitStopsADropWithOneMessage() {
        QByteArray menu = "[user]\r\n";
        // 197 entries leave room for two of the three files under the limit of 199.
        for (int i = 1; i <= 197; ++i) {
            menu += "menu" + QByteArray::number(i) + "=e" + QByteArray::number(i) + "\r\n";
        }
        Write(fx_->wincmd, menu);
        auto window = fx_->openStartMenu();
        const std::size_t asked = fx_->prompts.asked.size();
        drop(*window, {}, fileData({"x.exe", "y.txt", "z.exe"}));
        // 197 + 2 = 199: the third file is not added.
        QCOMPARE(window->document().root().children.size(), std::size_t{199});
        QCOMPARE(fx_->prompts.asked.size(), asked + 1);
        // The one message names the limit.
        QVERIFY(fx_->prompts.asked.back().find("199") != std::string::npos);
        // The partial drop is still a single undo step.
        QCOMPARE(window->undoStack().count(), 1);
    }

    void dropsAreRefusedWhereTheyDoNotBelong() {
        auto window = fx_->openStartMenu();
        // A drag of another process or document names no node of this one.
        auto* foreign = new QMimeData;
        // Data in the tree's own drag format that names no node of this document.
        foreign->setData(QLatin1String(vexlo::gui::kNodeDragFormat), "1:2\nk1");
        drop(*window, {1}, foreign);
        // While editing is off (a restricted menu), nothing is dropped.
        window->treeView()->setProperty("editingEnabled", false);
        drop(*window, {1}, fileData({"x.exe"}));
        // Neither drop changed anything: no undo step, and the top level is as written.
        QCOMPARE(window->undoStack().count(), 0);
        QCOMPARE(titles(window->document().root()), QStringLiteral("One,Two,Tools,Empty"));
    }
};

// Runs this class through the shared GUI test entry macro; the .moc include is needed for the
// Q_OBJECT class in this .cpp file.
VEXLO_GUI_TEST_MAIN(TreeDragDropTest)
#include "TreeDragDropTest.moc"
