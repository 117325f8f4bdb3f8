#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/MenuCommand.h"
#include "core/editor/Mnemonics.h"
#include "support/CaseName.h"
#include "support/ReadDocument.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = VEXLO_CORPUS_DIR;

// The groups of shared mnemonics in two published Directory menus, worked out by hand from
// the files: each group's entries as the command line prints them.
struct Case {
    const char* what;  // the corpus file
    const char* groups;
};

const Case kCases[] = {
    // The root's "--" after a separator ends nothing. "W&indows" and "&INF" share "i" in the
    // submenu W&indows; three entries of &User share "S", the last behind a separator, which
    // ends no group. The browsers' submenus share nothing.
    {"xhoskin-wincmd.ini",
     "W&indows > W&indows\n"
     "W&indows > &INF\n"
     "\n"
     "&User > &Start menu\n"
     "&User > &Startup programs\n"
     "&User > &Send to\n"},
    // "&open" repeats in three submenus, but clashes only in &sync, with "&ownCloud".
    {"bvcft6-user.ini",
     "&sync > &open\n"
     "&sync > &ownCloud\n"
     "\n"
     "s&ystem > &Desktop\n"
     "s&ystem > &DiskInternals Reader\n"},
};

class CorpusMnemonicsTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (!fs::is_directory(kCorpus)) {
            GTEST_SKIP() << "no corpus at " << kCorpus;
        }
    }
};

TEST_P(CorpusMnemonicsTest, GroupsOfADirectoryMenu) {
    const fs::path source = kCorpus / "wincmd" / GetParam().what;
    const std::string bytes = test::ReadBytes(source.string());
    ASSERT_FALSE(bytes.empty()) << source;

    // The core, as the results window lists them.
    test::ReadDocumentFixture fixture;
    fixture.platform.disk.addFolder("/tc");
    fixture.platform.disk.put("/tc/wincmd.ini", bytes);
    fixture.read(ProgramMode::DirectoryMenu);
    std::string listed;
    for (const MnemonicGroup& group : FindDuplicateMnemonics(fixture.document)) {
        listed += listed.empty() ? "" : "\n";
        for (const MenuNode* entry : group.entries) {
            std::string line = entry->text;
            for (const MenuNode* menu = entry->parent; !menu->isRoot(); menu = menu->parent) {
                line = menu->text + " > " + line;
            }
            listed += line + "\n";
        }
    }
    EXPECT_EQ(listed, GetParam().groups);

    // The command line on the same file lists the same.
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::RunMenuCommand(
        {"check", "--mnemonics", "--directory-menu", "/tc/wincmd.ini"}, fixture.platform, out, err);
    EXPECT_EQ(code, 1) << err.str();
    EXPECT_EQ(out.str(), GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusMnemonicsTest, testing::ValuesIn(kCases),
                         test::CaseName<Case>);

}  // namespace
}  // namespace vexlo
