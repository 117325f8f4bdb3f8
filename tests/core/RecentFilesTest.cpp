#include "core/config/cRecentFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/editor/Workspace.h"
#include "core/ini/AbsentMarker.h"
#include "core/text/CaseFold.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

// The host path of the settings file, which the session sees as Z:\prog\vexlo tc editors.ini.
constexpr const char* kSettingsHost = "/prog/vexlo tc editors.ini";

class RecentFilesTest : public testing::Test {
protected:
    RecentFilesTest() {
        platform.disk.addFolder("/prog");
        platform.disk.addFolder("/tc");
    }
    Session& session() {
        if (!session_) {
            session_ = std::make_unique<Session>(platform);
            session_->paths().setTcFolder("Z:\\tc\\");
        }
        return *session_;
    }
    // Reads one key of the StartMenuEditor section straight from the settings file, independent of
    // the cRecentFiles object under test.
    std::string stored(const std::string& key) {
        return session().profile().ReadValue("StartMenuEditor", key, "", session().settingsFile());
    }

    test::TestPlatform platform;
    std::unique_ptr<Session> session_;
    cRecentFiles recent;
};

TEST_F(RecentFilesTest, ListOperations) {
    // Steps: "+path" adds, "-n" removes position n, "clear" empties.
    struct Case {
        const char* name;
        std::size_t max;
        std::vector<std::string> steps;
        std::vector<std::string> expected;
    };
    // New files go first. Adding a file already listed, even in another case, moves it to the
    // front with the new spelling instead of growing the list. A full list drops its oldest entry
    // only when the added file is new. Removal positions count from 1, and out-of-range positions
    // are ignored. A length of 0 acts as 1.
    const Case cases[] = {
        {"newest first", 9, {"+a", "+b", "+c"}, {"c", "b", "a"}},
        {"re-added from position 3", 9, {"+a", "+b", "+c", "+a"}, {"a", "c", "b"}},
        {"re-added at position 1", 9, {"+a", "+b", "+b"}, {"b", "a"}},
        {"a copy in other case",
         9,
         {"+Z:\\TC\\Wincmd.ini", "+z:\\tc\\WINCMD.INI"},
         {"z:\\tc\\WINCMD.INI"}},
        {"overflow drops the oldest", 3, {"+a", "+b", "+c", "+d"}, {"d", "c", "b"}},
        {"re-adding the oldest of a full list", 3, {"+a", "+b", "+c", "+a"}, {"a", "c", "b"}},
        {"an empty file is not listed", 9, {"+a", "+"}, {"a"}},
        {"removal moves later entries up", 9, {"+a", "+b", "+c", "-2"}, {"c", "a"}},
        {"removal of the last", 9, {"+a", "+b", "-2"}, {"b"}},
        {"positions outside the list", 9, {"+a", "+b", "-0", "-3", "-10"}, {"b", "a"}},
        {"clear", 9, {"+a", "+b", "clear"}, {}},
        {"the length is at least one", 0, {"+a", "+b"}, {"b"}},
    };
    for (const Case& c : cases) {
        // One object serves every case, so each case depends on Setup starting an empty list.
        recent.Setup(c.max);
        for (const std::string& step : c.steps) {
            if (step == "clear") {
                recent.Clear();
            } else if (step[0] == '+') {
                recent.AddFile(step.substr(1));
            } else {
                recent.RemoveFile(std::stoul(step.substr(1)));
            }
        }
        EXPECT_EQ(recent.files(), c.expected) << c.name;
        // A position one past the list length gives an empty item, for full and short lists alike.
        EXPECT_EQ(recent.ListItems(recent.Max() + 1), "") << c.name;
    }
}

