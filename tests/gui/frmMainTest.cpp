#include <QTest>
#include <QTreeView>

#include "gui/app/frmMain.h"

class frmMainTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheEmptyStartMenuWindow() {
        vexlo::gui::frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.objectName(), QStringLiteral("frmMain"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Vexlo TC Start Menu Editor"));
        auto* tree = window.findChild<QTreeView*>(QStringLiteral("TreeView1"));
        QVERIFY(tree != nullptr);
        QVERIFY(!tree->accessibleName().isEmpty());
        QCOMPARE(window.centralWidget(), tree);
    }
};

QTEST_MAIN(frmMainTest)
#include "frmMainTest.moc"
