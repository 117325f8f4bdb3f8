// Command lists and extended commands that people published load with every command and
// category they hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/commands/CommandList.h"
#include "core/ini/IniEncoding.h"
#include "core/ini/IniFile.h"
#include "core/text/CodePage.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = VEXLO_CORPUS_DIR;

std::string Read(const fs::path& path) {
    return test::ReadBytes(path.string());
}

class CorpusCommandListTest : public testing::Test {
protected:
    // Every test here is skipped when the corpus folder is absent.
    void SetUp() override {
        if (!fs::is_directory(kCorpus)) {
            GTEST_SKIP() << "no corpus at " << kCorpus;
        }
    }
};

TEST_F(CorpusCommandListTest, EveryCommandFileLoadsItsCommandsAndCategories) {
    struct Case {
        const char* file;
        std::size_t commands;  // "cm_" lines and pseudo-commands (negative codes)
        std::size_t headers;
        std::size_t categories;  // "All" and the headers in brackets
    };
    // A "CM_WAIT <time>=-12" line counts among the "cm_" lines, not the pseudo-commands.
    const Case cases[] = {
        {"ahrvoje-totalcmd.inc", 580, 25, 26},
        {"bvcft6-totalcmd-tc850.inc", 468, 24, 25},
        {"chchoiw-totalcmd-tc1101.inc", 620, 25, 26},
        {"hulucc-totalcmd-tc900.inc", 561, 25, 26},
        {"sirsilva-totalcmd-tc1158.inc", 641, 27, 28},
        // Its headers are ";" comments: one flat list.
        {"turbobasic-src-totalcmd-reformatted.inc", 541, 0, 1},
    };
    // Each file is decoded as Windows-1252 into a fresh list before the categories are built.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CommandList list;
        list.clear();
        list.addCommandFile(
            DecodeFileText(Read(kCorpus / "totalcmd-inc" / c.file), *CodePage::Windows1252()));
        list.buildCategories();
        // count() includes header records, so headers are counted here and subtracted to get the
        // command total.
        std::size_t headers = 0;
        for (const CommandRecord& record : list.records()) {
            headers += record.isHeader() ? 1U : 0U;
        }
        EXPECT_EQ(list.count() - headers, c.commands);
        EXPECT_EQ(headers, c.headers);
        EXPECT_EQ(list.categories().size(), c.categories);
        // Records are numbered from 1, and findCommand gives 0 for a name it cannot find.
        for (std::size_t n = 1; n <= list.count(); ++n) {
            const CommandRecord& record = list.record(n);
            if (!record.isHeader() && !record.Name.empty()) {
                EXPECT_NE(list.findCommand(record.Name), 0U) << record.Name;
            }
        }
    }
}

TEST_F(CorpusCommandListTest, ExtendedCommandFilesListEachCommandOnce) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"alexeykuznecov-usercmd.ini", 147},  // also other sections and a repeated name
        {"binesiyu-usercmd.ini", 53},        {"fanhongtao-usercmd.ini", 22},  // UTF-16
        {"hulucc-usercmd.ini", 1},           {"marjacob-usercmd.ini", 17},
        {"sergvcx-usercmd.ini", 7},          {"turbobasic-usercmd.ini", 2},
        {"xhoskin-usercmd.ini", 105},        {"xuqisheng-usercmd.ini", 11},
    };
    for (const auto& [file, commands] : cases) {
        SCOPED_TRACE(file);
        const IniFile ini =
            IniFile::Parse(Read(kCorpus / "usercmd" / file), CodePage::Windows1252());
        CommandList list;
        // The block name becomes record 1, so there is one record more than there are commands,
        // and commands start at 2.
        list.addExtendedBlock("[____Usercmd.ini____]", &ini);
        ASSERT_EQ(list.count(), commands + 1);
        for (std::size_t n = 2; n <= list.count(); ++n) {
            const CommandRecord& record = list.record(n);
            // Each name finds its own record, so a name repeated in the file appears only once in
            // the list.
            EXPECT_EQ(list.findCommand(record.Name), n) << record.Name;
            const auto cmd = ini.value(record.Name, "cmd");
            const auto menu = ini.value(record.Name, "menu");
            // The description is the menu text when there is one, otherwise the cmd value,
            // otherwise empty.
            EXPECT_EQ(record.Description, cmd ? (menu ? *menu : *cmd) : std::string());
        }
    }
}

}  // namespace
}  // namespace vexlo
