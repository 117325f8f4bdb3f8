// Long random sequences of edits, undos and redos (fixed seeds): undoing everything gives the
// file back byte for byte, and redoing everything gives the edited file again.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <random>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "gui/app/MainActions.h"

using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

namespace {

// Every index of the tree below `parent`, depth first.
void CollectIndexes(const QAbstractItemModel* model, const QModelIndex& parent,
                    QList<QModelIndex>& out) {
    // Walks only column 0, appending each child before recursing into it, so the list comes out
    // depth first with every parent ahead of its own entries.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex child = model->index(row, 0, parent);
        out.append(child);
        CollectIndexes(model, child, out);
    }
}

// The whole document as text: every node and every record.
void Dump(const vexlo::MenuNode& node, std::string& out) {
    // Each node writes its four fields joined by "|" and wraps its children in braces, so two
    // trees with the same texts but a different nesting give different strings.
    out += node.key + "|" + node.text + "|" + node.tag + "|" + node.image + "{";
    for (const auto& child : node.children) {
        Dump(*child, out);
    }
    out += "}";
}

// Joins the tree text with one line per table slot, in slot order, so a record that moved to
// another slot, or changed in any of its eight fields, changes the result even when the tree text
// stays the same.
std::string Dump(vexlo::MenuDocument& document) {
    std::string out;
    Dump(document.root(), out);
    const vexlo::MenuItemTable& table = document.table();
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
        const vexlo::MenuItemRecord& r = table[slot];
        out += "\n" + r.NodeKey + "|" + r.Title + "|" + r.Cmd + "|" + r.Param + "|" + r.Path + "|" +
               r.Iconic + "|" + r.Menu + "|" + r.Button;
    }
    return out;
}

}  // namespace

