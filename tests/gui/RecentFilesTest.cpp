// The recent files of the File menu and of the Open button's drop-down.
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "gui/app/MainActions.h"
#include "gui/options/frmOptions.h"

using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

class RecentFilesTest : public QObject {
    Q_OBJECT

private:
    // A new fixture is made in init(), which Qt Test runs before every test function, so no
    // window, prompt queue or file carries over between tests.
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;
    // Lies in the subfolder "R&D", so its menu caption must show the ampersand doubled rather than
    // as a mnemonic.
    QString other_;
    // Holds only a DirMenu section, so it is opened only while the Directory menu mode is active.
    QString third_;

    // findChild returns nullptr when no child has the name, which the length test relies on.
    template <typename T>
    T* child(vexlo::gui::frmMain& window, const QString& name) {
        return window.findChild<T*>(name);
    }
    // Entries are named by their 1-based position, so position 1 is the top of the list; a
    // position past the list's length gives nullptr.
    QAction* entry(vexlo::gui::frmMain& window, int position) {
        return child<QAction>(window, QStringLiteral("mnuFileRecentFiles%1").arg(position));
    }
    // The files the menus list, position 1 first (the captions without their number).
    QStringList listed(vexlo::gui::frmMain& window) {
        QMenu* file = window.actions().action("mnuFileRecentGroup")->menu();
        QMenu* dropDown = child<QMenu>(window, "Toolbar1_a_menu");
        // Both menus must hold the very same QAction list; on a mismatch the "?" result makes any
        // comparison with an expected list fail.
        if (file == nullptr || dropDown == nullptr || file->actions() != dropDown->actions()) {
            qWarning("the two menus differ");
            return {"?"};
        }
        QStringList files;
        for (QAction* action : file->actions()) {
            // Hidden slots, the "No Recent Files" placeholder and the Clear entry are skipped, and
            // data() is read instead of text() because the caption carries the "&1 " prefix and
            // doubled ampersands.
            if (action->objectName().startsWith("mnuFileRecentFiles") && action->isVisible() &&
                action->objectName() != "mnuFileRecentFiles" &&
                action->objectName() != "mnuFileRecentFilesClear") {
                files << action->data().toString();
            }
        }
        return files;
    }
    // The Total Commander form of a host path, which is what the captions, the entries' data and
    // session().currentFile hold.
    QString tc(const QString& host) { return QString::fromStdString(fx_->tcPath(host)); }
    // How the settings store a file of the scratch folder, which is the program's folder.
    QByteArray folded(const QString& host) {
        // For example, the scratch folder's "R&D/other.ini" becomes "vexloeditors:\R&D\other.ini":
        // the path relative to that folder, with slashes turned into backslashes, as UTF-8.
        return "vexloeditors:\\" +
               QDir(fx_->folder->path()).relativeFilePath(host).replace('/', '\\').toUtf8();
    }
    QByteArray settingsBytes(vexlo::gui::frmMain& window) {
        vexlo::Session& session = window.session();
        // Reads the settings file the session names, mapped to a host path, so the tests check
        // what reached the disk.
        return ReadAll(
            QString::fromStdString(session.platform().paths().toHostPath(session.settingsFile())));
    }
    // Opens a file through File Open.
    void open(vexlo::gui::frmMain& window, const QString& host) {
        // The path is queued as the prompts' next choice before the trigger, so the open dialog
        // takes it.
        fx_->prompts.choices.push_back(fx_->tcPath(host));
        window.actions().action("mnuFileOpen")->trigger();
    }
    QString firstTitle(vexlo::gui::frmMain& window) {
        const QAbstractItemModel* model = window.treeView()->model();
        // The first child of the first top-level row, that is, the first entry under the root.
        return model->index(0, 0, model->index(0, 0)).data().toString();
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        other_ = fx_->folder->path() + "/R&D/other.ini";
        third_ = fx_->folder->path() + "/third.ini";
        // The folder must exist before other_ is written into it.
        QDir(fx_->folder->path()).mkdir("R&D");
        Write(fx_->wincmd,
              "[user]\r\nmenu1=From wincmd\r\ncmd1=notepad.exe\r\n"
              "[DirMenu]\r\nmenu1=Dir of wincmd\r\ncmd1=cd C:\\\r\n");
        Write(other_,
              "[user]\r\nmenu1=From other\r\ncmd1=notepad.exe\r\n"
              "[DirMenu]\r\nmenu1=Dir of other\r\ncmd1=cd C:\\\r\n");
        Write(third_, "[DirMenu]\r\nmenu1=Dir of third\r\ncmd1=cd D:\\\r\n");
    }

