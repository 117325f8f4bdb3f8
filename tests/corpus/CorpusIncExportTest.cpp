// The export into totalcmd.inc on command lists that people published: only the block of user
// menu commands changes, and Total Commander's own lines keep their bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/MenuCommand.h"
#include "core/commands/IncRewrite.h"
#include "core/ini/IniUnits.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/TempFolder.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

// Comes from a build-time macro; the fixture skips every test when it is not a folder.
const fs::path kCorpus = VEXLO_CORPUS_DIR;

// Every file of the corpus but the one whose layout was reformatted by hand.
const char* const kIncFiles[] = {"ahrvoje-totalcmd.inc", "bvcft6-totalcmd-tc850.inc",
                                 "chchoiw-totalcmd-tc1101.inc", "hulucc-totalcmd-tc900.inc",
                                 "sirsilva-totalcmd-tc1158.inc"};

// Splits into lines, each rejoined with its own line end, so comparisons also catch a changed
// line-end style.
std::vector<std::string> LinesWithEnds(const std::string& bytes) {
    std::vector<std::string> lines;
    SplitIniLines(bytes, 1, [&](std::string_view raw, std::string_view end) {
        lines.emplace_back(std::string(raw) + std::string(end));
    });
    return lines;
}

// A fixed three-entry block with numbers 701, 702 and 704, using the default options' category.
IncExportPreview ThreeEntries() {
    IncExportPreview preview;
    preview.category = IncExportOptions{}.category;
    preview.entries = {{"cm_usermenu1", 701, "Notepad"},
                       {"cm_usermenu2", 702, "---------------- Tools"},
                       {"cm_usermenu4", 704, "Calc"}};
    preview.emptyMenu = false;
    return preview;
}

// Rewrites with the default options' block rules and no progress reporting, so every call with the
// same bytes gets the same block.
IncRewrite Export(const std::string& bytes) {
    NoProgress progress;
    const IncExportOptions options;
    return RewriteTotalcmdInc(bytes, CodePage::Windows1252(), ThreeEntries(),
                              BlockRulesFor(options, options.prefix, options.category), progress);
}

class CorpusIncExportTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(kCorpus)) {
            GTEST_SKIP() << "no corpus at " << kCorpus;
        }
    }
};

TEST_F(CorpusIncExportTest, OnlyTheUserBlockChangesAndTheNewOneEndsTheFile) {
    for (const char* name : kIncFiles) {
        SCOPED_TRACE(name);
        const std::string before = test::ReadBytes((kCorpus / "totalcmd-inc" / name).string());
        const IncRewrite first = Export(before);
        // The stock block: its header and cm_UserMenu1 to cm_UserMenu10.
        EXPECT_EQ(first.removedLines, 11U);

        // Expected result: every original line except the stock block's header and cm_UserMenu
        // lines, in order, followed by the written block with the file's own line end, which puts
        // the new block at the end of the file.
        std::vector<std::string> expected;
        for (const std::string& line : LinesWithEnds(before)) {
            if (!line.starts_with("[________________User") && !line.starts_with("cm_UserMenu")) {
                expected.push_back(line);
            }
        }
        // A file with no CRLF at all counts as LF-only, and the appended lines use "\n".
        const bool lf = before.find("\r\n") == std::string::npos;
        const std::string end = lf ? "\n" : "\r\n";
        for (const std::string& line : first.written) {
            expected.push_back(line + end);
        }
        EXPECT_EQ(LinesWithEnds(first.bytes), expected);
        EXPECT_EQ(first.written.front(), "[________________User________________]=0");
        if (lf) {
            EXPECT_EQ(first.bytes.find('\r'), std::string::npos) << "an LF file stays LF";
        }
        // The block written by the first export is what the second one replaces, so re-exporting
        // must reproduce the bytes.
        EXPECT_EQ(Export(first.bytes).bytes, first.bytes) << "a second export changes nothing";
    }
}

TEST_F(CorpusIncExportTest, AReadOnlyCopyIsExportedIntoAndStaysReadOnly) {
    test::TempFolder folder;
    PosixFileSystem files;
    for (const char* name : kIncFiles) {
        SCOPED_TRACE(name);
        const std::string copy =
            folder.write(name, test::ReadBytes((kCorpus / "totalcmd-inc" / name).string()));
        // Makes the copy read-only for everyone before exporting into it.
        ASSERT_EQ(::chmod(copy.c_str(), 0444), 0);
        const IncRewrite rewrite = Export(test::ReadBytes(copy));
        std::string error;
        // ReadOnlyFile::Replace lets replaceFile write over the read-only copy; the error text is
        // shown if it fails.
        ASSERT_TRUE(files.replaceFile(copy, rewrite.bytes, &error, ReadOnlyFile::Replace)) << error;
        EXPECT_EQ(test::ReadBytes(copy), rewrite.bytes);
        struct stat info {};
        ASSERT_EQ(::stat(copy.c_str(), &info), 0);
        // Only permission and special bits are compared, so the read-only mode must survive the
        // replacement.
        EXPECT_EQ(info.st_mode & 07777, 0444u);
    }
}

// A dry run of the command-line export with the Start Menu of a published wincmd.ini prints the
// block to out.
TEST_F(CorpusIncExportTest, TheCommandLinePrintsTheBlockOfAPublishedStartMenu) {
    test::TestPlatform platform;
    platform.disk.addFolder("/tc");
    platform.disk.put("/tc/wincmd.ini",
                      test::ReadBytes((kCorpus / "wincmd" / "wulmer-wincmd.ini").string()));
    const std::string inc =
        test::ReadBytes((kCorpus / "totalcmd-inc" / "chchoiw-totalcmd-tc1101.inc").string());
    platform.disk.put("/tc/totalcmd.inc", inc);
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::RunMenuCommand(
        {"export-inc", "--start-menu", "--dry-run", "--inc", "/tc/totalcmd.inc", "/tc/wincmd.ini"},
        platform, out, err);
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(out.str(),
              "[________________User________________]=0\n"
              "cm_usermenu1=701;Edit with Vim 7.4\n"
              "cm_usermenu2=702;Cygwin Console\n"
              "cm_usermenu3=703;Open with muPDF\n"
              "cm_usermenu4=704;Open with 7-Zip\n"
              "cm_usermenu5=705;PowerShell\n"
              "cm_usermenu6=706;Git Bash\n")
        << "its hotkeys already call the right entries";
    // The dry run must leave totalcmd.inc byte for byte as it was.
    EXPECT_EQ(*platform.disk.get("/tc/totalcmd.inc"), inc);
}

}  // namespace
}  // namespace vexlo
