/*
 * Checks that MenuTreeModel follows a MenuDocument through appends, an insert, a removal and a
 * reset, while QAbstractItemModelTester turns any breach of the item-model rules into a test
 * failure. It also checks how pipe-separated file-dialog filters become Qt filter strings.
 */
#include <QAbstractItemModelTester>
#include <QTest>

#include "GuiTestMain.h"
#include "core/menu/MenuDocument.h"
#include "gui/editor/MenuTreeModel.h"
#include "gui/ui/QtPrompts.h"

using vexlo::MenuDocument;
using vexlo::MenuNode;

class MenuTreeModelTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheDocument() {
        MenuDocument document;
        document.clear("Start Menu");
        vexlo::Settings settings;
        // The document root is the model's single top-level row, with the menu's nodes under it.
        vexlo::gui::MenuTreeModel model(document, settings, nullptr);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        MenuNode& submenu =
            document.appendNode(document.root(), {"k1", "Tools", vexlo::kTagSubmenu, "i2", "i3"});
        MenuNode& item = document.appendNode(submenu, {"k2", "Notes", vexlo::kTagItem, "i6", ""});
        // Inserting at position 0 puts the separator before Tools, which is why Tools is row 1.
        document.insertNode(document.root(), 0, {"k3", "---", vexlo::kTagSeparator, "i4", ""});
        QCOMPARE(model.rowCount(), 1);
        const QModelIndex root = model.index(0, 0);
        QCOMPARE(model.rowCount(root), 2);
        QCOMPARE(model.data(model.index(1, 0, root)).toString(), QStringLiteral("Tools"));
        const QModelIndex notes = model.indexOf(item);
        QCOMPARE(model.parent(notes), model.indexOf(submenu));

        // With Notes selected, its parent submenu is drawn bold, while the node itself is not bold
        // and gets the 0, 0, 160 background.
        model.setSelectedNode(&item);
        QVERIFY(model.data(model.indexOf(submenu), Qt::FontRole).value<QFont>().bold());
        QVERIFY(!model.data(notes, Qt::FontRole).value<QFont>().bold());
        QCOMPARE(model.data(notes, Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 160));

        // Taking out the submenu removes the selected node too, so the model drops its selection.
        auto taken = document.takeNode(submenu);
        QVERIFY(model.selectedNode() == nullptr);
        QCOMPARE(model.rowCount(root), 1);
        // beginReset and endReset bracket the clear, so the model resets and then shows the new
        // root title.
        document.beginReset();
        document.clear("Directory Menu");
        document.endReset();
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Directory Menu"));
    }

    void turnsFiltersIntoQtFilters() {
        // In the first pair the description is kept as written. In the second the patterns are
        // joined with spaces and added in parentheses.
        QCOMPARE(vexlo::gui::QtFileFilter("Wincmd.ini (*.ini)|*.ini|All Files (*.*)|*.*"),
                 QStringLiteral("Wincmd.ini (*.ini);;All Files (*.*)"));
        QCOMPARE(vexlo::gui::QtFileFilter("Menus|*.ini;*.mnu"),
                 QStringLiteral("Menus (*.ini *.mnu)"));
    }
};

VEXLO_GUI_TEST_MAIN(MenuTreeModelTest)
#include "MenuTreeModelTest.moc"
