// The Options dialog from the main window: each page's Apply, OK and Cancel, fonts, the
// language of every window, right to left, and the code page of Total Commander's files.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "core/ini/AbsentMarker.h"
#include "gui/app/MainActions.h"
#include "gui/options/frmOptions.h"

using vexlo::OptionsPage;
using vexlo::gui::frmOptions;
using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

namespace {

// Finds a descendant by object name and returns null if there is none.
template <typename T>
T* Child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// Fails on a missing or disabled button instead of doing nothing. QVERIFY2 returns only from this
// helper, so the calling test goes on after a failure here.
void Click(QWidget& dialog, const char* name) {
    auto* button = Child<QAbstractButton>(dialog, name);
    QVERIFY2(button != nullptr, name);
    QVERIFY2(button->isEnabled(), name);
    button->click();
}

// Types into a text field as a user does: the field selects its text when it gets the focus.
void Type(QWidget& dialog, const char* name, const QString& text) {
    auto* field = Child<QLineEdit>(dialog, name);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// One change on a page and the line it writes.
struct PageCase {
    // Shown in failure messages.
    const char* name;
    // The page the case opens on; the second pass expects the dialog to reopen on it.
    OptionsPage page;
    // Run on a shown dialog; it must enable Apply.
    std::function<void(frmOptions&)> change;
    // A substring expected in the settings file after Apply or OK.
    const char* written;
};

}  // namespace

class OptionsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;