class EditSequenceTest : public QObject {
    Q_OBJECT

private:
    // Runs `steps` random steps on a window opened with `args`; fails when undoing or redoing
    // everything does not give `files` back as they were.
    void runSequence(const std::vector<std::string>& args, const QStringList& files, unsigned seed,
                     int steps) {
        // Puts a "== name" line before each file's bytes, so one comparison covers every file, and
        // bytes that moved from one file to another still show as a difference.
        const auto readAll = [&files] {
            QByteArray all;
            for (const QString& file : files) {
                all += "== " + file.toUtf8() + "\n" + ReadAll(file);
            }
            return all;
        };
        vexlo::gui::test::WindowFixture& fx = *fx_;
        auto window = fx.openShown(args);
        // Commands that Add Me builds from the program file then name a path inside the fixture's
        // folder, the same path on every run of a seed.
        window->setProgramFile(fx.folder->filePath(QStringLiteral("vexlo")).toStdString());
        // The window edits the file of this fixture, not one left by another run.
        QCOMPARE(window->session().currentFile, fx.tcPath(fx.wincmd));
        // The file as this program saves it is the one to get back.
        window->document().SetDocumentChanged(true);
        window->actions().action("mnuFileSave")->trigger();
        // Read only after the save above, so the final comparisons are against the program's own
        // output for the unedited document.
        const QByteArray original = readAll();
        QTreeView* tree = window->treeView();
        QAbstractItemModel* model = tree->model();
        // A fixed seed makes every run take the same path; the seed goes into each failure message
        // so a failing sequence can be replayed. pick(count) returns random() % count, a value
        // from 0 to count - 1, and needs count above zero.
        std::mt19937 random(seed);
        const auto pick = [&](int count) {
            return static_cast<int>(random() % static_cast<unsigned>(count));
        };
        // The options that change what choosing a command does, on or off.
        for (const vexlo::Setting setting :
             {vexlo::Setting::AutoChangeTitle, vexlo::Setting::RemoveExtension,
              vexlo::Setting::AutoCreateCommand}) {
            window->session().settings().setFlag(setting, pick(2) == 0);
        }
        const char* const commands[] = {
            "mnuEditAddCommand",   "mnuEditAddMenu",     "mnuEditAddSubMenu",
            "mnuEditAddseparator", "mnuEditDelete",      "mnuEditMoveUp",
            "mnuEditMoveDown",     "mnuEditSortAllMenu", "mnuEditSortSelectedMenu"};
        for (int step = 0; step < steps; ++step) {
            // Rebuilt on every step because edits add, move and remove rows, which leaves earlier
            // indexes stale; the root comes first so it can be chosen too, and the list is never
            // empty.
            QList<QModelIndex> nodes{model->index(0, 0)};
            CollectIndexes(model, model->index(0, 0), nodes);
            tree->setCurrentIndex(nodes[pick(static_cast<int>(nodes.size()))]);
            // 0 to 8 run the command of that index in commands, 9 to 15 and 17 have their own
            // branches, and 16 falls to the last branch, which presses F9 or F10.
            const int what = pick(18);
            if (what < 9) {
                QAction* action = window->actions().action(commands[what]);
                // An answer is queued before every command, whether or not that command asks, so a
                // Delete that asks for confirmation meets Yes or No at random.
                fx.prompts.answers.push_back(pick(2) == 0 ? vexlo::PromptAnswer::Yes
                                                          : vexlo::PromptAnswer::No);
                // A disabled or hidden action is skipped, which makes the step change nothing.
                if (action->isEnabled() && action->isVisible()) {
                    action->trigger();
                }
                // A new menu is being renamed: end it with a new name or without. An editor
                // left open would write its old text over later steps.
                for (QLineEdit* editor : tree->viewport()->findChildren<QLineEdit*>()) {
                    if (editor->isVisible()) {
                        // The step number keeps each typed name distinct; Return keeps it and
                        // Escape drops it.
                        QTest::keyClicks(editor, QStringLiteral("N%1").arg(step));
                        QTest::keyClick(editor, pick(2) == 0 ? Qt::Key_Return : Qt::Key_Escape);
                        QCoreApplication::processEvents();
                    }
                }
            } else if (what == 9) {
                // Sets the title through the model, without an editor; the accented letter puts a
                // non-ASCII character into a title that the saves below have to write and read
                // back.
                model->setData(tree->currentIndex(), QString::fromUtf8("R%1 é").arg(step));
            } else if (what == 10) {
                auto* field = window->findChild<QLineEdit*>(
                    pick(2) == 0 ? QStringLiteral("txtCommand") : QStringLiteral("txtStartPath"));
                if (field->isEnabled()) {
                    field->setFocus();
                    QTest::keyClicks(field, QStringLiteral("c%1").arg(step));
                    // Key_unknown with a text delivers a character that has no key of its own,
                    // here a Cyrillic or an accented letter.
                    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown,
                                        QString::fromUtf8(pick(2) ? "ж" : "é"), Qt::NoModifier);
                }
            } else if (what == 11) {
                auto* state = window->findChild<QComboBox*>(QStringLiteral("cboWindowState"));
                if (state->isEnabled()) {
                    const int entry = pick(3);
                    // Setting the index does not emit activated, which only a user's choice emits,
                    // so it is emitted here by hand with the same entry.
                    state->setCurrentIndex(entry);
                    emit state->activated(entry);
                }
            } else if (what == 12) {
                window->undoStack().undo();
            } else if (what == 13) {
                window->undoStack().redo();
            } else if (what == 14) {
                window->actions().action("mnuEditAddMe")->trigger();
            } else if (what == 15) {
                // Move To, into a menu the dialog offers (its own subtree is refused).
                const int choice = pick(64);
                // Runs once the event loop turns, which happens inside the dialog's modal loop, so
                // the active modal widget is the dialog. When the action below is skipped, the
                // timer fires later with no such dialog, and the null checks make it return.
                QTimer::singleShot(0, [choice] {
                    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                    // Another window (a read's progress) may be the modal one by now.
                    auto* menus = dialog == nullptr
                                      ? nullptr
                                      : dialog->findChild<QTreeWidget*>(QStringLiteral("tvwMenus"));
                    if (menus == nullptr) {
                        return;
                    }
                    QList<QTreeWidgetItem*> items;
                    for (QTreeWidgetItemIterator it(menus); *it != nullptr; ++it) {
                        items.append(*it);
                    }
                    menus->setCurrentItem(items[choice % items.size()]);
                    // Accepting sends the chosen menu back to the window, which refuses a
                    // destination inside the moved entry's own subtree.
                    dialog->accept();
                });
                QAction* action = window->actions().action("mnuEditMoveTo");
                if (action->isEnabled() && action->isVisible()) {
                    action->trigger();
                }
                // The window is active again once the dialog is gone, as on a desktop.
                [[maybe_unused]] const bool shown = vexlo::gui::test::ShowForInput(window.get());
            } else if (what == 17) {
                // Undo and redo at this point give the same document again.
                if (window->undoStack().canUndo()) {
                    // Taken before the pair so that any difference the pair leaves in the tree or
                    // the table fails this step, with the seed and the step number.
                    const std::string before = Dump(window->document());
                    window->undoStack().undo();
                    window->undoStack().redo();
                    QVERIFY2(
                        Dump(window->document()) == before,
                        qPrintable(
                            QStringLiteral("seed %1 step %2: undo then redo").arg(seed).arg(step)));
                }
            } else {
                // Replaces any choice still queued with one file, "tool 0" to "tool 2" with or
                // without ".exe", so the same few names come back and clash with earlier ones.
                fx.prompts.choices.assign(
                    1, "Z:\\opt\\tool " + std::to_string(pick(3)) + (pick(2) ? ".exe" : ""));
                // The key goes to the window with the tree focused; in the icon field, F9 chooses
                // the icon file instead.
                tree->setFocus();
                QTest::keyClick(window.get(), pick(2) == 0 ? Qt::Key_F9 : Qt::Key_F10);
            }
        }
        // Back to the last step, save that, then undo and redo everything.
        while (window->undoStack().canRedo()) {
            // Steps may end with steps undone; this reaches the furthest state still on the stack,
            // the one every later comparison calls edited.
            window->undoStack().redo();
        }
        // Each save below is preceded by marking the document changed, as at the start, so every
        // comparison reads a file written at that point.
        window->document().SetDocumentChanged(true);
        window->actions().action("mnuFileSave")->trigger();
        const QByteArray edited = readAll();
        while (window->undoStack().canUndo()) {
            window->undoStack().undo();
        }
        window->document().SetDocumentChanged(true);
        window->actions().action("mnuFileSave")->trigger();
        // Both versions are shown in the failure text, byte for byte, as Latin-1.
        QVERIFY2(readAll() == original, qPrintable(QStringLiteral("seed %1: undo all\n%2\n---\n%3")
                                                       .arg(seed)
                                                       .arg(QString::fromLatin1(original),
                                                            QString::fromLatin1(readAll()))));
        while (window->undoStack().canRedo()) {
            window->undoStack().redo();
        }
        window->document().SetDocumentChanged(true);
        window->actions().action("mnuFileSave")->trigger();
        QVERIFY2(readAll() == edited,
                 qPrintable(QStringLiteral("seed %1: redo all\n%2\n---\n%3")
                                .arg(seed)
                                .arg(QString::fromLatin1(edited), QString::fromLatin1(readAll()))));
    }

    // Replaced by each init(), so every seed starts from a new WindowFixture and a new folder.
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

