/*
 * Unit tests pin down the expected results of the path text helpers, the folder notation and
 * wildcard matching. The free routines are checked against literal inputs. PathNotation is checked
 * through a fixture that sets the fake environment, the program folder and the Total Commander
 * folder before any expansion or folding. FoldPath and ExpandPath are tested together as a round
 * trip, and the fold that is chosen changes with the UnExpandPaths value set on the notation.
 */
#include <gtest/gtest.h>

#include "core/config/Session.h"
#include "core/ini/AbsentMarker.h"
#include "core/paths/PathNotation.h"
#include "core/paths/PathText.h"
#include "core/text/CaseFold.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

// Edge cases: an empty path gains only a backslash, a name with no folder is its own file name,
// and FolderOf returns such a name unchanged rather than an empty folder.
TEST(PathText, SmallRoutines) {
    EXPECT_EQ(AddBackslash(""), "\\");
    EXPECT_EQ(AddBackslash("C:\\a"), "C:\\a\\");
    EXPECT_EQ(AddBackslash("C:\\a\\"), "C:\\a\\");
    EXPECT_EQ(RemoveBackslash("C:\\a\\"), "C:\\a");
    EXPECT_EQ(RemoveBackslash("C:\\a"), "C:\\a");
    EXPECT_EQ(FileNameOf("C:\\a\\b.ini"), "b.ini");
    EXPECT_EQ(FileNameOf("b.ini"), "b.ini");
    EXPECT_EQ(FolderOf("C:\\a\\b.ini"), "C:\\a\\");
    EXPECT_EQ(FolderOf("b.ini"), "b.ini");
    EXPECT_EQ(StripExtension("WCMD_ENG.MNU"), "WCMD_ENG");
    EXPECT_EQ(StripExtension("a.b.c"), "a.b");
    EXPECT_EQ(StripExtension("noext"), "noext");
}

TEST(PathText, ShortenPath) {
    const std::string longName(100, 'n');
    // Three characters of drive prefix plus 77 make exactly 80, the longest path that mode 2
    // leaves whole.
    const std::string exactly80 = "C:\\" + std::string(77, 'x');
    struct Case {
        std::string path;
        int mode;
        std::string expected;
    };
    const std::string p16 = "0123456789abcdef";
    // Mode 0 keeps the file name, mode 1 the full path, and mode 2 shortens paths over 80
    // characters. A single long component keeps its first and last 16 characters around six dots.
    // Otherwise the drive and first folder stay, the middle folders become "...", and a text with
    // no backslash stays as it is.
    const Case cases[] = {
        {"C:\\a\\b.ini", 0, "b.ini"},
        {"C:\\" + longName, 1, "C:\\" + longName},
        {exactly80, 2, exactly80},
        {"C:\\" + longName, 2, "C:\\" + std::string(16, 'n') + "......" + std::string(16, 'n')},
        {"C:\\" + p16 + longName + "\\" + longName + p16, 2, "C:\\" + p16 + "\\...\\" + p16},
        {"C:\\one\\two\\" + longName, 2, "C:\\one\\...\\" + longName},
        {"C:\\one\\two\\three\\" + longName, 2, "C:\\one\\...\\" + longName},
        {"C:\\one\\two\\three\\four\\five\\" + longName, 2, "C:\\one\\...\\five\\" + longName},
        {std::string(90, 'z'), 2, std::string(90, 'z')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortenPath(c.path, c.mode), c.expected) << c.path;
    }
    // With mode 0 each listed path shows only its file name, and only the first two of the three
    // entries remain.
    EXPECT_EQ(DisplayPath("C:\\a\\x.ini <> C:\\b\\y.ini <> C:\\c\\z.ini", 0, " <> "),
              "x.ini <> y.ini");
    EXPECT_EQ(DisplayPath("C:\\a\\x.ini", 1, ""), "C:\\a\\x.ini");
}

TEST(PathText, SearchPathSplitsOnlyBeforeDriveLetters) {
    using Folders = std::vector<std::string>;
    // Blanks around the whole text are trimmed and each folder ends with a backslash. A semicolon
    // not followed by a letter and a colon stays inside the folder, as the environment variable
    // and UNC cases show.
    EXPECT_EQ(SplitSearchPath("C:\\A;C:\\B"), (Folders{"C:\\A\\", "C:\\B\\"}));
    EXPECT_EQ(SplitSearchPath("  C:\\A;%SystemRoot%\\x;D:\\B "),
              (Folders{"C:\\A;%SystemRoot%\\x\\", "D:\\B\\"}));
    EXPECT_EQ(SplitSearchPath("C:\\A\\;\\\\server\\share;d:\\b"),
              (Folders{"C:\\A\\;\\\\server\\share\\", "d:\\b\\"}));
    EXPECT_EQ(SplitSearchPath(""), Folders{});
}