    QString settingsFile() { return fx_->folder->filePath(QStringLiteral("vexlo tc editors.ini")); }
    // Writes a [UserLanguage] section with the given lines to test.lng and returns its host path.
    QString languageFile(const QByteArray& lines) {
        const QString path = fx_->folder->filePath(QStringLiteral("test.lng"));
        Write(path, "[UserLanguage]\r\n" + lines);
        return path;
    }

private slots:
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        QVERIFY(fx_->folder->isValid());
        // The separator, menu2, is row 1 under the root, and the DirMenu section lets switchMode
        // load a directory menu.
        Write(fx_->wincmd,
              "[user]\r\nmenu1=Notes\r\ncmd1=cm_List\r\nmenu2=-\r\nmenu3=Exit\r\ncmd3=cm_Exit\r\n"
              "[DirMenu]\r\nmenu1=Home\r\ncmd1=cd Z:\\\r\n");
    }
    void cleanup() {
        fx_.reset();
        // The right-to-left test changes the application-wide direction, so it is put back here
        // for the next test.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void eachPageCancelsAppliesAndTakesOk() {
        const QString lng = languageFile("101=&Datei\r\n");
        const PageCase cases[] = {
            {"layout", OptionsPage::Layout, [](frmOptions& d) { Click(d, "chkShowgridlines"); },
             "CommandListShowLines=1"},
            {"icons", OptionsPage::Icons,
             [](frmOptions& d) {
                 // One step down in the size box is what writes IconsSize=32.
                 auto* size = Child<QComboBox>(d, "cboIconsSize");
                 size->setFocus();
                 QTest::keyClick(size, Qt::Key_Down);
             },
             "IconsSize=32"},
            {"color and font", OptionsPage::ColorAndFont,
             [](frmOptions& d) { Click(d, "chkApplyFontToCmdProperty"); },
             "ApplyFontToCmdProperty=0"},
            {"operation", OptionsPage::Operation,
             [](frmOptions& d) { Click(d, "chkAlwaysExport"); }, "AlwaysRemindMe=0"},
            {"language", OptionsPage::Language,
             [&lng](frmOptions& d) {
                 Click(d, "optUseOtherLanguage");
                 Type(d, "txtLanguageFilePath", lng);
             },
             "UseDefaultLanguage=0"},
        };
        auto window = fx_->openStartMenu();
        // The file as it stands after opening, restored before each pass so an earlier write
        // cannot satisfy a later check.
        const QByteArray before = ReadAll(settingsFile());
        for (const PageCase& c : cases) {
            Write(settingsFile(), before);
            // Cancel: nothing written, nothing taken.
            auto dialog = window->makeOptionsDialog();
            dialog->showPage(c.page);
            dialog->show();
            // Changed on purpose before Cancel, to show that Cancel throws the change away.
            c.change(*dialog);
            QVERIFY2(Child<QPushButton>(*dialog, "cmdApply")->isEnabled(), c.name);
            Click(*dialog, "cmdCancel");
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
            QCOMPARE(ReadAll(settingsFile()), before);
            // The dialog is destroyed before the next one is made.
            dialog.reset();

            // Apply: written at once, Apply off again; Cancel after it keeps what was applied.
            dialog = window->makeOptionsDialog();
            // No showPage call in this pass: the dialog remembers the page shown last.
            QCOMPARE(dialog->currentPage(), c.page);  // the page shown last
            QVERIFY(!Child<QPushButton>(*dialog, "cmdApply")->isEnabled());
            dialog->show();
            c.change(*dialog);
            Click(*dialog, "cmdApply");
            // contains, not equality, because a write rewrites the whole section.
            QVERIFY2(ReadAll(settingsFile()).contains(c.written), c.name);
            QVERIFY(!Child<QPushButton>(*dialog, "cmdApply")->isEnabled());
            const QByteArray applied = ReadAll(settingsFile());
            Click(*dialog, "cmdCancel");
            QCOMPARE(ReadAll(settingsFile()), applied);
            dialog.reset();

            // OK applies and closes.
            Write(settingsFile(), before);
            dialog = window->makeOptionsDialog();
            dialog->show();
            c.change(*dialog);
            Click(*dialog, "cmdOK");
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            QVERIFY2(ReadAll(settingsFile()).contains(c.written), c.name);
        }
        // Options never touch the menu document.
        QVERIFY(!window->document().changed());
    }

    void viewOptionsOpensTheDialogModally() {
        auto window = fx_->openStartMenu();
        bool seen = false;
        // The action runs the dialog modally, so the timer inspects it from inside the dialog's
        // event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmOptions*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            seen = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Options"));
            // Ctrl+Tab from the last page comes round to the first.
            dialog->showPage(OptionsPage::Language);
            auto* tabs = Child<QTabWidget>(*dialog, "tbsOptions");
            QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(dialog->currentPage(), OptionsPage::Layout);
            Click(*dialog, "cmdCancel");
        });
        window->actions().action("mnuViewOptions")->trigger();
        // Set only inside the timer, so it shows that the dialog actually came up as the active
        // modal widget.
        QVERIFY(seen);
    }

    void controlsFollowTheRulesAndTheMode() {
        auto window = fx_->openStartMenu();
        auto dialog = window->makeOptionsDialog();
        dialog->show();
        // Ticking chkAlwaysExport disables chkAlwaysRemindMe and clears it.
        Click(*dialog, "chkAlwaysExport");
        QVERIFY(!Child<QCheckBox>(*dialog, "chkAlwaysRemindMe")->isEnabled());
        QVERIFY(!Child<QCheckBox>(*dialog, "chkAlwaysRemindMe")->isChecked());
        // The box starts ticked, so this click unticks it and turns the file-icon option off.
        Click(*dialog, "chkShowTreeicons");
        QVERIFY(!Child<QCheckBox>(*dialog, "chkShowFileIcon")->isEnabled());
        // Page Default resets the page shown, and only that one.
        dialog->showPage(OptionsPage::Layout);
        // Layout controls go back to their defaults, but chkAlwaysExport, on another page, stays
        // ticked from the click above.
        Click(*dialog, "cmdRestoreDefault");
        QVERIFY(Child<QCheckBox>(*dialog, "chkShowTreeicons")->isChecked());
        QVERIFY(!Child<QCheckBox>(*dialog, "chkFlatUserInterface")->isChecked());
        QVERIFY(Child<QCheckBox>(*dialog, "chkAlwaysExport")->isChecked());
        // Every control a user reaches has a name a screen reader can say.
        for (int page = 0; page < vexlo::kOptionsPageCount; ++page) {
            dialog->showPage(static_cast<OptionsPage>(page));
            for (QWidget* control : dialog->findChildren<QWidget*>()) {
                // Only controls a user can reach: visible, able to take focus, and not the tab bar
                // itself.
                if (control->isVisible() && control->focusPolicy() != Qt::NoFocus &&
                    !control->inherits("QTabBar")) {
                    QVERIFY2(!control->accessibleName().isEmpty(),
                             qPrintable(control->objectName()));
                }
            }
        }
        dialog.reset();

        // In Directory menu mode the export frame is hidden and the separator caption is shown. In
        // Extended commands mode the caption and one colour swatch are hidden and the restart
        // option is shown.
        QVERIFY(window->switchMode(vexlo::ProgramMode::DirectoryMenu));
        dialog = window->makeOptionsDialog();
        QVERIFY(Child<QWidget>(*dialog, "fraExport")->isHidden());
        QVERIFY(!Child<QWidget>(*dialog, "txtSeparatorCaption")->isHidden());
        dialog.reset();
        QVERIFY(window->switchMode(vexlo::ProgramMode::ExtendedCommands));
        dialog = window->makeOptionsDialog();
        QVERIFY(Child<QWidget>(*dialog, "txtSeparatorCaption")->isHidden());
        QVERIFY(Child<QWidget>(*dialog, "lblColorChange4")->isHidden());
        QVERIFY(!Child<QWidget>(*dialog, "chkAlwaysRestartTC")->isHidden());
    }

    void aFontIsAppliedOnlyByApplyOrOk() {
        auto window = fx_->openStartMenu();
        // Size 15 with the bold and italic flags; the file stores these flags together as
        // FontStyle=3.
        vexlo::FontChoice chosen{"DejaVu Sans", 1, 15, vexlo::kFontBold | vexlo::kFontItalic};
        // Replaces only the font chooser, which always returns chosen; the colour chooser is left
        // empty.
        window->setOptionsChoosers([&](const vexlo::FontChoice&) { return chosen; }, {});
        QTreeView* tree = window->treeView();
        auto* command = Child<QLineEdit>(*window, "txtCommand");
        const QFont treeBefore = tree->font();

        auto dialog = window->makeOptionsDialog();
        dialog->showPage(OptionsPage::ColorAndFont);
        dialog->show();
        // Choosing a font marks the page changed but does not apply it.
        Click(*dialog, "cmdChangeFont");
        QVERIFY(Child<QPushButton>(*dialog, "cmdApply")->isEnabled());
        Click(*dialog, "cmdCancel");
        QCOMPARE(tree->font(), treeBefore);
        QVERIFY(!ReadAll(settingsFile()).contains("FontName"));
        dialog.reset();

        dialog = window->makeOptionsDialog();
        // After the Cancel, the dialog starts again from the stored default font.
        QCOMPARE(dialog->values().font.name, std::string("MS Sans Serif"));  // cancelled
        dialog->show();
        Click(*dialog, "cmdChangeFont");
        Click(*dialog, "cmdApply");
        QCOMPARE(tree->font().pointSize(), 15);
        QVERIFY(tree->font().bold());
        QVERIFY(tree->font().italic());
        QVERIFY(command->font().bold());  // the property fields take it too
        QVERIFY(ReadAll(settingsFile()).contains("FontName=DejaVu Sans\r\n"));
        QVERIFY(ReadAll(settingsFile()).contains("FontStyle=3\r\n"));

        // Without the property-field box the fields keep a plain font of 8 points.
        Click(*dialog, "chkApplyFontToCmdProperty");
        Click(*dialog, "cmdOK");
        QVERIFY(!command->font().bold());
        QCOMPARE(command->font().pointSize(), 8);
        QVERIFY(tree->font().bold());

        // A family the system lacks: the default family at that size, the name kept.
        chosen = {"No Such Family 123", 1, 13, 0};
        dialog = window->makeOptionsDialog();
        dialog->show();
        Click(*dialog, "cmdChangeFont");
        Click(*dialog, "cmdOK");
        // The missing family falls back to the application's family, while the stored name stays
        // as chosen.
        QCOMPARE(tree->font().family(), QApplication::font().family());
        QCOMPARE(tree->font().pointSize(), 13);
        QVERIFY(ReadAll(settingsFile()).contains("FontName=No Such Family 123\r\n"));
    }

    void aSwatchTakesTheChosenColourAndApplyRepaintsTheSeparators() {
        auto window = fx_->openStartMenu();
        std::vector<long> offered;
        window->setOptionsChoosers({}, [&](long colour) -> std::optional<long> {
            offered.push_back(colour);
            return 0x7F00FF00L;  // the top bit is not part of a colour
        });
        auto dialog = window->makeOptionsDialog();
        dialog->showPage(OptionsPage::ColorAndFont);
        dialog->show();
        // Clicking swatch 4 offers the chooser the swatch's current value, 255.
        Click(*dialog, "lblColorChange4");
        QCOMPARE(offered, std::vector<long>{255});
        dialog->showPage(OptionsPage::Layout);
        Type(*dialog, "txtSeparatorCaption", QStringLiteral("~~~~"));
        Click(*dialog, "cmdApply");
        // The top byte of 0x7F00FF00 is dropped, leaving 0x00FF00 = 65280, which is drawn as
        // QColor(0, 255, 0).
        QVERIFY(ReadAll(settingsFile()).contains("SeparatorLineForecolor=65280\r\n"));
        // Row 1 under the root is the separator from menu2=-.
        const QModelIndex separator =
            window->treeView()->model()->index(1, 0, window->treeView()->model()->index(0, 0));
        // Apply redraws existing separators with the new caption and colour without editing the
        // document.
        QCOMPARE(separator.data().toString(), QStringLiteral("~~~~"));
        QCOMPARE(separator.data(Qt::ForegroundRole).value<QColor>(), QColor(0, 255, 0));
        QVERIFY(!window->document().changed());
    }

    void treeLinesAndPicturesFollowTheLayoutPage() {
        auto window = fx_->openStartMenu();
        QTreeView* tree = window->treeView();
        // Expanded so the tree lines appear in the grab.
        tree->expandAll();
        const QImage withLines = tree->viewport()->grab().toImage();
        const QModelIndex first = tree->model()->index(0, 0, tree->model()->index(0, 0));
        auto dialog = window->makeOptionsDialog();
        dialog->show();
        Click(*dialog, "chkShowTreeLines");
        Click(*dialog, "cmdApply");
        // The picture differs from the snapshot, showing the lines are gone after Apply.
        QVERIFY(tree->viewport()->grab().toImage() != withLines);
        // Pictures are still on after the first Apply; only the second change turns them off.
        QVERIFY(!first.data(Qt::DecorationRole).isNull());
        Click(*dialog, "chkShowTreeicons");
        Click(*dialog, "cmdOK");
        QVERIFY(first.data(Qt::DecorationRole).isNull());
        QVERIFY(ReadAll(settingsFile()).contains("MenuTreeShowLines=0\r\n"));
        QVERIFY(ReadAll(settingsFile()).contains("MenuTreeShowIcons=0\r\n"));
    }

    void withShowBkColorTheControlsTakeTheBackgroundColour() {
        // ShowBkColor=1 with BackgroundColor=255 paints the controls in 255, which they show as
        // QColor(255, 0, 0).
        Write(settingsFile(),
              "[Common]\r\nShowBkColor=1\r\n[StartMenuEditor]\r\nBackgroundColor=255\r\n");
        auto window = fx_->openStartMenu();
        auto dialog = window->makeOptionsDialog();
        for (const char* name : {"chkShowgridlines", "lblSeparatorCaption", "txtSeparatorCaption",
                                 "optUseOtherLanguage"}) {
            auto* control = Child<QWidget>(*dialog, name);
            QVERIFY2(control->autoFillBackground(), name);
            QCOMPARE(control->palette().color(QPalette::Window), QColor(255, 0, 0));
        }
        // Buttons keep their own background.
        QVERIFY(!Child<QWidget>(*dialog, "cmdOK")->autoFillBackground());
    }

    void aNodePictureIsStoredUnderItsOwnNumber() {
        const QString small = fx_->folder->filePath(QStringLiteral("small.png"));
        const QString big = fx_->folder->filePath(QStringLiteral("big.png"));
        const QString text = fx_->folder->filePath(QStringLiteral("not-a-picture.ico"));
        // The images only need to be those sizes; their pixels do not matter.
        QImage(16, 16, QImage::Format_ARGB32).save(small);
        QImage(64, 64, QImage::Format_ARGB32).save(big);
        Write(text, "plain text");
        auto window = fx_->openShown({"--extended-commands"});
        auto dialog = window->makeOptionsDialog();
        dialog->showPage(OptionsPage::Icons);
        dialog->show();
        // Change stays disabled while the default icons are in use; unticking chkUseDefaultIcons
        // allows it.
        QVERIFY(!Child<QPushButton>(*dialog, "cmdChangeTvwIcon")->isEnabled());
        Click(*dialog, "chkUseDefaultIcons");
        // The seventh node is the broken link: without a separator node in this mode it is
        // picture 8.
        auto* preview = Child<QTreeWidget>(*dialog, "tvwIconPreview");
        QCOMPARE(preview->topLevelItemCount(), 7);
        // Preview row 6 stores its picture at icons[7], which is written as Icon8.
        preview->setCurrentItem(preview->topLevelItem(6));
        // Cleared so only the two messages below are compared.
        fx_->prompts.asked.clear();
        // A picture that is too big and a text file are both refused, and each leaves icons[7]
        // absent.
        for (const QString& file : {big, text}) {
            fx_->prompts.choices.push_back(fx_->tcPath(file));
            Click(*dialog, "cmdChangeTvwIcon");
        }
        QCOMPARE(fx_->prompts.asked,
                 (std::vector<std::string>{"Too big picture, Please select another one.",
                                           "Invalid icon, try another one."}));
        QVERIFY(vexlo::IsAbsent(dialog->values().icons[7]));
        fx_->prompts.choices.push_back(fx_->tcPath(small));
        Click(*dialog, "cmdChangeTvwIcon");
        // The accepted file is stored in the program's path form.
        QCOMPARE(dialog->values().icons[7], fx_->tcPath(small));
        Click(*dialog, "cmdOK");
        QVERIFY(ReadAll(settingsFile()).contains("Icon8=vexloeditors:\\small.png\r\n"));
        // No Icon7: the setting number follows the node's own picture number, not its row in the
        // preview.
        QVERIFY(!ReadAll(settingsFile()).contains("Icon7"));
    }

    void aFailedWriteIsReportedAndApplyStaysEnabled() {
        // Nothing, not even root, creates a file there.
        auto window = fx_->openShown({"--start-menu", "--settings", "/proc/vexlo-nowhere/s.ini"});
        auto dialog = window->makeOptionsDialog();
        dialog->show();
        Click(*dialog, "chkShowgridlines");
        fx_->prompts.asked.clear();
        Click(*dialog, "cmdApply");
        // Exactly one message for the failed write.
        QCOMPARE(fx_->prompts.asked.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(fx_->prompts.asked[0]).startsWith("Cannot save"),
                 fx_->prompts.asked[0].c_str());
        // The failed write leaves the change pending, so Apply stays on and OK does not close the
        // dialog.
        QVERIFY(Child<QPushButton>(*dialog, "cmdApply")->isEnabled());
        Click(*dialog, "cmdOK");
        QVERIFY2(dialog->isVisible(), "OK keeps the dialog open when nothing could be written");
    }

    void aLanguageRelabelsEveryWindowAndRightToLeftComesAndGoes() {
        // RightToLeftLanguage=1 together with numbered texts for the options action, the dialog,
        // its OK button and the root title.
        const QString lng = languageFile(
            "RightToLeftLanguage=1\r\n150=\xD7\x90&\xD7\xA4\xD7\xA9\xD7\xA8\xD7\x95\xD7\x99\xD7\x95"
            "\xD7\xAA\r\n1001=\xD7\x90\xD7\xA4\xD7\xA9\xD7\xA8\xD7\x95\xD7\x99\xD7\x95\xD7\xAA\r\n"
            "510=\xD7\xAA\xD7\xA4\xD7\xA8\xD7\x99\xD7\x98\r\n1008=\xD7\x90\xD7\x99\xD7\xA9\xD7\x95"
            "\xD7\xA8\r\n");
        auto window = fx_->openStartMenu();
        QAction* options = window->actions().action("mnuViewOptions");
        QCOMPARE(options->text(), QStringLiteral("&Options..."));
        auto dialog = window->makeOptionsDialog();
        dialog->showPage(OptionsPage::Language);
        dialog->show();
        // The path field is enabled only while another language is chosen.
        QVERIFY(!Child<QLineEdit>(*dialog, "txtLanguageFilePath")->isEnabled());
        Click(*dialog, "optUseOtherLanguage");
        QVERIFY(Child<QLineEdit>(*dialog, "txtLanguageFilePath")->isEnabled());
        Type(*dialog, "txtLanguageFilePath", lng);  // a Linux path
        Click(*dialog, "cmdApply");

        const QString hebrewOptions = QString::fromUtf8(
            "\xD7\x90\xD7\xA4\xD7\xA9\xD7\xA8\xD7\x95"
            "\xD7\x99\xD7\x95\xD7\xAA");
        // The direction changes for the application, the main window and the already open dialog.
        QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(window->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(dialog->layoutDirection(), Qt::RightToLeft);
        // iconText is compared because Qt removes the mnemonic ampersand from the action text
        // there.
        QCOMPARE(options->iconText(), hebrewOptions);
        QCOMPARE(dialog->windowTitle(), hebrewOptions);  // the open dialog too
        QCOMPARE(Child<QPushButton>(*dialog, "cmdOK")->text(),
                 QString::fromUtf8("\xD7\x90\xD7\x99\xD7\xA9\xD7\x95\xD7\xA8"));
        // A number the file lacks keeps the built-in text.
        QCOMPARE(Child<QPushButton>(*dialog, "cmdCancel")->text(), QStringLiteral("Cancel"));
        // The root's title comes from the language file too.
        QCOMPARE(QString::fromStdString(window->document().root().text),
                 QString::fromUtf8("\xD7\xAA\xD7\xA4\xD7\xA8\xD7\x99\xD7\x98"));
        QVERIFY2(!window->document().changed(), "relabelling changes nothing to save");
        // The language path is stored in the program's path form.
        QVERIFY(ReadAll(settingsFile()).contains("LanguageFile=vexloeditors:\\test.lng"));

        // Back to the default language: left to right returns and the built-in English texts come
        // back, the root title included.
        Click(*dialog, "optUseDefaultLanguage");
        Click(*dialog, "cmdOK");
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(window->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(options->text(), QStringLiteral("&Options..."));
        QCOMPARE(QString::fromStdString(window->document().root().text),
                 QStringLiteral("Total Commander Start Menu"));
        QVERIFY(!window->document().changed());
    }

    void aMissingLanguageFileIsReportedOnceAndEnglishTakesOver() {
        // The settings point to a language file that does not exist.
        Write(settingsFile(),
              "[Common]\r\nLanguageFile=Z:\\nowhere\\gone.lng\r\n"
              "[StartMenuEditor]\r\nUseDefaultLanguage=0\r\n");
        auto window = fx_->openStartMenu();
        // Reported exactly once, at open.
        QCOMPARE(std::count(fx_->prompts.asked.begin(), fx_->prompts.asked.end(),
                            std::string("Cannot find language file!")),
                 1);
        // The fallback is written back as UseDefaultLanguage=1.
        QVERIFY(ReadAll(settingsFile()).contains("UseDefaultLanguage=1"));
        auto dialog = window->makeOptionsDialog();
        QVERIFY(Child<QRadioButton>(*dialog, "optUseDefaultLanguage")->isChecked());
        // Making the dialog does not report the missing file again.
        QCOMPARE(std::count(fx_->prompts.asked.begin(), fx_->prompts.asked.end(),
                            std::string("Cannot find language file!")),
                 1);
    }

    void aNewCodePageReadsTheDocumentAgainAfterTheSavePrompt() {
        // "Privet" in Cyrillic, as windows-1251 writes it.
        Write(fx_->wincmd, "[user]\r\nmenu1=\xCF\xF0\xE8\xE2\xE5\xF2\r\ncmd1=cm_List\r\n");
        auto window = fx_->openStartMenu();
        const auto firstTitle = [&] {
            return QString::fromStdString(window->document().root().children[0]->text);
        };
        const QString cyrillic =
            QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
        // Read with the automatic code page, the title is not the expected text.
        QVERIFY(firstTitle() != cyrillic);
        // An unsaved edit and Cancel at the save prompt: the old code page stays.
        window->actions().action("mnuEditAddseparator")->trigger();
        QVERIFY(window->document().changed());
        auto dialog = window->makeOptionsDialog();
        dialog->showPage(OptionsPage::Operation);
        dialog->show();
        auto* box = Child<QComboBox>(*dialog, "cboCodePage");
        // Index 0 is the automatic choice.
        QCOMPARE(box->currentIndex(), 0);  // automatic
        box->setFocus();
        // Looked up by codec name; it must be an entry after automatic.
        const int index = box->findData(QStringLiteral("windows-1251"));
        QVERIFY(index > 0);
        box->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, and activated is what tells the dialog the user
        // picked an entry, so it is emitted by hand.
        emit box->activated(index);
        // The answer for the save prompt that Apply asks.
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::Cancel);
        Click(*dialog, "cmdApply");
        // Cancel puts the box back to automatic, writes nothing and keeps the unsaved edit.
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(!ReadAll(settingsFile()).contains("CodePage"));
        QVERIFY(window->document().changed());

        // No to saving: the file is read again in the new code page.
        box->setCurrentIndex(index);
        emit box->activated(index);
        // No discards the edit, and the file is read again in windows-1251.
        fx_->prompts.answers.push_back(vexlo::PromptAnswer::No);
        Click(*dialog, "cmdApply");
        QVERIFY(ReadAll(settingsFile()).contains("CodePage=windows-1251\r\n"));
        QCOMPARE(firstTitle(), cyrillic);
        // The document read again is unchanged, since the unsaved edit was dropped.
        QVERIFY(!window->document().changed());
    }
};

VEXLO_GUI_TEST_MAIN(OptionsTest)
#include "OptionsTest.moc"
