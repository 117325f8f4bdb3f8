// Icons in the window: the icon chooser, the user's node pictures, files' own icons in the tree
// and the toolbar's pictures from an icon library.
#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "SolidPng.h"
#include "gui/app/MainActions.h"
#include "gui/editor/PropertyPane.h"
#include "gui/ui/Pictures.h"
#include "gui/ui/TreePictures.h"
#include "support/IconImages.h"

using vexlo::gui::test::At;
using vexlo::gui::test::Write;
using vexlo::test::IconGroupSpec;
using vexlo::test::IconPicture;
using vexlo::test::SolidPng;

namespace {

// Builds an icon group with the given id that holds one 16 by 16, 32-bit picture encoded as a PNG
// filled with the colour, so any pixel of it shows which group a picture came from.
IconGroupSpec Solid(std::uint16_t id, const QColor& color) {
    return IconGroupSpec{id, "", {IconPicture{16, 16, 32, SolidPng(color)}}};
}

// Draws the icon at 16 by 16 and reads the centre pixel (8, 8). Because Solid pictures are one
// colour throughout, one pixel is enough to tell the groups apart without comparing whole images.
QColor Middle(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

// Copies by explicit length so zero bytes inside the binary image data are kept. A constructor
// taking a C string would stop at the first zero.
QByteArray Bytes(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

class IconsTest : public QObject {
    Q_OBJECT

private:
    // Created in init and destroyed in cleanup, so each test starts with its own folder and files.
    std::unique_ptr<vexlo::gui::test::WindowFixture> fx_;
    // Path of the image built in init, with four icon groups; the third of them cannot be decoded.
    QString library_;

    // The window reads this file when it opens, so tests write it before calling openStartMenu or
    // openShown.
    QString settingsFile() const {
        return fx_->folder->filePath(QStringLiteral("vexlo tc editors.ini"));
    }

private slots:
    void init() {
        // The icon field may name its file through a variable, which must stay as written.
        fx_ = std::make_unique<vexlo::gui::test::WindowFixture>();
        // The variable points at the fixture folder in the program's path form, so a field text of
        // %VEXLO_TEST_ICONS%\lib.dll resolves to library_ while the text itself keeps the
        // variable.
        qputenv("VEXLO_TEST_ICONS", QByteArray::fromStdString(fx_->tcPath(fx_->folder->path())));
        library_ = fx_->folder->filePath(QStringLiteral("lib.dll"));
        // Icon 2 holds bytes that are no picture: the chooser shows a placeholder for it.
        IconGroupSpec broken{30, "", {IconPicture{16, 16, 32, "no picture at all"}}};
        // A minimal Start menu, so tests that only care about icons still have a valid document to
        // open.
        Write(fx_->wincmd, "[user]\r\nmenu1=Exit\r\ncmd1=cm_Exit\r\n");
        // The group ids 10, 20, 30 and 40 are not positions. The chooser and the toolbar count
        // groups from 0, so position 1 is green and position 3 is blue. A negative number names a
        // group by id instead: -40 in Icon7 below gives blue.
        Write(library_, Bytes(vexlo::test::BuildPe({Solid(10, Qt::red), Solid(20, Qt::green),
                                                    broken, Solid(40, Qt::blue)})
                                  .bytes));
    }

    // The fixture goes first, and the variable is unset afterwards so it does not keep pointing at
    // the removed folder.
    void cleanup() {
        fx_.reset();
        qunsetenv("VEXLO_TEST_ICONS");
    }

    void theChooserShowsEveryIconAndOkIsOneStep() {
        Write(fx_->folder->filePath(QStringLiteral("Usercmd.ini")),
              "[em_tool]\r\ncmd=notepad.exe\r\nbutton=%VEXLO_TEST_ICONS%\\lib.dll,1\r\n");
        auto window = fx_->openShown({"--extended-commands"});
        QTreeView* tree = window->treeView();
        // Row {0, 0} is em_tool; selecting it fills the property fields, among them txtIconFile.
        tree->setCurrentIndex(At(tree->model(), {0, 0}));
        QLineEdit* field = window->findChild<QLineEdit*>(QStringLiteral("txtIconFile"));
        // QTRY because the fields fill only after the selection has been processed.
        QTRY_COMPARE(field->text(), QStringLiteral("%VEXLO_TEST_ICONS%\\lib.dll,1"));
        // The undo count before the choice, so the choice can be checked as exactly one step.
        const int steps = window->undoStack().count();

        QStringList shown;
        int current = -1;
        bool okAtFirst = true;
        QString placeholderTip;
        // The chooser is modal, so the click on the browse button blocks in the dialog's event
        // loop. This zero-delay timer fires inside that loop, and the captured locals are still
        // alive because the click has not returned yet.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->objectName(), QStringLiteral("frmChooseIcon"));
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListView1"));
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"));
            // One row for each of the four groups, the undecodable one included.
            QCOMPARE(list->count(), 4);
            for (int row = 0; row < list->count(); ++row) {
                shown << list->item(row)->text();
            }
            // Read before any change: the field's index 1 is preselected, yet OK starts disabled
            // and is enabled only by choosing another row.
            current = list->currentRow();
            okAtFirst = ok->isEnabled();
            // Row 2 is the undecodable group; its placeholder tooltip is checked after the dialog
            // closes.
            placeholderTip = list->item(2)->toolTip();
            QCOMPARE(Middle(list->item(3)->icon()), QColor(Qt::blue));
            list->setCurrentRow(3);
            QVERIFY(ok->isEnabled());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("tlbBrowseForIcon")),
                          Qt::LeftButton);
        // Rows are labelled by position, 0 to 3, not by group id.
        QCOMPARE(shown, (QStringList{"0", "1", "2", "3"}));
        QCOMPARE(current, 1);
        QVERIFY(!okAtFirst);
        QCOMPARE(placeholderTip, QStringLiteral("This icon cannot be shown"));
        QCOMPARE(field->text(), QStringLiteral("%VEXLO_TEST_ICONS%\\lib.dll,3"));
        // Choosing and confirming OK adds one undo step, not one step per field change.
        QCOMPARE(window->undoStack().count(), steps + 1);
        window->undoStack().undo();
        QCOMPARE(field->text(), QStringLiteral("%VEXLO_TEST_ICONS%\\lib.dll,1"));
        // Undoing back to the loaded state leaves the document unchanged, so there is nothing to
        // save.
        QVERIFY(!window->document().changed());
        window->undoStack().redo();
        QCOMPARE(field->text(), QStringLiteral("%VEXLO_TEST_ICONS%\\lib.dll,3"));
    }

    void theChooserNamesAMissingFileAndAFileWithoutIcons() {
        const QString text = fx_->folder->filePath(QStringLiteral("notes.txt"));
        Write(text, "no icons");
        Write(fx_->folder->filePath(QStringLiteral("Usercmd.ini")),
              "[em_tool]\r\ncmd=notepad.exe\r\nbutton=Z:\\nowhere\\gone.icl,4\r\n");
        auto window = fx_->openShown({"--extended-commands"});
        window->treeView()->setCurrentIndex(At(window->treeView()->model(), {0, 0}));
        // The answer for the file prompt that cmdChangeTvwIcon opens inside the dialog: a text
        // file with no icon groups.
        fx_->prompts.choices.push_back(fx_->tcPath(text));
        int listed = -1;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListView1"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdChangeTvwIcon")),
                              Qt::LeftButton);
            listed = list->count();
            // With no icons listed there is nothing to choose, so OK stays disabled.
            QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->isEnabled());
            dialog->reject();
        });
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("tlbBrowseForIcon")),
                          Qt::LeftButton);
        QCOMPARE(listed, 0);
        // Exactly two messages in order: the missing file named in the field, reported when the
        // chooser opens, then the chosen file without icons.
        QCOMPARE(fx_->prompts.asked.size(), std::size_t{2});
        QCOMPARE(QString::fromStdString(fx_->prompts.asked[0]),
                 QStringLiteral("Cannot find this file\nZ:\\nowhere\\gone.icl"));
        QCOMPARE(QString::fromStdString(fx_->prompts.asked[1]),
                 QStringLiteral("This file contains no icons, Please specify different file."));
        // A rejected chooser leaves the document untouched.
        QVERIFY(!window->document().changed());
    }

    void aUserIconSetReplacesOnlyThePicturesItNames() {
        const QString red = fx_->folder->filePath(QStringLiteral("red.png"));
        Write(red, Bytes(SolidPng(Qt::red)));
        // UseDefaultIcons=0 turns the user set on, and IconsSize=32 sets the tree's icon size,
        // checked at the end. Icon5 names a file that does not exist.
        Write(settingsFile(), QStringLiteral("[StartMenuEditor]\r\nUseDefaultIcons=0\r\n"
                                             "IconsSize=32\r\nIcon3=%1\r\nIcon5=%2\r\n"
                                             "Icon7=%VEXLO_TEST_ICONS%\\lib.dll,-40\r\n")
                                  .arg(QString::fromStdString(fx_->tcPath(red)),
                                       QString::fromStdString(fx_->tcPath(
                                           fx_->folder->filePath(QStringLiteral("gone.png")))))
                                  .toUtf8());
        auto window = fx_->openStartMenu();
        vexlo::gui::TreePictures& pictures = window->pictures();
        // Picture key iN belongs to setting IconN, so i3 takes the red PNG.
        QCOMPARE(Middle(pictures.picture("i3")), QColor(Qt::red));
        // -40 picks the group with id 40 by id, giving blue, although the library has only four
        // positions.
        QCOMPARE(Middle(pictures.picture("i7")), QColor(Qt::blue));
        // Every key the set does not name, and i5 whose file is missing, is the same image as the
        // built-in picture, compared whole at 32 pixels.
        for (const char* key : {"i1", "i2", "i4", "i5", "i6", "i8"}) {
            QCOMPARE(pictures.picture(key).pixmap(32).toImage(),
                     vexlo::gui::NodePicture(key).pixmap(32).toImage());
        }
        QCOMPARE(window->treeView()->iconSize(), QSize(32, 32));
    }

    void aProgramShowsItsOwnIconAfterTheBackgroundRead() {
        const QString program = fx_->folder->filePath(QStringLiteral("tool.exe"));
        Write(program, Bytes(vexlo::test::BuildPe({Solid(1, Qt::green)}).bytes));
        // ShowFileIcon=1 makes the tree show a program's own icon, read in the background after
        // the window opens.
        Write(settingsFile(), "[StartMenuEditor]\r\nShowFileIcon=1\r\n");
        Write(fx_->wincmd,
              QStringLiteral("[user]\r\nmenu1=Tool\r\ncmd1=%1\r\nmenu2=Exit\r\ncmd2=cm_Exit\r\n")
                  .arg(QString::fromStdString(fx_->tcPath(program)))
                  .toUtf8());
        auto window = fx_->openStartMenu();
        QAbstractItemModel* model = window->treeView()->model();
        const auto decoration = [&](int row) {
            return model->data(At(model, {row}), Qt::DecorationRole).value<QIcon>();
        };
        // QTRY waits for the background read; until it finishes, row 0 does not show the file's
        // green icon yet.
        QTRY_COMPARE(Middle(decoration(0)), QColor(Qt::green));
        // Once the picture has arrived the reader reports that it is no longer loading.
        QVERIFY(!window->pictures().loading());
        // Row 1 is cm_Exit, an internal command with no file, so it keeps the built-in i5 picture.
        QCOMPARE(decoration(1).pixmap(16).toImage(),
                 vexlo::gui::NodePicture("i5").pixmap(16).toImage());
    }

    void consoleProgramsShareThePictureOfTheFirst() {
        // A console program: the same image with the console subsystem.
        const auto console = [](std::string bytes) {
            // Reads the offset of the PE header from bytes 0x3C and 0x3D as a little-endian
            // number. 0x5C past it is the Subsystem field: a 4-byte signature, a 20-byte file
            // header, then offset 68 into the optional header. Value 3 marks a console program.
            const std::size_t header =
                static_cast<unsigned char>(bytes[0x3C]) |
                static_cast<std::size_t>(static_cast<unsigned char>(bytes[0x3D])) << 8;
            bytes[header + 0x5C] = 3;
            return bytes;
        };
        const QString tool = fx_->folder->filePath(QStringLiteral("tool.exe"));
        const QString first = fx_->folder->filePath(QStringLiteral("first.exe"));
        const QString second = fx_->folder->filePath(QStringLiteral("second.exe"));
        Write(tool, Bytes(vexlo::test::BuildPe({Solid(1, Qt::green)}).bytes));
        Write(first, Bytes(console(vexlo::test::BuildPe({Solid(1, Qt::red)}).bytes)));
        Write(second, Bytes(console(vexlo::test::BuildPe({Solid(1, Qt::blue)}).bytes)));
        Write(settingsFile(), "[StartMenuEditor]\r\nShowFileIcon=1\r\n");
        Write(fx_->wincmd, QStringLiteral("[user]\r\nmenu1=Tool\r\ncmd1=%1\r\nmenu2=First\r\n"
                                          "cmd2=%2\r\nmenu3=Second\r\ncmd3=%3\r\n")
                               .arg(QString::fromStdString(fx_->tcPath(tool)),
                                    QString::fromStdString(fx_->tcPath(first)),
                                    QString::fromStdString(fx_->tcPath(second)))
                               .toUtf8());
        auto window = fx_->openStartMenu();
        QAbstractItemModel* model = window->treeView()->model();
        const auto decoration = [&](int row) {
            return model->data(At(model, {row}), Qt::DecorationRole).value<QIcon>();
        };
        // All reads have finished before the rows are compared.
        QTRY_VERIFY(!window->pictures().loading());
        QTRY_COMPARE(Middle(decoration(0)), QColor(Qt::green));
        QTRY_COMPARE(Middle(decoration(1)), QColor(Qt::red));
        // Row 2's own file is blue, yet it shows red: it takes the picture of the first console
        // program, row 1. No QTRY is needed because loading is already over.
        QCOMPARE(Middle(decoration(2)), QColor(Qt::red));
    }

    void anIconLibraryReplacesTheToolbarPicturesItHas() {
        // Icon 1 is there; icon 2 cannot be decoded and icon 7 is missing: those buttons keep
        // their own pictures.
        Write(settingsFile(), QStringLiteral("[Common]\r\nToolbarIcons=%1\r\n")
                                  .arg(QString::fromStdString(fx_->tcPath(library_)))
                                  .toUtf8());
        auto window = fx_->openStartMenu();
        // Looks the action up by its menu entry name; the toolbar buttons show these actions'
        // icons.
        const auto icon = [&](const char* entry) {
            return window->actions().action(entry)->icon();
        };
        // File Open takes library position 1, the green group.
        QCOMPARE(Middle(icon("mnuFileOpen")), QColor(Qt::green));
        // Kept pictures are compared whole against the built-in toolbar pictures, because they are
        // not one colour that a single pixel could identify.
        QCOMPARE(icon("mnuFileSave").pixmap(16).toImage(),
                 vexlo::gui::ToolbarPicture("b").pixmap(16).toImage());
        QCOMPARE(icon("mnuEditAddMenu").pixmap(16).toImage(),
                 vexlo::gui::ToolbarPicture("c").pixmap(16).toImage());
    }
};

VEXLO_GUI_TEST_MAIN(IconsTest)
#include "IconsTest.moc"
