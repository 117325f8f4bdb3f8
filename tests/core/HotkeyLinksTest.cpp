/*
 * Checks how hotkey and alias values that call Start menu entries are parsed and written back, and
 * that reading wincmd.ini stores each such line in the record of the entry it calls.
 * ParseHotkeyReference takes a value and the limits in HotkeyCalls and gives the entry and the
 * form the value was written in. HotkeyValue writes an entry in a chosen form, and the round trip
 * must give the same entry.
 */
#include "core/files/HotkeyLinks.h"

#include <gtest/gtest.h>

#include "support/ReadDocument.h"

namespace vexlo {
namespace {

// Decimal values map to entries the way 701 gives entry 1 and 720 entry 20, and surrounding blanks
// are allowed. 700, 721 past lastEntry, and values with a sign, trailing text or too many digits
// call nothing. $2BF, in either case, is 703 in hexadecimal and so calls entry 3. The cm_usermenu
// prefix matches in any case and takes the entry number directly, from 1 to lastEntry.
TEST(HotkeyLinksTest, WholeValuesCallEntries) {
    HotkeyCalls calls;
    calls.lastEntry = 20;
    struct Case {
        const char* value;
        std::size_t entry;  // 0: no call
        HotkeyForm form;
    };
    const Case cases[] = {
        {"701", 1, HotkeyForm::Decimal},
        {" 705 ", 5, HotkeyForm::Decimal},
        {"720", 20, HotkeyForm::Decimal},
        {"721", 0, {}},  // beyond the last entry
        {"$2BF", 3, HotkeyForm::Hexadecimal},
        {"$2bf", 3, HotkeyForm::Hexadecimal},
        {"cm_usermenu12", 12, HotkeyForm::Prefix},
        {"CM_UserMenu5", 5, HotkeyForm::Prefix},
        {"cm_usermenu21", 0, {}},
        {"cm_usermenu0", 0, {}},
        {"cm_usermenu99999999999999999999999", 0, {}},
        {"cm_usermenu12x", 0, {}},
        {"cm_usermenu", 0, {}},
        {"700", 0, {}},
        {"900", 0, {}},
        {"$", 0, {}},
        {"$2BFx", 0, {}},
        {"800x600.exe", 0, {}},
        {"em_x", 0, {}},
        {"cm_List", 0, {}},
        {"+705", 0, {}},
        {"99999999999999999999999", 0, {}},
    };
    for (const Case& c : cases) {
        const auto reference = ParseHotkeyReference(c.value, calls);
        EXPECT_EQ(reference ? reference->entry : 0, c.entry) << c.value;
        // Each call found must lead back to the same entry after HotkeyValue writes it in the form
        // it was read in.
        if (reference && c.entry != 0) {
            EXPECT_EQ(reference->form, c.form) << c.value;
            EXPECT_EQ(ParseHotkeyReference(HotkeyValue(c.entry, c.form, calls), calls)->entry,
                      c.entry)
                << "written back: " << c.value;
        }
    }
    EXPECT_EQ(HotkeyValue(3, HotkeyForm::Hexadecimal, calls), "$2BF");
    EXPECT_EQ(HotkeyValue(12, HotkeyForm::Prefix, calls), "cm_usermenu12");
    // The prefix form knows no code range.
    calls.codeStart = 900;
    calls.codeEnd = 950;
    EXPECT_EQ(ParseHotkeyReference("cm_usermenu12", calls)->entry, 12U);
    // With the code range moved to 900 through 950, 701 no longer calls anything.
    EXPECT_FALSE(ParseHotkeyReference("701", calls));
}

class HotkeyReadTest : public testing::Test, public test::ReadDocumentFixture {
protected:
    // Only the folder exists; each test puts its own wincmd.ini there.
    HotkeyReadTest() { platform.disk.addFolder("/tc"); }
};

// Shortcuts, ShortcutsWin and Alias lines whose value calls an entry are stored in that entry's
// record, indexed by entry number; cm_List and 800x600.exe call nothing and are not stored.
TEST_F(HotkeyReadTest, LinesThatCallStartMenuEntriesAreKeptInTheirRecords) {
    platform.disk.put("/tc/wincmd.ini",
                      "[user]\r\nmenu1=One\r\ncmd1=a\r\nmenu2=Two\r\ncmd2=b\r\nmenu3=Three\r\n"
                      "cmd3=c\r\n[DirMenu]\r\nmenu1=Home\r\ncmd1=cd c:\\\r\n"
                      "[Shortcuts]\r\nCA+1=cm_usermenu2\r\nCA+2=cm_List\r\nCA+3=702\r\n"
                      "[ShortcutsWin]\r\nW+1=$2BF\r\n"
                      "[Alias]\r\nx=800x600.exe\r\ny=CM_USERMENU1\r\n");
    read(ProgramMode::StartMenu);
    const MenuItemTable& table = document.table();
    // Both CA+1 and CA+3 call entry 2.
    EXPECT_EQ(table[2].ShortcutsKey, "CA+3") << "a later line for the same entry wins";
    EXPECT_EQ(table[2].ShortcutsCmd, "702");
    EXPECT_EQ(table[3].ShortcutsWinKey, "W+1");
    EXPECT_EQ(table[3].ShortcutsWinCmd, "$2BF");
    EXPECT_EQ(table[1].AliasName, "y");
    EXPECT_EQ(table[1].AliasCmd, "CM_USERMENU1");
    // userMenuCallStyle follows the alias y, the last line that was linked.
    EXPECT_TRUE(fileMemory.hotkeysCallUserMenu);
    EXPECT_EQ(fileMemory.userMenuCallStyle, 1) << "the form of the last line linked";

    // Reading in the Directory menu mode clears the flag, and entry 1 holds the same ShortcutsKey
    // as entry 0, so nothing was stored.
    read(ProgramMode::DirectoryMenu);
    EXPECT_FALSE(fileMemory.hotkeysCallUserMenu);
    EXPECT_EQ(document.table()[1].ShortcutsKey, document.table()[0].ShortcutsKey)
        << "nothing is linked outside the Start menu";
}

}  // namespace
}  // namespace vexlo