TEST_F(RecentFilesTest, StoredListWithGapsAndCopiesReadsCompacted) {
    // The stored list has an empty first key, a gap at 3, a duplicate at 4 that differs only in
    // case, a folded path at 5 and a key beyond the length of 9.
    platform.disk.put(kSettingsHost,
                      "[StartMenuEditor]\r\n"
                      "RecentFiles1=\r\n"
                      "RecentFiles2=Z:\\a.ini\r\n"
                      "RecentFiles4=z:\\A.INI\r\n"
                      "RecentFiles5=%Commander_Path%\\b.ini\r\n"
                      "RecentFiles12=Z:\\beyond.ini\r\n"
                      "Find1=kept\r\n");
    recent.Setup(9);
    recent.ReadList(session());
    // Reading skips the empty value, keeps the first spelling of the duplicate, expands
    // %Commander_Path% and ignores RecentFiles12, which leaves two entries.
    EXPECT_EQ(recent.files(), (std::vector<std::string>{"Z:\\a.ini", "Z:\\tc\\b.ini"}));

    // One write of the settings file; the keys beyond the length stay.
    recent.AddFile("Z:\\c.ini");
    // replaces() counts whole-file replacements on the fake disk, so the difference shows that
    // SaveList wrote all its keys in a single replacement.
    const int writes = platform.disk.replaces();
    EXPECT_TRUE(recent.SaveList(session()));
    EXPECT_EQ(platform.disk.replaces(), writes + 1);
    // All of positions 1 to 9 are rewritten. The Total Commander path goes back folded, and
    // positions 4 to 9 end up empty or absent; the loop accepts either.
    const std::vector<std::string> expected = {
        "Z:\\c.ini", "Z:\\a.ini", "%Commander_Path%\\b.ini", "", "", "", "", "", "",
    };
    for (std::size_t position = 1; position <= 9; ++position) {
        const std::string value = stored(RecentFileKey(position));
        EXPECT_EQ(IsAbsent(value) ? "" : value, expected[position - 1]) << position;
    }
    EXPECT_EQ(stored("RecentFiles12"), "Z:\\beyond.ini");
    EXPECT_EQ(stored("Find1"), "kept");

    // A fresh list of length 2 reads only the first two stored positions.
    cRecentFiles again;
    again.Setup(2);
    again.ReadList(session());
    EXPECT_EQ(again.files(), (std::vector<std::string>{"Z:\\c.ini", "Z:\\a.ini"}));
}

TEST_F(RecentFilesTest, FullListSavesEveryPosition) {
    recent.Setup(9);
    // Ten files go into a list of nine, so f0 is dropped and position p holds f(10 - p); for
    // example, position 1 holds f9.
    for (int i = 0; i <= 9; ++i) {
        recent.AddFile("Z:\\f" + std::to_string(i) + ".ini");
    }
    ASSERT_TRUE(recent.SaveList(session()));
    for (std::size_t position = 1; position <= 9; ++position) {
        EXPECT_EQ(stored(RecentFileKey(position)),
                  "Z:\\f" + std::to_string(10 - position) + ".ini");
    }
    // Saving writes only the positions up to the list length.
    EXPECT_EQ(stored("RecentFiles10"), "");
}

TEST_F(RecentFilesTest, PathsAreStoredFoldedAndReadExpanded) {
    struct Case {
        int unExpandPaths;
        std::string file;
        std::string stored;
    };
    // Z:\prog is the program folder and Z:\tc the Total Commander folder. UnExpandPaths 3 folds
    // both, 1 only the program folder, 2 only the Total Commander folder and 0 neither. A path in
    // neither folder is stored as given, and the second case shows that the program folder matches
    // regardless of case.
    const Case cases[] = {
        {3, "Z:\\prog\\menus\\start.ini", "vexloeditors:\\menus\\start.ini"},
        {1, "z:\\PROG\\start.ini", "vexloeditors:\\start.ini"},
        {3, "Z:\\tc\\wincmd.ini", "%Commander_Path%\\wincmd.ini"},
        {1, "Z:\\tc\\wincmd.ini", "Z:\\tc\\wincmd.ini"},
        {2, "Z:\\prog\\start.ini", "Z:\\prog\\start.ini"},
        {0, "Z:\\tc\\wincmd.ini", "Z:\\tc\\wincmd.ini"},
        {3, "Z:\\elsewhere\\wincmd.ini", "Z:\\elsewhere\\wincmd.ini"},
    };
    for (const Case& c : cases) {
        session().paths().setUnExpandPaths(c.unExpandPaths);
        recent.Setup(9);
        recent.AddFile(c.file);
        ASSERT_TRUE(recent.SaveList(session()));
        EXPECT_EQ(stored("RecentFiles1"), c.stored) << c.file;
        cRecentFiles read;
        read.Setup(9);
        read.ReadList(session());
        ASSERT_EQ(read.files().size(), 1U) << c.file;
        // Folding can change the case of the folder part, so the path read back is compared
        // ignoring case.
        EXPECT_TRUE(EqualsIgnoreCase(read.files()[0], c.file)) << c.file;
    }
}

