// The export to totalcmd.inc: its dialog and the window's File menu entry.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include <QStatusBar>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "core/commands/IncExport.h"
#include "gui/app/MainActions.h"
#include "gui/commands/frmExport.h"

using vexlo::IncExportOptions;
using vexlo::PromptAnswer;
using vexlo::gui::frmExport;
using vexlo::gui::test::At;
using vexlo::gui::test::ReadAll;
using vexlo::gui::test::Write;

namespace {

// One, a separator, Sub holding Inner, Two: entries 1 to 6 (the submenu's end is 5).
constexpr const char* kMenu =
    "[user]\r\nmenu1=One\r\ncmd1=a.exe\r\nmenu2=-\r\nmenu3=-Sub\r\nmenu4=Inner\r\ncmd4=b.exe\r\n"
    "menu5=--\r\nmenu6=Two\r\ncmd6=c.exe\r\n";
// The category line the dialog starts with when the saved options name no other; the preview's
// first line and the cancelled options are compared against it.
constexpr const char* kDefaultCategory = "[________________User________________]";

// Acts on the first modal dialog that opens while it lives.
class DialogWatch {
public:
    // A zero-interval timer fires whenever the event loop is idle, including inside the nested
    // loop that a modal exec() runs, so a test can act on a dialog opened by a blocking call such
    // as an action trigger.
    explicit DialogWatch(std::function<void(QDialog&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog != nullptr) {
                // Stopped before act_ runs, so act_ is called once even if it opens another modal
                // dialog or processes events.
                timer_.stop();
                // Lets the test check afterwards that a dialog appeared at all; it stays false if
                // no modal dialog opened while the watch lived.
                opened = true;
                act_(*dialog);
            }
        });
        timer_.start(0);
    }
    bool opened = false;

private:
    std::function<void(QDialog&)> act_;
    // The timer is a member, so polling ends when the watch goes out of scope.
    QTimer timer_;
};

// Item texts in row order, so a QCompare against a QStringList checks both order and count; an
// empty list gives an empty QStringList.
QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

// findChild searches all descendants by object name and returns nullptr when no child of type T
// has that name.
template <typename T>
T* Child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

class ExportDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;
    std::unique_ptr<vexlo::gui::frmMain> window_;
    // Handed to the dialog, which writes the chosen values back into it on OK; declared before
    // dialog_ so it outlives the dialog.
    IncExportOptions options_;
    // Declared last so it is destroyed first: the dialog has the window as parent, and deleting it
    // before the window detaches it rather than leaving the window to delete it a second time.
    std::unique_ptr<frmExport> dialog_;

    // The dialog on the window's Start menu, shown and active.
    frmExport& open(bool hotkeysCallEntries = false) {
        // Assigning a new window deletes the previous one, so any dialog parented to it must
        // already be reset (see theHotkeyOptionNeedsHotkeyLinesThatCallEntries).
        window_ = fx_->openStartMenu();
        // Read from the session's settings, so each dialog starts from whatever an earlier OK
        // saved.
        options_ = vexlo::LoadIncExportOptions(window_->session());
        dialog_ = std::make_unique<frmExport>(window_->session(), window_->document(),
                                              hotkeysCallEntries, options_, window_.get());
        // The result is not checked; the tests only rely on the dialog having been shown before
        // they focus controls and send keys.
        [[maybe_unused]] const bool shown = vexlo::gui::test::ShowForInput(dialog_.get());
        return *dialog_;
    }
    QLineEdit* prefix() { return Child<QLineEdit>(*dialog_, "txtCmdPrefix"); }
    QLineEdit* category() { return Child<QLineEdit>(*dialog_, "txtCmdCategory"); }
    QCheckBox* box(const char* name) { return Child<QCheckBox>(*dialog_, name); }
    QStringList preview() { return Lines(dialog_->previewList()); }
    // Focus on the box, its text selected and replaced by typed keys.
    void typeInto(QLineEdit* edit, const QString& keys) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }
    // Raw bytes of the session's settings file at its host path, so a comparison catches any
    // change written to disk.
    QByteArray settingsFile() {
        return ReadAll(QString::fromStdString(
            fx_->platform->paths().toHostPath(window_->session().settingsFile())));
    }

