#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/editor/Workspace.h"
#include "support/Gate.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

using test::Gate;

// Holds every look at a path with "slow" in it until the gate opens.
class GatedDisk : public test::MemoryFileSystem {
public:
    explicit GatedDisk(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    FileStatus status(const std::string& hostPath) override {
        if (hostPath.find("slow") != std::string::npos) {
            gate_->pass();
        }
        return MemoryFileSystem::status(hostPath);
    }

private:
    std::shared_ptr<Gate> gate_;
};

// The checker's own platform: the network drive N: with one program on it, and S: on a server
// that does not answer until released.
class CheckerPlatform : public test::TestPlatform {
public:
    explicit CheckerPlatform(std::shared_ptr<Gate> gate) : gated(std::move(gate)) {
        for (const char letter : {'N', 'S'}) {
            drives.addDrive(letter, letter == 'N' ? "/net" : "/slow");
            drives.setDriveType(letter, DriveType::Remote);
        }
        gated.addFolder("/net");
        gated.addFolder("/net/tools");
        gated.addFolder("/slow");
        gated.put("/net/tools/app.exe", "MZ");
        gated.put("/slow/far.exe", "MZ");
    }
    FileSystem& files() override { return gated; }
    GatedDisk gated;
};

// A Start menu with programs on the network drives and one on the local disk; the window's
// platform maps N: and S: but has nothing on them, so any look it made there would find nothing.
class LinkCheckTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char letter : {'N', 'S'}) {
            platform.drives.addDrive(letter, letter == 'N' ? "/net" : "/slow");
            platform.drives.setDriveType(letter, DriveType::Remote);
        }
        platform.disk.addFolder("/tc");
        platform.disk.put("/tc/local.exe", "MZ");
        platform.disk.put("/tc/wincmd.ini",
                          "[user]\r\nmenu1=App\r\ncmd1=N:\\tools\\app.exe\r\n"
                          "menu2=Gone\r\ncmd2=N:\\tools\\gone.exe\r\n"
                          "menu3=Far\r\ncmd3=S:\\far.exe\r\n"
                          "menu4=Local\r\ncmd4=Z:\\tc\\local.exe\r\n");
        workspace = std::make_unique<Workspace>(platform);
        workspace->setLinkCheckPlatform(
            [gate = gate] { return std::make_unique<CheckerPlatform>(gate); });
        workspace->setUpMode(ProgramMode::StartMenu, true);
        workspace->session().settings().setFlag(Setting::SearchForNetworkPaths, true);
        workspace->session().currentFile = "Z:\\tc\\wincmd.ini";
    }
    void TearDown() override { gate->release(); }

    std::string image(std::size_t item) {
        return workspace->document().root().children.at(item)->image;
    }
    // Applies answers until the condition holds; false after a generous limit.
    template <typename Condition>
    bool applyUntil(Condition condition) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            workspace->applyLinkChecks();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    test::TestPlatform platform;
    std::unique_ptr<Workspace> workspace;
};

TEST_F(LinkCheckTest, AReadDoesNotWaitForTheNetworkAndItsAnswersArriveLater) {
    workspace->read();  // the share holding far.exe does not answer: the read goes on
    EXPECT_EQ(image(0), kImageProgram);
    EXPECT_EQ(image(1), kImageProgram);  // taken as there until it is known
    EXPECT_EQ(image(2), kImageProgram);
    EXPECT_EQ(image(3), kImageProgram);
    EXPECT_TRUE(workspace->linkChecksPending());

    ASSERT_TRUE(applyUntil([&] { return image(1) == kImageBroken; }));
    EXPECT_EQ(image(0), kImageProgram);
    EXPECT_TRUE(workspace->linkChecksPending());  // far.exe is still being looked at
    EXPECT_FALSE(workspace->document().changed());

    gate->release();
    workspace->waitForLinkChecks();
    EXPECT_FALSE(workspace->linkChecksPending());
    EXPECT_EQ(image(2), kImageProgram);
    EXPECT_EQ(image(1), kImageBroken);
    EXPECT_FALSE(workspace->document().changed());
}

TEST_F(LinkCheckTest, AnAnswerForACommandChangedMeanwhileIsDropped) {
    platform.disk.put("/tc/wincmd.ini", "[user]\r\nmenu1=Far\r\ncmd1=S:\\gone.exe\r\n");
    workspace->read();
    MenuNode& far = *workspace->document().root().children.at(0);
    workspace->document().recordOf(far).Cmd = "cm_About";  // edited while the look hangs
    gate->release();
    workspace->waitForLinkChecks();
    EXPECT_EQ(far.image, kImageProgram);  // the missing file's answer came too late
}

TEST_F(LinkCheckTest, ClosingNeverWaitsForALookThatHangs) {
    workspace->read();
    ASSERT_TRUE(workspace->linkChecksPending());
    workspace.reset();  // returns although the look at far.exe still hangs
    SUCCEED();
}

TEST_F(LinkCheckTest, ReadingAgainLooksAgain) {
    gate->release();
    workspace->read();
    workspace->waitForLinkChecks();
    EXPECT_EQ(image(1), kImageBroken);
    workspace->read();
    EXPECT_EQ(image(1), kImageProgram);  // a new read takes nothing from the last one
    workspace->waitForLinkChecks();
    EXPECT_EQ(image(1), kImageBroken);
}

}  // namespace
}  // namespace vexlo