private slots:
    // Qt Test calls this before each test function; sequences and corpusSequences also call it
    // once per seed.
    void init() { fx_ = std::make_unique<vexlo::gui::test::WindowFixture>(); }

    // One mode a row: its switch and the files of the fixture's folder (wincmd.ini first),
    // which must all come back; "%FOLDER%" stands for that folder in the notation of the
    // settings.
    void sequences_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArrayList>("contents");
        // Nested submenus ("-Deep" closed by two "--" lines), a separator, an iconic line, an "&"
        // in a title and an unrelated section, all of which have to come back.
        QTest::newRow("Start menu")
            << QStringLiteral("--start-menu") << QStringList{QStringLiteral("wincmd.ini")}
            << QByteArrayList{
                   "[user]\r\nmenu1=-Tools\r\nmenu2=Notes\r\ncmd2=notepad.exe\r\nmenu3=-\r\n"
                   "menu4=-Deep\r\nmenu5=Calc\r\ncmd5=calc.exe\r\niconic5=1\r\nmenu6=--\r\n"
                   "menu7=--\r\nmenu8=Exit\r\ncmd8=cm_Exit\r\nmenu9=&About\r\ncmd9=cm_About\r\n"
                   "[Other]\r\nx=1\r\n"};
        QTest::newRow("Directory menu")
            << QStringLiteral("--directory-menu") << QStringList{QStringLiteral("wincmd.ini")}
            << QByteArrayList{
                   "[Other]\r\nx=1\r\n[DirMenu]\r\nmenu1=-Places\r\nmenu2=Home\r\n"
                   "cmd2=cd Z:\\home\r\nmenu3=-\r\nmenu4=-Deep\r\nmenu5=Temp\r\n"
                   "cmd5=cd Z:\\tmp\r\nmenu6=--\r\nmenu7=--\r\nmenu8=Root\r\n"
                   "cmd8=cd Z:\\\r\n"};
        // Both files of commands: Usercmd.ini and the one beside the main menu file.
        QTest::newRow("extended commands")
            << QStringLiteral("--extended-commands")
            << QStringList{QStringLiteral("wincmd.ini"), QStringLiteral("Usercmd.ini"),
                           QStringLiteral("Mine.mnu"), QStringLiteral("Mine.ini")}
            << QByteArrayList{"[Configuration]\r\nMainMenu=%FOLDER%\\Mine.mnu\r\n",
                              "; mine\r\n[em_b]\r\ncmd=b.exe\r\nmenu=B\r\n\r\n[em_a]\r\n"
                              "cmd=a.exe\r\nparam=%P\r\n\r\n[em_c]\r\ncmd=cm_List\r\n\r\n",
                              "", "[em_own]\r\ncmd=own.exe\r\n\r\n[em_two]\r\ncmd=cm_Copy\r\n"};
    }

    void sequences() {
        QFETCH(QString, mode);
        QFETCH(QStringList, names);
        QFETCH(QByteArrayList, contents);
        for (unsigned seed = 1; seed <= 16; ++seed) {
            init();
            // The folder in the program's path notation replaces %FOLDER%, so MainMenu names
            // Mine.mnu inside this folder; Mine.mnu itself is written empty.
            const QByteArray folder = QByteArray::fromStdString(fx_->tcPath(fx_->folder->path()));
            QStringList files;
            // names and contents are parallel lists: entry i of contents is written to the file
            // named by entry i of names.
            for (qsizetype i = 0; i < names.size(); ++i) {
                files.append(fx_->folder->filePath(names[i]));
                Write(files.back(), QByteArray(contents[i]).replace("%FOLDER%", folder));
            }
            // 16 seeds of 150 steps each for every row.
            runSequence({mode.toStdString()}, files, seed, 150);
            // A failed QVERIFY returns only from runSequence, so the loop has to stop here, or
            // later seeds would run and bury the first failure.
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }

    // Menus that people wrote: every file of the corpus in the modes it serves.
    void corpusSequences_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("path");
        const QDir corpus(QStringLiteral(VEXLO_CORPUS_DIR));
        if (!corpus.exists()) {
            // A skip in the data function skips every row of corpusSequences.
            QSKIP("the corpus folder is missing");
        }
        // Sorted by name, so the rows keep the same order from run to run.
        const auto files = [&corpus](const char* folder) {
            return QDir(corpus.filePath(QString::fromLatin1(folder)))
                .entryInfoList(QDir::Files, QDir::Name);
        };
        // Each file in the wincmd folder gives two rows, one per mode; each file in the usercmd
        // folder gives one extended-commands row.
        for (const QFileInfo& file : files("wincmd")) {
            for (const char* mode : {"--start-menu", "--directory-menu"}) {
                QTest::addRow("%s %s", mode, qPrintable(file.fileName()))
                    << QString::fromLatin1(mode) << file.filePath();
            }
        }
        for (const QFileInfo& file : files("usercmd")) {
            QTest::addRow("%s", qPrintable(file.fileName()))
                << QStringLiteral("--extended-commands") << file.filePath();
        }
    }

    void corpusSequences() {
        QFETCH(QString, mode);
        QFETCH(QString, path);
        const bool extended = mode == QStringLiteral("--extended-commands");
        for (unsigned seed = 1; seed <= 2; ++seed) {
            init();
            // In extended mode the main file gets only a header and the corpus file becomes
            // Usercmd.ini, so in both modes files.back() is the file that receives the corpus
            // bytes.
            QStringList files{fx_->wincmd};
            if (extended) {
                Write(fx_->wincmd, "[Configuration]\r\n");
                files.append(fx_->folder->filePath(QStringLiteral("Usercmd.ini")));
            }
            Write(files.back(), ReadAll(path));
            // Only 2 seeds of 100 steps per corpus file, against 16 of 150 for the small rows.
            runSequence({mode.toStdString()}, files, seed, 100);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }
};

VEXLO_GUI_TEST_MAIN(EditSequenceTest)
#include "EditSequenceTest.moc"