private slots:
    // Every test starts from a fresh fixture whose wincmd file holds kMenu; tests that need
    // another menu overwrite it before opening.
    void init() {
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        Write(fx_->wincmd, kMenu);
    }
    // Torn down child first: dialog, then its parent window, then the fixture the window was
    // opened from.
    void cleanup() {
        dialog_.reset();
        window_.reset();
        fx_.reset();
    }

    // The defaults: commands only is on, so the preview lists just entries 1, 4 and 6, each
    // numbered 700 plus its menu index; separators and submenu lines are left out.
    void theBoxesStartFromTheOptions() {
        frmExport& dialog = open();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Export to Totalcmd.inc file"));
        QVERIFY(box("chkExportCommandOnly")->isChecked());
        QVERIFY(!box("chkAddCodeToDescription")->isChecked());
        QCOMPARE(prefix()->text(), QStringLiteral("cm_usermenu"));
        QCOMPARE(category()->text(), QString::fromLatin1(kDefaultCategory));
        QCOMPARE(preview(), QStringList({kDefaultCategory, "cm_usermenu1=701;One",
                                         "cm_usermenu4=704;Inner", "cm_usermenu6=706;Two"}));
        // Every control can be told apart by a screen reader.
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            if (qobject_cast<QCheckBox*>(control) != nullptr ||
                qobject_cast<QLineEdit*>(control) != nullptr ||
                qobject_cast<QPushButton*>(control) != nullptr) {
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            }
        }
        QVERIFY(!dialog.previewList()->accessibleName().isEmpty());
    }

    void theCheckBoxesShapeThePreview() {
        open();
        // Turning commands only off brings in the separator (702, shown as ---) and both the
        // submenu's start and end (703 and 705), each drawn with the submenu's name.
        box("chkExportCommandOnly")->click();
        QCOMPARE(preview(),
                 QStringList({kDefaultCategory, "cm_usermenu1=701;One", "cm_usermenu2=702;---",
                              "cm_usermenu3=703;---------------- Sub", "cm_usermenu4=704;Inner",
                              "cm_usermenu5=705;---------------- Sub", "cm_usermenu6=706;Two"}));
        box("chkExportCommandOnly")->click();
        // With commands only back on, the code option appends four blanks and the entry's number
        // to each description.
        box("chkAddCodeToDescription")->click();
        QCOMPARE(preview(),
                 QStringList({kDefaultCategory, "cm_usermenu1=701;One    701",
                              "cm_usermenu4=704;Inner    704", "cm_usermenu6=706;Two    706"}));
    }

    // With no entries the preview keeps only the category line; the entry options and the prefix
    // are disabled, while the category stays editable because that line is still written.
    void anEmptyMenuLeavesTheEntryOptionsOff() {
        Write(fx_->wincmd, "[user]\r\n");
        open();
        QCOMPARE(preview(), QStringList({kDefaultCategory}));
        QVERIFY(!box("chkExportCommandOnly")->isEnabled());
        QVERIFY(!box("chkAddCodeToDescription")->isEnabled());
        QVERIFY(!prefix()->isEnabled());
        QVERIFY(category()->isEnabled());
    }

    // beeps counts refused keys through the fixture's prompts; "a1b-2" refuses 1, - and 2, three
    // beeps, leaving "ab", and the preview puts cm_ in front when the box lacks it.
    void thePrefixBoxTakesLettersAndUnderscores_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("beeps");
        QTest::newRow("a blank becomes _") << "my tools"
                                           << "my_tools"
                                           << "cm_my_tools1=701;One" << 0;
        // An existing cm_ in upper case is kept as typed, and no second cm_ is added in the
        // preview.
        QTest::newRow("cm_ kept in any case") << "CM_Tools"
                                              << "CM_Tools"
                                              << "CM_Tools1=701;One" << 0;
        QTest::newRow("digits and signs refused") << "a1b-2"
                                                  << "ab"
                                                  << "cm_ab1=701;One" << 3;
    }
    void thePrefixBoxTakesLettersAndUnderscores() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, firstLine);
        QFETCH(int, beeps);
        open();
        typeInto(prefix(), typed);
        QCOMPARE(prefix()->text(), shown);
        // Row 0 is the category, so row 1 is the first entry; value() returns an empty string if
        // the row is missing, which fails the comparison instead of crashing.
        QCOMPARE(preview().value(1), firstLine);
        QCOMPARE(fx_->prompts.beeps, beeps);
    }

    void thePrefixBoxRefillsAndFiltersPastedText() {
        open();
        // On focus all but "cm_" is selected.
        prefix()->setFocus();
        // Lets the focus-in handling make its selection before it is read.
        QCoreApplication::processEvents();
        QCOMPARE(prefix()->selectedText(), QStringLiteral("usermenu"));

        typeInto(prefix(), QStringLiteral("x"));
        QCOMPARE(preview().value(1), QStringLiteral("cm_x1=701;One"));
        // The Backspace brings back the default prefix, with the cursor after its 11 characters.
        QTest::keyClick(prefix(), Qt::Key_Backspace);
        QCOMPARE(prefix()->text(), QStringLiteral("cm_usermenu"));
        QCOMPARE(prefix()->cursorPosition(), 11);
        QCOMPARE(preview().value(1), QStringLiteral("cm_usermenu1=701;One"));

        QApplication::clipboard()->setText(QStringLiteral("My 2nd tools"));
        prefix()->selectAll();
        QTest::keyClick(prefix(), Qt::Key_V, Qt::ControlModifier);
        // The pasted text is filtered like typed keys: the blank becomes _ and the digit is
        // dropped; the box shows no cm_, which the preview adds.
        QCOMPARE(prefix()->text(), QStringLiteral("My_nd_tools"));
        QCOMPARE(preview().value(1), QStringLiteral("cm_My_nd_tools1=701;One"));
    }

    void theCategoryBoxNamesTheFirstLine_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("beeps");
        // A plain name is framed by four underscores on each side, the = sign is refused with one
        // beep, and text typed already in brackets is used unframed.
        QTest::newRow("framed, a blank becomes _") << "My tools"
                                                   << "My_tools"
                                                   << "[____My_tools____]" << 0;
        QTest::newRow("= refused") << "a=b"
                                   << "ab"
                                   << "[____ab____]" << 1;
        QTest::newRow("brackets kept") << "[Mine]"
                                       << "[Mine]"
                                       << "[Mine]" << 0;
    }
    void theCategoryBoxNamesTheFirstLine() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, header);
        QFETCH(int, beeps);
        open();
        typeInto(category(), typed);
        QCOMPARE(category()->text(), shown);
        QCOMPARE(preview().value(0), header);
        // The category line plus three entries, so editing the category neither adds nor removes
        // entry lines.
        QCOMPARE(preview().size(), 4);  // only the first line changes
        QCOMPARE(fx_->prompts.beeps, beeps);
    }

    void theCategoryBoxSelectsTheNameAndFallsBack() {
        open();
        category()->setFocus();
        QCoreApplication::processEvents();
        // On focus only the name inside the frame is selected, so typing replaces just the name.
        QCOMPARE(category()->selectedText(), QStringLiteral("User"));
        // An emptied box stands for the category the dialog started with.
        category()->selectAll();
        QTest::keyClick(category(), Qt::Key_Delete);
        QCOMPARE(preview().value(0), QString::fromLatin1(kDefaultCategory));
    }

    void okSavesTheOptions() {
        // With hotkey lines that call entries the hotkey option starts enabled and checked, so the
        // click turns it off; commands only is left on.
        open(true);
        box("chkAddCodeToDescription")->click();
        box("chkUpdateMainHotkeys")->click();
        typeInto(prefix(), QStringLiteral("my tools"));
        typeInto(category(), QStringLiteral("Mine"));
        QTest::keyClick(category(), Qt::Key_Return);  // the default button
        QCOMPARE(dialog_->result(), int(QDialog::Accepted));
        QVERIFY(options_.commandsOnly);
        QVERIFY(options_.codeInDescription);
        QVERIFY(!options_.updateHotkeys);
        QCOMPARE(options_.prefix, std::string("cm_my_tools"));
        // The typed prefix gains cm_ and its blank becomes _, and the category is stored framed.
        QCOMPARE(options_.category, std::string("[____Mine____]"));
        // As the settings file holds them, for the next export.
        const IncExportOptions saved = vexlo::LoadIncExportOptions(window_->session());
        QVERIFY(saved.codeInDescription);
        QVERIFY(!saved.updateHotkeys);
        QCOMPARE(saved.prefix, std::string("cm_my_tools"));
        QCOMPARE(saved.category, std::string("[____Mine____]"));
        // The raw file is read too, to show the prefix reached the disk and not only the session.
        QVERIFY2(settingsFile().contains("cm_my_tools"), settingsFile().constData());
    }

    // how picks the way out: 0 the Cancel button, 1 the Escape key, 2 closing the window.
    void cancelLeavesEverythingAsItWas_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    // All three ways must reject, keep options_ at its starting values even though every control
    // was changed, and leave the settings file's bytes untouched.
    void cancelLeavesEverythingAsItWas() {
        QFETCH(int, how);
        open(true);
        const QByteArray before = settingsFile();
        box("chkExportCommandOnly")->click();
        box("chkUpdateMainHotkeys")->click();
        typeInto(prefix(), QStringLiteral("other"));
        typeInto(category(), QStringLiteral("Other"));
        if (how == 0) {
            Child<QPushButton>(*dialog_, "cmdCancel")->click();
        } else if (how == 1) {
            QTest::keyClick(category(), Qt::Key_Escape);
        } else {
            dialog_->close();
        }
        QCOMPARE(dialog_->result(), int(QDialog::Rejected));
        QVERIFY(options_.commandsOnly);
        QVERIFY(options_.updateHotkeys);
        QCOMPARE(options_.prefix, std::string("cm_usermenu"));
        QCOMPARE(options_.category, std::string(kDefaultCategory));
        QCOMPARE(settingsFile(), before);
        QCOMPARE(vexlo::LoadIncExportOptions(window_->session()).prefix,
                 std::string("cm_usermenu"));
    }

    void theHotkeyOptionNeedsHotkeyLinesThatCallEntries() {
        // Without hotkey lines calling entries the option is disabled and shown unchecked.
        open(false);
        QVERIFY(!box("chkUpdateMainHotkeys")->isEnabled());
        QVERIFY(!box("chkUpdateMainHotkeys")->isChecked());
        // OK leaves the option's setting alone.
        Child<QPushButton>(*dialog_, "cmdOK")->click();
        // The saved value stays on, because OK does not store the disabled box's unchecked state.
        QVERIFY(vexlo::LoadIncExportOptions(window_->session()).updateHotkeys);
        // Needed before the next open(), which replaces the window that is the dialog's parent.
        dialog_.reset();

        open(true);
        QVERIFY(box("chkUpdateMainHotkeys")->isEnabled());
        QVERIFY(box("chkUpdateMainHotkeys")->isChecked());
    }

    // File > Export To Totalcmd.inc: unsaved changes are saved first, when the user agrees.
    void theWindowSavesBeforeTheExport() {
        // The Shortcuts line binds a key to cm_usermenu6, so the hotkeys call an entry and the
        // export dialog enables the hotkey option.
        Write(fx_->wincmd, QByteArray(kMenu) + "[Shortcuts]\r\nC+F5=cm_usermenu6\r\n");
        // Where an export looks for totalcmd.inc.
        Write(fx_->folder->filePath(QStringLiteral("Totalcmd.inc")), "[_______Files_______]\r\n");
        window_ = fx_->openStartMenu();
        QAction* exportEntry = window_->actions().action("mnuFileExportToTotalcmdinc");
        QVERIFY(exportEntry->isVisible());
        QVERIFY(exportEntry->isEnabled());
        // Selecting the first entry makes txtCommand edit cmd1, which the save is checked for
        // below.
        window_->treeView()->setCurrentIndex(At(window_->treeView()->model(), {0}));
        auto* command = Child<QLineEdit>(*window_, "txtCommand");
        command->setFocus();
        command->selectAll();
        QTest::keyClicks(command, QStringLiteral("changed.exe"));
        QVERIFY(window_->document().changed());
        // Kept to prove that answering No writes nothing.
        const QByteArray unsaved = ReadAll(fx_->wincmd);

        // No, the default answer: neither a save nor the dialog.
        fx_->prompts.answers.push_back(PromptAnswer::No);
        exportEntry->trigger();
        QCOMPARE(fx_->prompts.asked.size(), std::size_t(1));
        // The question joins two session strings with a blank line between them.
        QCOMPARE(fx_->prompts.asked[0],
                 window_->session().getString(3051) + "\n\n" + window_->session().getString(3052));
        QCOMPARE(fx_->prompts.defaults[0], std::optional(PromptAnswer::No));
        QCOMPARE(ReadAll(fx_->wincmd), unsaved);

        // Yes: saved without the export that follows other saves, then the dialog.
        fx_->prompts.answers.push_back(PromptAnswer::Yes);
        // Queued as the answer to the export's file choice.
        fx_->prompts.choices.push_back(fx_->tcPath(fx_->folder->filePath("Totalcmd.inc")));
        bool hotkeyOption = false;
        // The watch must exist before the trigger, since the trigger blocks in the modal dialog
        // until the watch's callback presses Cancel.
        DialogWatch watch([&](QDialog& dialog) {
            hotkeyOption = Child<QCheckBox>(dialog, "chkUpdateMainHotkeys")->isEnabled();
            Child<QPushButton>(dialog, "cmdCancel")->click();
        });
        exportEntry->trigger();
        QVERIFY(watch.opened);
        QVERIFY(hotkeyOption);
        QVERIFY2(ReadAll(fx_->wincmd).contains("cmd1=changed.exe"),
                 ReadAll(fx_->wincmd).constData());
        // Both the document and the window's modified mark are cleared by the save.
        QVERIFY(!window_->document().changed());
        QVERIFY(!window_->isWindowModified());
    }

    // OK exports, and the status bar says where to.
    void okExportsAndTheStatusBarSaysSo() {
        const QString inc = fx_->folder->filePath(QStringLiteral("Totalcmd.inc"));
        // The file already holds lines; the export keeps them in front and appends the category
        // line with =0.
        Write(inc, "[_______Files_______]\r\ncm_x=1;x\r\n");
        window_ = fx_->openStartMenu();
        fx_->prompts.choices.push_back(fx_->tcPath(inc));
        // Pressing OK runs the export before the trigger returns.
        DialogWatch watch([&](QDialog& dialog) { Child<QPushButton>(dialog, "cmdOK")->click(); });
        window_->actions().action("mnuFileExportToTotalcmdinc")->trigger();
        QVERIFY(watch.opened);
        QVERIFY2(ReadAll(inc).startsWith("[_______Files_______]\r\ncm_x=1;x\r\n"
                                         "[________________User________________]=0\r\n"),
                 ReadAll(inc).constData());
        QVERIFY2(window_->statusBar()->currentMessage().contains(QStringLiteral("exported into")),
                 qPrintable(window_->statusBar()->currentMessage()));
    }

    // An unchanged document asks nothing; kMenu has no Shortcuts lines, so the hotkey option comes
    // disabled, and Escape closes the dialog.
    void withoutChangesTheDialogComesAtOnce() {
        window_ = fx_->openStartMenu();
        fx_->prompts.choices.push_back(fx_->tcPath(fx_->folder->filePath("Totalcmd.inc")));
        bool hotkeyOption = true;
        DialogWatch watch([&](QDialog& dialog) {
            hotkeyOption = Child<QCheckBox>(dialog, "chkUpdateMainHotkeys")->isEnabled();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        window_->actions().action("mnuFileExportToTotalcmdinc")->trigger();
        QVERIFY(watch.opened);
        QVERIFY(!hotkeyOption);
        // No default recorded means no question was asked.
        QVERIFY(fx_->prompts.defaults.empty());  // no question asked
    }
};

VEXLO_GUI_TEST_MAIN(ExportDialogTest)
#include "ExportDialogTest.moc"
