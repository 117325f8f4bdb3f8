/*
 * Reads an INI section through a cProfile over an in-memory disk reached as drive Z:, and checks
 * how cIniSection keeps its keys. The first read follows the file's AlternateUserIni to alt.ini.
 * Once that entry is gone, the same section reads from m.ini itself: duplicate names are kept in
 * order, a line without '=' becomes an empty key, and ';' lines are skipped. Lookups ignore case
 * and return the first match.
 */
#include <gtest/gtest.h>

#include "core/ini/AbsentMarker.h"
#include "core/ini/cIniSection.h"
#include "support/MemoryFileSystem.h"

namespace vexlo {
namespace {

TEST(cIniSectionTest, ReadsKeysInOrderAndFindsThemIgnoringCase) {
    test::MemoryFileSystem disk;
    test::ZDrivePathMap paths;
    IniStore store(disk, CodePage::Windows1252());
    cProfile profile(store, paths, nullptr, "");
    disk.put("/m.ini",
             "[user]\nmenu1=\"quoted\"\nMENU1=second\ncmd1= 'single' \nline\n;c=1\nq=\"\n"
             "[Configuration]\nAlternateUserIni=alt.ini\n");
    disk.put("/alt.ini", "[user]\nfrom=alt\n");
    cIniSection section(profile);
    section.Read("user", "Z:\\m.ini");
    ASSERT_EQ(section.Keys().size(), 1U) << "read with redirection";
    EXPECT_EQ(section.GetKeyValue("FROM"), "alt");

    disk.put("/m.ini",
             "[user]\nmenu1=\"quoted\"\nMENU1=second\ncmd1= 'single' \nline\n;c=1\nq=\"\n");
    section.Read("user", "Z:\\m.ini");
    ASSERT_EQ(section.Keys().size(), 5U);
    EXPECT_EQ(section.Keys()[0].Name, "menu1");
    EXPECT_EQ(section.GetKeyValue("Menu1"), "quoted");
    EXPECT_EQ(section.GetKeyValue("cmd1"), "'single'") << "only double quotes removed";
    EXPECT_EQ(section.Keys()[3].Name, "");
    EXPECT_EQ(section.Keys()[3].Value, "");
    EXPECT_EQ(section.GetKeyValue("q"), "");
    EXPECT_EQ(section.GetKeyValue("none"), AbsentMarker());
    // AddKey trims around the name and the value before stripping the quotes, so the spaces inside
    // the quotes remain.
    section.AddKey(" added = \" v \" ");
    EXPECT_EQ(section.GetKeyValue("ADDED"), " v ");
}

}  // namespace
}  // namespace vexlo