    void chosenFileBecomesCurrentAndMovesToTheTop() {
        auto window = fx_->openStartMenu();
        const QString wincmd = tc(fx_->wincmd);
        // At start the list holds only the file the window opened.
        QCOMPARE(listed(*window), QStringList{wincmd});
        auto* button = child<QToolButton>(*window, "Toolbar1_a");
        QVERIFY(button != nullptr);
        QCOMPARE(button->menu(), child<QMenu>(*window, "Toolbar1_a_menu"));
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
        QVERIFY(window->actions().action("mnuFileRecentGroup")->isEnabled());
        // The placeholder stays hidden while the list has entries.
        QVERIFY(!window->actions().action("mnuFileRecentFiles")->isVisible());
        QCOMPARE(entry(*window, 1)->text(), "&1 " + wincmd);

        open(*window, other_);
        QCOMPARE(listed(*window), (QStringList{tc(other_), wincmd}));
        // "R&D" in the path is shown as "R&&D" so the ampersand is not taken as a mnemonic.
        QCOMPARE(entry(*window, 1)->text(), "&1 " + tc(other_).replace("&", "&&"));
        // Positions are stored in list order as RecentFiles1, RecentFiles2, separated by CRLF.
        QVERIFY(settingsBytes(*window).contains("RecentFiles1=" + folded(other_) +
                                                "\r\nRecentFiles2=" + folded(fx_->wincmd)));

        // The save prompt comes first: Cancel stops, No goes on without saving.
        window->actions().action("mnuEditAddseparator")->trigger();
        // With Cancel, the current file and the unsaved change both stay.
        fx_->prompts.answers = {vexlo::PromptAnswer::Cancel};
        entry(*window, 2)->trigger();
        QCOMPARE(window->session().currentFile, fx_->tcPath(other_));
        QVERIFY(window->isWindowModified());
        fx_->prompts.answers = {vexlo::PromptAnswer::No};
        // With No, wincmd is loaded, the change is dropped and wincmd moves back to position 1.
        entry(*window, 2)->trigger();
        QCOMPARE(window->session().currentFile, fx_->tcPath(fx_->wincmd));
        QVERIFY(!window->isWindowModified());
        QCOMPARE(firstTitle(*window), "From wincmd");
        QVERIFY(window->windowTitle().contains(wincmd));
        QCOMPARE(listed(*window), (QStringList{wincmd, tc(other_)}));
        QVERIFY(settingsBytes(*window).contains("RecentFiles1=" + folded(fx_->wincmd) +
                                                "\r\nRecentFiles2=" + folded(other_)));
        // The separator was never written to other_.
        QVERIFY(!ReadAll(other_).contains("menu2"));
    }

    void missingFileIsReportedAndRemoved() {
        auto window = fx_->openStartMenu();
        open(*window, other_);
        // The file vanishes after it entered the list, so it is at position 1 when triggered.
        QFile::remove(other_);
        // Cleared so that only the prompt from this trigger is counted.
        fx_->prompts.asked.clear();
        entry(*window, 1)->trigger();
        QCOMPARE(fx_->prompts.asked.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(fx_->prompts.asked[0]),
                 "Cannot find this file " + tc(other_) +
                     "\n\nPlease verify that the correct path and file name are given.");
        QCOMPARE(listed(*window), QStringList{tc(fx_->wincmd)});
        const QByteArray settings = settingsBytes(*window);
        QVERIFY(settings.contains("RecentFiles1=" + folded(fx_->wincmd)));
        QVERIFY(!settings.contains("RecentFiles2"));
        // No trace of the missing file is left in the settings.
        QVERIFY(!settings.contains("other.ini"));
        // The document read before stays.
        QCOMPARE(window->session().currentFile, fx_->tcPath(other_));
        QCOMPARE(firstTitle(*window), "From other");
    }

    void clearAsksFirstWithNoAsTheDefault() {
        auto window = fx_->openStartMenu();
        open(*window, other_);
        QAction* clear = child<QAction>(*window, "mnuFileRecentFilesClear");
        QVERIFY(clear->isEnabled());
        QCOMPARE(clear->text(), "Clear List");
        const QByteArray before = settingsBytes(*window);
        fx_->prompts.asked.clear();
        // With No, both the list and the settings bytes stay exactly as before.
        fx_->prompts.answers = {vexlo::PromptAnswer::No};
        clear->trigger();
        QCOMPARE(fx_->prompts.asked, std::vector<std::string>{"Are you sure?"});
        // The prompt offers No as its default answer.
        QCOMPARE(fx_->prompts.defaults.back(), std::optional(vexlo::PromptAnswer::No));
        QCOMPARE(listed(*window).size(), 2);
        QCOMPARE(settingsBytes(*window), before);

        fx_->prompts.answers = {vexlo::PromptAnswer::Yes};
        clear->trigger();
        QVERIFY(listed(*window).isEmpty());
        // Once the list is empty, the placeholder shows, disabled, and Clear is disabled too.
        QAction* none = window->actions().action("mnuFileRecentFiles");
        QVERIFY(none->isVisible());
        QVERIFY(!none->isEnabled());
        QCOMPARE(none->text(), "No Recent Files");
        QVERIFY(!clear->isEnabled());
        QVERIFY(!settingsBytes(*window).contains("RecentFiles"));
        // Clearing the list neither marks the document changed nor closes it.
        QVERIFY(!window->isWindowModified());
        QCOMPARE(window->session().currentFile, fx_->tcPath(other_));
    }

