#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <deque>

#include "core/config/PathText.h"
#include "gui/app/MainActions.h"
#include "gui/app/frmMain.h"

namespace {

// Answers from a queue; every question asked is recorded.
class QueuedPrompts : public vexlo::UserPrompts {
public:
    std::deque<vexlo::PromptAnswer> answers;
    std::deque<std::optional<std::string>> choices;
    std::vector<std::string> asked;

    vexlo::PromptAnswer ask(const std::string&, const std::string& text, vexlo::PromptButtons,
                            vexlo::PromptIcon) override {
        asked.push_back(text);
        if (answers.empty()) {
            return vexlo::PromptAnswer::Cancel;
        }
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(const std::string&, const std::string& text, vexlo::PromptIcon) override {
        asked.push_back(text);
    }
    std::optional<std::string> chooseFile(const vexlo::FileDialogRequest&) override {
        if (choices.empty()) {
            return std::nullopt;
        }
        auto choice = choices.front();
        choices.pop_front();
        return choice;
    }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

}  // namespace

class frmMainTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QueuedPrompts prompts_;
    std::unique_ptr<vexlo::Platform> platform_;
    QString wincmd_;

    std::unique_ptr<vexlo::gui::frmMain> open(std::vector<std::string> args) {
        vexlo::CommandLineRequest request = vexlo::ParseCommandLine(
            args, [](const std::string& path) { return path; },
            [this](const std::string& path) { return platform_->paths().toTcPath(path); });
        auto window = std::make_unique<vexlo::gui::frmMain>(*platform_, request);
        window->activateFirstTime();
        return window;
    }

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();  // every test starts on a clean machine
        QVERIFY(folder_->isValid());
        vexlo::HostPlatformOptions options;
        options.winePrefix = "";
        options.configHome = (folder_->path() + "/config").toStdString();
        options.programFolder = folder_->path().toStdString();
        platform_ = vexlo::CreateHostPlatform(&prompts_, options);
        wincmd_ = folder_->path() + "/wincmd.ini";
        Write(
            wincmd_,
            "[user]\r\nmenu1=-Tools\r\nmenu2=Notes\r\ncmd2=cm_List\r\nparam2=x.txt\r\nmenu3=--\r\n"
            "menu4=Exit\r\ncmd4=cm_Exit\r\n[DirMenu]\r\nmenu1=Home\r\ncmd1=cd Z:\\\r\n");
        prompts_ = {};
    }

    void showsTheStartMenuWithNamedControls() {
        auto window = open({"--start-menu", "--file", wincmd_.toStdString()});
        QCOMPARE(window->objectName(), QStringLiteral("frmMain"));
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("Vexlo TC Start Menu Editor 0.")));
        QVERIFY(window->windowTitle().contains(QStringLiteral("wincmd.ini")));
        for (const char* name :
             {"TreeView1", "Toolbar1", "cboProgramMode", "Picture1", "txtCommand", "txtParameters",
              "txtStartPath", "cboShortcutKeys", "cboWindowState"}) {
            QVERIFY2(window->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr, name);
        }
        for (const char* name :
             {"mnuFileOpen", "mnuFileSave", "mnuFileExportMenu", "mnuEditAddMenu", "mnuViewToolbar",
              "mnuHelpAbout", "mnuViewExtendedCommands"}) {
            QVERIFY2(window->actions().action(name) != nullptr, name);
        }
        QCOMPARE(window->actions().action("mnuFileSave")->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY2(!window->actions().action("mnuEditAddMenu")->isEnabled(), "not built yet");

        QTreeView* tree = window->treeView();
        const QModelIndex root = tree->model()->index(0, 0);
        QCOMPARE(tree->model()->data(root).toString(),
                 QStringLiteral("Total Commander Start Menu"));
        QCOMPARE(tree->model()->rowCount(root), 2);
        const QModelIndex tools = tree->model()->index(0, 0, root);
        QCOMPARE(tree->model()->data(tools).toString(), QStringLiteral("Tools"));
        tree->setCurrentIndex(tree->model()->index(0, 0, tools));
        auto* command = window->findChild<QLineEdit*>(QStringLiteral("txtCommand"));
        QCOMPARE(command->text(), QStringLiteral("cm_List"));
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("txtParameters"))->text(),
                 QStringLiteral("x.txt"));
    }

    void aRestrictedMenuDisablesEditing() {
        Write(wincmd_, "[Configuration]\r\nRestrictInterface=1\r\n[user]\r\nmenu1=A\r\n");
        auto window = open({"--start-menu", "--file", wincmd_.toStdString()});
        QCOMPARE(prompts_.asked.size(), std::size_t{1});
        QVERIFY(prompts_.asked[0].find("Start Menu") != std::string::npos);
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("Toolbar1"))->isEnabled());
        QVERIFY(!window->actions().action("mnuFileExportMenu")->isEnabled());
        QCOMPARE(window->treeView()->model()->rowCount(window->treeView()->model()->index(0, 0)),
                 0);
        QVERIFY(window->switchMode(vexlo::ProgramMode::DirectoryMenu));
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("Toolbar1"))->isEnabled());
    }

    void switchesModesAndSavesWithThePrompt() {
        auto window = open({"--file", wincmd_.toStdString()});
        QCOMPARE(window->mode(), vexlo::ProgramMode::StartMenu);
        QVERIFY(window->switchMode(vexlo::ProgramMode::DirectoryMenu));
        QCOMPARE(window->windowTitle().left(30), QStringLiteral("Vexlo TC Directory Menu Editor"));
        QCOMPARE(window->treeView()->model()->rowCount(window->treeView()->model()->index(0, 0)),
                 1);

        window->document().root().firstChild()->text = "Changed";
        window->document().SetDocumentChanged(true);
        prompts_.answers.push_back(vexlo::PromptAnswer::Cancel);
        QVERIFY(!window->switchMode(vexlo::ProgramMode::StartMenu));
        QCOMPARE(window->mode(), vexlo::ProgramMode::DirectoryMenu);
        QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("cboProgramMode"))->currentIndex(),
                 1);

        window->actions().action("mnuFileSave")->trigger();
        QVERIFY(!window->document().changed());
        QVERIFY(ReadAll(wincmd_).contains("[DirMenu]\r\nmenu1=Changed\r\ncmd1=cd Z:\\\r\n"));
        QVERIFY(ReadAll(wincmd_).startsWith("[user]\r\nmenu1=-Tools\r\n"));
        window->close();
        auto again = open({});
        QCOMPARE(again->mode(), vexlo::ProgramMode::DirectoryMenu);  // the mode is remembered
    }
};

QTEST_MAIN(frmMainTest)
#include "frmMainTest.moc"