TEST_F(RecentFilesTest, Captions) {
    const std::string longPath =
        "Z:\\R&D\\" + std::string(40, 'a') + "\\" + std::string(40, 'b') + "\\wincmd.ini";
    recent.Setup(16);
    // Files 12 down to 4 are added first, so after the three later additions position n holds
    // n.ini for n from 4 to 12.
    for (int i = 12; i >= 4; --i) {
        recent.AddFile("Z:\\tc\\" + std::to_string(i) + ".ini");
    }
    recent.AddFile(longPath);
    recent.AddFile("Z:\\Tom & Jerry\\wincmd.ini");
    recent.AddFile("Z:\\tc\\wincmd.ini");
    struct Case {
        std::size_t position;
        std::string caption;
    };
    // A caption is & before the first digit of the position, then the position and a blank. Each &
    // in the path is doubled, and a path longer than 80 characters keeps its drive, first folder
    // and file name around "...".
    const Case cases[] = {
        {1, "&1 Z:\\tc\\wincmd.ini"},
        {2, "&2 Z:\\Tom && Jerry\\wincmd.ini"},
        {3, "&3 Z:\\R&&D\\...\\wincmd.ini"},  // shortened beyond 80 characters
        {9, "&9 Z:\\tc\\9.ini"},
        {12, "&12 Z:\\tc\\12.ini"},  // the mnemonic is the first digit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recent.Caption(c.position, " <> "), c.caption) << c.position;
    }
    // ListItems and the saved key keep the full path; only the caption is shortened and escaped.
    EXPECT_EQ(recent.ListItems(3), longPath);
    ASSERT_TRUE(recent.SaveList(session()));
    EXPECT_EQ(stored("RecentFiles3"), longPath);
}

// The workspace lists the current file after reads and saves that succeeded, once the window
// asked for it.
TEST_F(RecentFilesTest, WorkspaceListsFilesReadAndSaved) {
    // The same menu goes into three files. bad.ini exists but cannot be read, and gone.ini is
    // never created.
    const char* const menu = "[user]\r\nmenu1=Notepad\r\ncmd1=notepad.exe\r\n";
    platform.disk.put("/tc/wincmd.ini", menu);
    platform.disk.put("/tc/other.ini", menu);
    platform.disk.put("/tc/bad.ini", menu);
    platform.disk.setUnreadable("/tc/bad.ini");
    Workspace workspace(platform);
    Session& ws = workspace.session();
    // Message texts become bracketed string numbers, so nothing depends on a language file.
    ws.getString = [](int number) { return "[" + std::to_string(number) + "]"; };
    workspace.setUpMode(ProgramMode::StartMenu, true);
    ws.currentFile = "Z:\\tc\\wincmd.ini";
    workspace.read();
    EXPECT_TRUE(workspace.recentFiles().files().empty()) << "not asked for";

    // From here on, a successful read adds the current file; the failed read of bad.ini and the
    // read of the missing gone.ini add nothing.
    workspace.recordRecentFiles();
    workspace.read();
    ws.currentFile = "Z:\\tc\\bad.ini";
    EXPECT_TRUE(workspace.read().failed);
    ws.currentFile = "Z:\\tc\\gone.ini";
    workspace.read();
    EXPECT_EQ(workspace.recentFiles().files(), std::vector<std::string>{"Z:\\tc\\wincmd.ini"});

    ws.currentFile = "Z:\\tc\\other.ini";
    workspace.read();
    ws.currentFile = "Z:\\tc\\wincmd.ini";
    workspace.document().SetDocumentChanged(true);
    platform.answers.queueAnswer(PromptAnswer::No);  // no export to totalcmd.inc
    // A successful save moves wincmd.ini back to the front, ahead of other.ini, which was read
    // just before.
    EXPECT_EQ(workspace.save(), SaveResult::Saved);
    EXPECT_EQ(workspace.recentFiles().files(),
              (std::vector<std::string>{"Z:\\tc\\wincmd.ini", "Z:\\tc\\other.ini"}));
    // Reading a fresh list through the session shows that the save also wrote the list to the
    // settings file.
    cRecentFiles stored;
    stored.Setup(9);
    stored.ReadList(ws);
    EXPECT_EQ(stored.files(), workspace.recentFiles().files());

    // Each mode keeps its own list.
    workspace.setUpMode(ProgramMode::DirectoryMenu, true);
    // The Directory menu has a list of its own, and switching back restores the Start menu list
    // unchanged.
    EXPECT_TRUE(workspace.recentFiles().files().empty());
    workspace.setUpMode(ProgramMode::StartMenu, true);
    EXPECT_EQ(workspace.recentFiles().files(), stored.files());
}

}  // namespace
}  // namespace vexlo
