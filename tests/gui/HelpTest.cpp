// Help Topics (F1): the help file for the language in use goes to the desktop's browser.
#include <QAction>
#include <QDir>
#include <QTest>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "gui/app/MainActions.h"

using vexlo::gui::test::Write;

class HelpTest : public QObject {
    Q_OBJECT

private:
    // Each test function gets a fresh fixture from init, so every test has its own temporary
    // folder, which is also the program folder where help files are looked for.
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;
    // Every file the window passed to its help opener, in call order; empty means the opener was
    // never called.
    std::vector<std::string> opened_;
    // What the recorded opener returns; false makes the window behave as if no browser could be
    // started.
    bool opens_ = true;

    // A file directly inside the fixture's folder, which is the program folder, so help files
    // written here sit beside the program.
    QString path(const QString& name) const { return fx_->folder->path() + "/" + name; }

    // A shown window whose browser is this test.
    std::unique_ptr<vexlo::gui::frmMain> openWindow() {
        // The window is created and shown before the opener is replaced; any help request comes
        // later, from a key or an action.
        auto window = fx_->openStartMenu();
        window->setHelpOpener([this](const std::string& file) {
            opened_.push_back(file);
            return opens_;
        });
        return window;
    }

private slots:
    // The test object lives across all test functions, so the recorded files and the opener's
    // answer are reset here; wincmd gets a one-entry Start menu.
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        opened_.clear();
        opens_ = true;
        Write(fx_->wincmd, "[user]\r\nmenu1=Notes\r\ncmd1=notepad.exe\r\n");
    }

    // Both help files exist; with no language file configured the plain Readme.html is the one
    // chosen, and no message is shown.
    void f1OpensTheHelpFileBesideTheProgram() {
        Write(path("Readme.html"), "<html></html>");
        Write(path("Readme Deutsch.html"), "<html></html>");
        auto window = openWindow();
        QTest::keyClick(window.get(), Qt::Key_F1);
        QCOMPARE(opened_, std::vector<std::string>{path("Readme.html").toStdString()});
        QVERIFY(fx_->prompts.asked.empty());
    }

    void theLanguageInUseChoosesItsHelp() {
        Write(path("Readme.html"), "<html></html>");
        Write(path("Readme Deutsch.html"), "<html></html>");
        // The language file translates entry 162, the Help Topics caption; the editors' settings
        // point LanguageFile at it by its Total Commander path and turn UseDefaultLanguage off.
        Write(path("Deutsch.lng"), "[UserLanguage]\r\n162=&Hilfethemen\r\n");
        Write(path("vexlo tc editors.ini"),
              ("[Common]\r\nLanguageFile=" + fx_->tcPath(path("Deutsch.lng")) +
               "\r\n[StartMenuEditor]\r\nUseDefaultLanguage=0\r\n")
                  .c_str());
        auto window = openWindow();
        // The translated caption shows the language was loaded before the help file is chosen from
        // it.
        QCOMPARE(window->actions().action("mnuHelpHelpTopics")->text(),
                 QStringLiteral("&Hilfethemen"));
        window->actions().action("mnuHelpHelpTopics")->trigger();
        QCOMPARE(opened_, std::vector<std::string>{path("Readme Deutsch.html").toStdString()});
    }

    // No Readme file is written, so the opener is never called and exactly one message is
    // recorded.
    void noHelpFileSaysFileNotFound() {
        auto window = openWindow();
        QTest::keyClick(window.get(), Qt::Key_F1);
        QVERIFY(opened_.empty());
        QCOMPARE(fx_->prompts.asked, std::vector<std::string>{"File not found."});
    }

    void aBrowserThatCannotStartIsReported() {
        Write(path("Readme.html"), "<html></html>");
        // The opener is still called once; the single message must name both the failure and the
        // full path of the file it tried.
        opens_ = false;
        auto window = openWindow();
        QTest::keyClick(window.get(), Qt::Key_F1);
        QCOMPARE(opened_.size(), std::size_t{1});
        QCOMPARE(fx_->prompts.asked.size(), std::size_t{1});
        QVERIFY(fx_->prompts.asked[0].find("No web browser") != std::string::npos);
        QVERIFY(fx_->prompts.asked[0].find(path("Readme.html").toStdString()) != std::string::npos);
    }
};

VEXLO_GUI_TEST_MAIN(HelpTest)
#include "HelpTest.moc"
