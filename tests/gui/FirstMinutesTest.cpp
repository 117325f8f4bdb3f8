// What a user meets in the first minutes: reading menus while the tree is painted, the real
// message boxes of a read, renaming in place, and where the selection goes after an edit.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <stdexcept>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "gui/app/GuardedApplication.h"
#include "gui/app/MainActions.h"
#include "gui/ui/ProgressWindow.h"
#include "gui/ui/QtPrompts.h"

using vexlo::gui::test::At;
using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

namespace {

// Real message boxes; file dialogs answered from a queue (a missing answer cancels).
class RealMessages : public vexlo::gui::QtPrompts {
public:
    std::deque<std::optional<std::string>> choices;

    std::optional<std::string> chooseFile(const vexlo::FileDialogRequest&) override {
        if (choices.empty()) {
            return std::nullopt;
        }
        auto choice = choices.front();
        choices.pop_front();
        return choice;
    }
};

// Answers every message box that comes up with Enter, through the application's event
// delivery as a user's key would go. A box that does not close is closed by force after a
// while and counted, so a test fails instead of hanging.
class EnterOnMessages : public QObject {
public:
    QStringList texts;
    int stuck = 0;

    EnterOnMessages() {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
    }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        if (box != last_) {
            last_ = box;
            tries_ = 0;
            texts.append(box->text());
        }
        if (++tries_ > 100) {
            ++stuck;
            box->done(QMessageBox::Ok);
            return;
        }
        QTest::keyClick(box, Qt::Key_Return);
    }

    QTimer timer_;
    QMessageBox* last_ = nullptr;
    int tries_ = 0;
};

// A Directory menu that opens with a submenu selected, long enough for the progress window to
// let events run while it is read.
QByteArray LongMenus() {
    QByteArray directory = "[DirMenu]\r\nmenu1=-Projects\r\n";
    QByteArray start = "[user]\r\n";
    for (int i = 2; i < 60; ++i) {
        const QByteArray n = QByteArray::number(i);
        directory += "menu" + n + "=Folder " + n + "\r\ncmd" + n + "=cd Z:\\tmp\\" + n + "\r\n";
        start += "menu" + QByteArray::number(i - 1) + "=Entry " + n + "\r\ncmd" +
                 QByteArray::number(i - 1) + "=cm_List\r\n";
    }
    directory += "menu60=--\r\n";
    return start + directory;
}

// The tree's open rename editor, or null.
QLineEdit* RenameEditor(const QTreeView* tree) {
    auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return focus != nullptr && tree->viewport()->isAncestorOf(focus) ? focus : nullptr;
}

}  // namespace

class FirstMinutesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    // A shown window whose tree has been painted, with a repaint and a focus change pending,
    // so that the next read meets them.
    void showPainted(vexlo::gui::frmMain& window) {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window's shortcuts (F5, F7) need it active; no window manager activates it.
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
        window.treeView()->setFocus();
        window.treeView()->viewport()->update();
    }

    // The fixture's machine with real message boxes, and a temporary folder of its own.
    std::unique_ptr<vexlo::Platform> platformWith(RealMessages& prompts) {
        vexlo::HostPlatformOptions options;
        options.winePrefix = "";
        options.configHome = (fx_->folder->path() + "/config").toStdString();
        options.programFolder = fx_->folder->path().toStdString();
        QDir(fx_->folder->path()).mkpath(QStringLiteral("tmp"));
        options.tempFolder = (fx_->folder->path() + "/tmp").toStdString();
        auto platform = vexlo::CreateHostPlatform(&prompts, options);
        prompts.setPaths(&platform->paths());
        return platform;
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        QVERIFY(fx_->folder->isValid());
        Write(fx_->wincmd, LongMenus());
    }

    // Every way of reading a new document while a submenu of the old one is selected and the
    // tree paints: the first read, the mode keys and box, Open and Import.
    void readingANewMenuWhileTheTreePaints() {
        const QString other = fx_->folder->path() + "/other.ini";
        Write(other, LongMenus());
        const std::string otherTc = fx_->tcPath(other);
        struct Route {
            const char* name;
            std::function<void(vexlo::gui::frmMain&)> run;
            int expectedRows;  // below the root afterwards
        };
        const Route routes[] = {
            {"F5", [](vexlo::gui::frmMain& w) { QTest::keyClick(w.treeView(), Qt::Key_F5); }, 58},
            {"F7", [](vexlo::gui::frmMain& w) { QTest::keyClick(w.treeView(), Qt::Key_F7); }, 2},
            {"mode box",
             [](vexlo::gui::frmMain& w) {
                 auto* box = w.findChild<QComboBox*>(QStringLiteral("cboProgramMode"));
                 box->setCurrentIndex(0);
                 emit box->activated(0);
             },
             58},
            {"Open",
             [&](vexlo::gui::frmMain& w) {
                 fx_->prompts.choices.push_back(otherTc);
                 w.actions().action("mnuFileOpen")->trigger();
             },
             1},
            {"Import",
             [&](vexlo::gui::frmMain& w) {
                 fx_->prompts.choices.push_back(otherTc);
                 w.actions().action("mnuFileImportMenu")->trigger();
             },
             1},
        };
        for (const Route& route : routes) {
            auto window = fx_->open({"--directory-menu", "--file", fx_->wincmd.toStdString()});
            showPainted(*window);
            QTreeView* tree = window->treeView();
            QCOMPARE(tree->model()->data(tree->currentIndex()).toString(),
                     QStringLiteral("Projects"));
            route.run(*window);
            QCoreApplication::processEvents();
            QVERIFY2(tree->model()->rowCount(At(tree->model(), {})) == route.expectedRows,
                     route.name);
            QVERIFY2(tree->currentIndex().isValid(), route.name);
            tree->viewport()->repaint();
        }

        // The first read, into a tree that has been painted with the empty document.
        vexlo::CommandLineRequest request;
        request.mode = vexlo::ProgramMode::DirectoryMenu;
        request.file = fx_->tcPath(fx_->wincmd);
        vexlo::gui::frmMain first(*fx_->platform, request);
        showPainted(first);
        first.activateFirstTime();
        QCOMPARE(first.treeView()->model()->data(first.treeView()->currentIndex()).toString(),
                 QStringLiteral("Projects"));
    }

    // The empty-menu message of a read goes away with Enter: no input blocker holds it up.
    void theEmptyMenuMessageClosesWithEnter() {
        QFETCH(QStringList, args);
        QFETCH(bool, openOther);
        QFETCH(QString, expected);
        RealMessages prompts;
        auto platform = platformWith(prompts);
        const QString empty = fx_->folder->path() + "/empty.ini";
        Write(empty, "[Configuration]\r\nx=1\r\n[DirMenu]\r\n[user]\r\n");

        std::vector<std::string> arguments;
        for (QString arg : args) {
            arguments.push_back(arg.replace("EMPTY", empty)
                                    .replace("WINCMD", fx_->wincmd)
                                    .replace("MISSING", fx_->folder->path() + "/missing.ini")
                                    .toStdString());
        }
        const vexlo::CommandLineRequest request = vexlo::ParseCommandLine(
            arguments, [](const std::string& path) { return path; },
            [&](const std::string& path) { return platform->paths().toTcPath(path); });
        EnterOnMessages answerer;
        vexlo::gui::frmMain window(*platform, request);
        prompts.setOwner(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateFirstTime();
        if (openOther) {
            prompts.choices.push_back(platform->paths().toTcPath(empty.toStdString()));
            window.actions().action("mnuFileOpen")->trigger();
        }
        QCOMPARE(answerer.stuck, 0);
        QVERIFY2(!answerer.texts.isEmpty(), "a message was shown");
        QVERIFY2(answerer.texts.last().contains(expected), qPrintable(answerer.texts.join(" / ")));
        // Input reaches the window again.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void theEmptyMenuMessageClosesWithEnter_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("openOther");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty Directory menu")
            << QStringList{"--directory-menu", "--file", "EMPTY"} << false
            << QStringLiteral("does not contain Directory Menu entry");
        QTest::newRow("Open a file without a Start menu")
            << QStringList{"--start-menu", "--file", "WINCMD"} << true
            << QStringLiteral("does not contain Start Menu entry");
        QTest::newRow("a missing file, the open dialog cancelled")
            << QStringList{"--start-menu", "--file", "MISSING"} << false
            << QStringLiteral("does not contain Start Menu entry");
    }

    // The settings file that is not found: the message says where it was looked for.
    void aMissingSettingsFileSaysWhereItLooked() {
        RealMessages prompts;
        auto platform = platformWith(prompts);
        const QString missing = fx_->folder->path() + "/missing.ini";
        vexlo::CommandLineRequest request;
        request.mode = vexlo::ProgramMode::StartMenu;
        request.file = platform->paths().toTcPath(missing.toStdString());
        EnterOnMessages answerer;
        vexlo::gui::frmMain window(*platform, request);
        prompts.setOwner(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateFirstTime();
        QCOMPARE(answerer.stuck, 0);
        QVERIFY(answerer.texts.size() >= 1);
        const QString tcMissing = QString::fromStdString(*request.file);
        QCOMPARE(answerer.texts.first(),
                 "Cannot find Total Commander settings file [Wincmd.ini]\nLooked for it in:\n" +
                     tcMissing);
    }

    // An error thrown by a read or a save is shown, after the progress window and its input
    // blocker have gone, and the program goes on.
    void aThrownErrorIsShownAndTheWindowGoesOn() {
        EnterOnMessages answerer;
        vexlo::gui::ProgressWindow progress(nullptr);
        progress.start("Reading", 10);
        const bool finished = vexlo::gui::RunGuarded(
            nullptr, [] { throw std::runtime_error("the disk is on fire"); });
        QVERIFY(!finished);
        QCOMPARE(answerer.stuck, 0);
        QVERIFY(!answerer.texts.isEmpty());
        QVERIFY(answerer.texts.last().contains(QStringLiteral("the disk is on fire")));
        QVERIFY(vexlo::gui::RunGuarded(nullptr, [] {}));
    }

    void renamingStartsFromTheCurrentText() {
        auto window = fx_->openShown({"--directory-menu"});
        QTreeView* tree = window->treeView();
        const QAbstractItemModel* model = tree->model();
        struct Case {
            const char* name;
            std::initializer_list<int> rows;
            std::function<void()> start;
            QString text;
        };
        const Case cases[] = {
            {"F2 on a submenu", {0}, [&] { QTest::keyClick(tree, Qt::Key_F2); }, "Projects"},
            {"F2 on an item", {0, 0}, [&] { QTest::keyClick(tree, Qt::Key_F2); }, "Folder 2"},
            {"Ctrl+R on an item",
             {0, 1},
             [&] { QTest::keyClick(tree, Qt::Key_R, Qt::ControlModifier); },
             "Folder 3"},
        };
        for (const Case& test : cases) {
            tree->setCurrentIndex(At(model, test.rows));
            tree->setFocus();
            test.start();
            QLineEdit* editor = RenameEditor(tree);
            QVERIFY2(editor != nullptr, test.name);
            QCOMPARE(editor->text(), test.text);
            QCOMPARE(editor->selectedText(), test.text);
            QTest::keyClick(editor, Qt::Key_End);
            QTest::keyClicks(editor, "!");
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCOMPARE(model->data(At(model, test.rows)).toString(), test.text + "!");
        }
        // F2 keeps Rename's refusals: the root is not renamed.
        tree->setCurrentIndex(At(model, {}));
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_F2);
        QVERIFY(RenameEditor(tree) == nullptr);
        QCOMPARE(fx_->prompts.beeps, 1);
    }

    // After Add Command the new entry is selected in the tree and the first letter names it;
    // after Move To the moved entry is selected.
    void theSelectionGoesWhereTheUserContinues() {
        Write(fx_->wincmd,
              "[user]\r\nmenu1=-Tools\r\nmenu2=Notes\r\ncmd2=cm_List\r\nmenu3=--\r\n"
              "menu4=Exit\r\ncmd4=cm_Exit\r\n");
        auto window = fx_->openStartMenu();
        QTreeView* tree = window->treeView();
        const QAbstractItemModel* model = tree->model();
        tree->setCurrentIndex(At(model, {1}));
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(tree->currentIndex(), At(model, {2}));
        QCOMPARE(QApplication::focusWidget(), tree);
        QTest::keyClicks(tree, "M");
        QLineEdit* editor = RenameEditor(tree);
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QStringLiteral("M"));  // the letter replaces the new name
        QTest::keyClicks(editor, "ail");
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(model->data(At(model, {2})).toString(), QStringLiteral("Mail"));
        // Once named, letters search the tree again.
        QTest::keyClicks(tree, "E");
        QVERIFY(RenameEditor(tree) == nullptr);

        tree->setCurrentIndex(At(model, {1}));
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            auto* menus = dialog->findChild<QTreeWidget*>(QStringLiteral("tvwMenus"));
            menus->setCurrentItem(
                menus->findItems(QStringLiteral("Tools"), Qt::MatchExactly | Qt::MatchRecursive)
                    .first());
            dialog->accept();
        });
        window->actions().action("mnuEditMoveTo")->trigger();
        QCOMPARE(model->data(tree->currentIndex()).toString(), QStringLiteral("Exit"));
        QCOMPARE(tree->currentIndex(), At(model, {0, 0}));
    }
};

VEXLO_GUI_TEST_MAIN(FirstMinutesTest)
#include "FirstMinutesTest.moc"