    void eachModeKeepsItsOwnList() {
        auto window = fx_->openStartMenu();
        open(*window, other_);
        QVERIFY(window->switchMode(vexlo::ProgramMode::DirectoryMenu));
        // The current file carries over to the new mode, which shows its DirMenu section.
        QCOMPARE(firstTitle(*window), "Dir of other");
        open(*window, third_);
        // The Directory menu list lacks wincmd, which only the Start menu list held.
        QCOMPARE(listed(*window), (QStringList{tc(third_), tc(other_)}));

        QVERIFY(window->switchMode(vexlo::ProgramMode::StartMenu));
        // The Start menu list gained third_ on top yet kept wincmd.
        QCOMPARE(listed(*window), (QStringList{tc(third_), tc(other_), tc(fx_->wincmd)}));
        // Back in the Directory menu, its own list again.
        QVERIFY(window->switchMode(vexlo::ProgramMode::DirectoryMenu));
        QCOMPARE(listed(*window), (QStringList{tc(third_), tc(other_)}));
    }

    void aLanguageChangeRelabelsTheListsOwnEntries() {
        const QString lng = fx_->folder->filePath("test.lng");
        // Keys 107, 108 and 109 label the submenu title, the placeholder and Clear.
        Write(lng, "[UserLanguage]\r\n107=&Zuletzt\r\n108=Keine Dateien\r\n109=Leeren\r\n");
        auto window = fx_->openStartMenu();
        open(*window, other_);
        auto dialog = window->makeOptionsDialog();
        dialog->showPage(vexlo::OptionsPage::Language);
        dialog->findChild<QAbstractButton*>("optUseOtherLanguage")->click();
        auto* path = dialog->findChild<QLineEdit*>("txtLanguageFilePath");
        path->setFocus();
        path->selectAll();
        // Typing over the selected text replaces the path the field held.
        QTest::keyClicks(path, lng);
        dialog->findChild<QAbstractButton*>("cmdOK")->click();

        QMenu* dropDown = child<QMenu>(*window, "Toolbar1_a_menu");
        QCOMPARE(dropDown->title(), "&Zuletzt");
        // The accessible name is the title without its mnemonic ampersand.
        QCOMPARE(dropDown->accessibleName(), "Zuletzt");
        QCOMPARE(window->actions().action("mnuFileRecentGroup")->menu()->accessibleName(),
                 "Zuletzt");
        QCOMPARE(child<QAction>(*window, "mnuFileRecentFilesClear")->text(), "Leeren");
        QCOMPARE(window->actions().action("mnuFileRecentFiles")->text(), "Keine Dateien");
        QCOMPARE(listed(*window), (QStringList{tc(other_), tc(fx_->wincmd)}));
        // The file entries keep their numbered captions, not a translated text.
        QCOMPARE(entry(*window, 2)->text(), "&2 " + tc(fx_->wincmd));
        // Relabelling does not mark the document changed.
        QVERIFY(!window->document().changed());
    }

    void lengthFollowsTheSettingAtTheNextModeSetUp() {
        {
            // Scoped, so the first window is gone before the settings file is edited and read by a
            // new one.
            auto window = fx_->openStartMenu();
            open(*window, other_);
            open(*window, third_);
            QCOMPARE(listed(*window).size(), 3);
        }
        const QString settingsFile = fx_->folder->path() + "/vexlo tc editors.ini";
        QByteArray settings = ReadAll(settingsFile);
        // The limit is inserted right after the [Common] header.
        settings.replace("[Common]\r\n", "[Common]\r\nNumberOfRecentFiles=2\r\n");
        Write(settingsFile, settings);
        auto window = fx_->openStartMenu();
        // Stored before were 1=third_, 2=other_, 3=wincmd; the new window, limited to 2, lists
        // wincmd, then third_.
        QCOMPARE(listed(*window), (QStringList{tc(fx_->wincmd), tc(third_)}));
        QVERIFY(entry(*window, 2) != nullptr);
        // The third entry no longer exists at all; it is not merely hidden.
        QVERIFY(entry(*window, 3) == nullptr);
        // The position beyond the new length stays stored.
        settings = ReadAll(settingsFile);
        QVERIFY(settings.contains("RecentFiles2=" + folded(third_) + "\r\n"));
        // Only positions 1 and 2 are rewritten, so RecentFiles3 still holds the old wincmd.
        QVERIFY(settings.contains("RecentFiles3=" + folded(fx_->wincmd) + "\r\n"));
    }
};

VEXLO_GUI_TEST_MAIN(RecentFilesTest)
#include "RecentFilesTest.moc"
