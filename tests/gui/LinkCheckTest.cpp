// Links on an unreachable server are looked at in the background: the window is usable
// meanwhile, the status bar says so, and the pictures follow once the server answers.
#include <QLabel>
#include <QTreeView>

#include "GuiTestMain.h"
#include "GuiTestSupport.h"
#include "core/menu/MenuNode.h"
#include "support/Gate.h"
#include "support/TestPlatform.h"

using vexlo::gui::test::At;
using vexlo::gui::test::Write;

namespace {

using vexlo::test::Gate;

// The checker's platform: \\server\share holds tool.exe, and every look waits for the gate.
class ServerPlatform : public vexlo::test::TestPlatform {
public:
    // Maps \\server\share to /share and puts a two-byte tool.exe there, so row 0's link exists and
    // row 1's gone.exe does not.
    explicit ServerPlatform(std::shared_ptr<Gate> gate) : gated(std::move(gate)) {
        drives.addShare("\\\\server\\share", "/share");
        gated.addFolder("/share");
        gated.put("/share/tool.exe", "MZ");
    }
    // Every file lookup the checker makes goes through the gated disk below.
    vexlo::FileSystem& files() override { return gated; }

    class GatedDisk : public vexlo::test::MemoryFileSystem {
    public:
        explicit GatedDisk(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
        // Each status call passes the gate before it answers, so no link can be judged until the
        // test releases the gate.
        vexlo::FileStatus status(const std::string& hostPath) override {
            gate_->pass();
            return MemoryFileSystem::status(hostPath);
        }

    private:
        std::shared_ptr<Gate> gate_;
    } gated;
};

}  // namespace

class LinkCheckTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowWorksWhileAServerDoesNotAnswer() {
        vexlo::gui::test::WindowFixture fx;
        Write(fx.folder->filePath(QStringLiteral("vexlo tc editors.ini")),
              "[StartMenuEditor]\r\nSearchForNetworkPaths=1\r\n");
        Write(fx.wincmd,
              "[user]\r\nmenu1=Tool\r\ncmd1=\\\\server\\share\\tool.exe\r\n"
              "menu2=Gone\r\ncmd2=\\\\server\\share\\gone.exe\r\nmenu3=Local\r\ncmd3=cm_About\r\n");
        auto gate = std::make_shared<Gate>();
        // Host paths are passed through unchanged; only the program's path form comes from the
        // fixture's platform.
        const vexlo::CommandLineRequest request = vexlo::ParseCommandLine(
            {"--start-menu", "--file", fx.wincmd.toStdString()},
            [](const std::string& path) { return path; },
            [&](const std::string& path) { return fx.platform->paths().toTcPath(path); });
        auto window = std::make_unique<vexlo::gui::frmMain>(*fx.platform, request);
        // Installed before activateFirstTime, so the first link check already runs on the gated
        // server platform.
        window->workspace().setLinkCheckPlatform(
            [gate] { return std::make_unique<ServerPlatform>(gate); });
        window->activateFirstTime();
        QVERIFY(vexlo::gui::test::ShowForInput(window.get()));

        // Read and shown although the server has not answered; the keys work.
        QTreeView* tree = window->treeView();
        // All three rows are read and shown, although no link has been answered yet.
        QCOMPARE(tree->model()->rowCount(At(tree->model(), {})), 3);
        auto* checking = window->findChild<QLabel*>(QStringLiteral("lblStatusLinkCheck"));
        QCOMPARE(checking->text(), QStringLiteral("Checking links..."));
        tree->setCurrentIndex(At(tree->model(), {0}));
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentIndex(), At(tree->model(), {1}));
        const auto image = [&](int row) {
            return window->workspace()
                .document()
                .root()
                .children.at(static_cast<std::size_t>(row))
                ->image;
        };
        // While the check waits, gone.exe still shows the program image.
        QCOMPARE(image(1), std::string(vexlo::kImageProgram));

        gate->release();
        // The generous 20-second timeout covers the background check after the gate opens.
        QTRY_COMPARE_WITH_TIMEOUT(image(1), std::string(vexlo::kImageBroken), 20000);
        // tool.exe exists on the share, so it keeps the program image.
        QCOMPARE(image(0), std::string(vexlo::kImageProgram));
        QTRY_COMPARE(checking->text(), QString());
        // A changed image is not an edit, so the document has nothing to save.
        QVERIFY(!window->workspace().document().changed());
    }
};

VEXLO_GUI_TEST_MAIN(LinkCheckTest)
#include "LinkCheckTest.moc"