class PathNotationTest : public testing::Test {
protected:
    // Every test starts from the same expansions; PathNotation reads the environment through
    // platform.env, so the later env.set calls reach it.
    PathNotationTest() : notation(platform.env) {
        platform.env.set("TEMP", "C:\\users\\u\\Temp");
        notation.setProgramFolder("Z:\\opt\\vexlo\\");
        notation.setTcFolder("C:\\totalcmd\\");
    }
    test::TestPlatform platform;
    PathNotation notation;
};

TEST_F(PathNotationTest, ExpandPath) {
    EXPECT_EQ(notation.ExpandPath(""), "");
    // The program prefix matches regardless of case and is replaced by the program folder, which
    // already ends in a backslash.
    EXPECT_EQ(notation.ExpandPath("vexloeditors:\\Icons\\x.icl"), "Z:\\opt\\vexlo\\Icons\\x.icl");
    EXPECT_EQ(notation.ExpandPath("VEXLOEDITORS:\\%TEMP%"), "Z:\\opt\\vexlo\\%TEMP%")
        << "nothing else expands after the program prefix";
    // The %commander_path% reference matches regardless of case and takes the Total Commander
    // folder; other variables come from the environment, and unknown ones stay as written.
    EXPECT_EQ(notation.ExpandPath("%commander_path%\\Totalcmd.inc"), "C:\\totalcmd\\Totalcmd.inc");
    EXPECT_EQ(notation.ExpandPath("%TEMP%\\a.ini"), "C:\\users\\u\\Temp\\a.ini");
    EXPECT_EQ(notation.ExpandPath("%UNKNOWN%\\a.ini"), "%UNKNOWN%\\a.ini");

    // Total Commander's folder not known: the reference stays, unless the environment has it.
    notation.setTcFolder(AbsentMarker());
    EXPECT_EQ(notation.ExpandPath("%COMMANDER_PATH%\\ini\\u.ini"), "%COMMANDER_PATH%\\ini\\u.ini");
    // The variable is set in a different case from the reference, so the lookup ignores case.
    platform.env.set("Commander_Path", "D:\\tc");
    EXPECT_EQ(notation.ExpandPath("%COMMANDER_PATH%\\ini\\u.ini"), "D:\\tc\\ini\\u.ini");
}

TEST_F(PathNotationTest, FoldPathRoundTrips) {
    const std::string paths[] = {"Z:\\opt\\vexlo\\Languages\\de.lng", "C:\\totalcmd\\wincmd.ini",
                                 "c:\\TOTALCMD\\x.inc", "D:\\elsewhere\\a.ini"};
    for (const std::string& path : paths) {
        // Folding may change case but not length, so expanding a folded path must give back the
        // same text ignoring case, including a path outside both folders.
        EXPECT_EQ(notation.ExpandPath(notation.FoldPath(path)).size(), path.size()) << path;
        EXPECT_TRUE(EqualsIgnoreCase(notation.ExpandPath(notation.FoldPath(path)), path));
    }
    EXPECT_EQ(notation.FoldPath("Z:\\opt\\vexlo\\a.lng"), "vexloeditors:\\a.lng");
    EXPECT_EQ(notation.FoldPath("C:\\totalcmd\\Totalcmd.inc"), "%Commander_Path%\\Totalcmd.inc");
    // UnExpandPaths 2 stops folding the program folder but still folds the Total Commander folder;
    // 3 folds both.
    notation.setUnExpandPaths(2);
    EXPECT_EQ(notation.FoldPath("Z:\\opt\\vexlo\\a.lng"), "Z:\\opt\\vexlo\\a.lng");
    EXPECT_EQ(notation.FoldPath("C:\\totalcmd\\Totalcmd.inc"), "%Commander_Path%\\Totalcmd.inc");
    notation.setUnExpandPaths(3);
    // The Total Commander folder is moved inside the program folder, so both prefixes match the
    // same path.
    notation.setTcFolder("Z:\\opt\\vexlo\\tc\\");
    EXPECT_EQ(notation.FoldPath("Z:\\opt\\vexlo\\tc\\wincmd.ini"), "vexloeditors:\\tc\\wincmd.ini")
        << "the program folder is tried first";
}

TEST(Wildcards, MatchLikeWindows) {
    EXPECT_TRUE(MatchesWildcard("wincmd.ini", "*.INI"));
    EXPECT_TRUE(MatchesWildcard("wincmd.ini", "w?ncmd.*"));
    EXPECT_TRUE(MatchesWildcard("a", "*"));
    // The two bytes before "pfel" form one UTF-8 character, and a single ? must match it whole.
    EXPECT_TRUE(MatchesWildcard("\xC3\x84pfel.txt", "?pfel*"));
    EXPECT_FALSE(MatchesWildcard("wincmd.ini", "*.inc"));
    // The ? stands for exactly one character, so a pattern one character longer than the name
    // fails.
    EXPECT_FALSE(MatchesWildcard("ab", "a?b"));
}

}  // namespace
}  // namespace vexlo
