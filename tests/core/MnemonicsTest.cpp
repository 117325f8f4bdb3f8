#include "core/editor/Mnemonics.h"

#include <gtest/gtest.h>

#include "core/i18n/LanguageTexts.h"

namespace vexlo {
namespace {

TEST(MnemonicsTest, MnemonicOfATitle) {
    struct Case {
        const char* title;
        const char* visible;
        const char* mnemonic;
    };
    const Case cases[] = {
        {"Save && &Exit", "Save  &Exit", "E"},
        {"Fish && Chips", "Fish  Chips", ""},
        {"&Copy\\tCtrl+C", "&Copy", "C"},     // backslash and "t" as they stand in the file
        {"&Copy\\TCtrl+C", "&Copy", "C"},     // either case
        {"Copy\\t&C", "Copy", ""},            // after the shortcut: not shown as a title
        {"&Copy\tCtrl", "&Copy\tCtrl", "C"},  // a real tab ends nothing
        {"Save&", "Save&", ""},
        {"Save&&", "Save", ""},
        {"&&&Amp", "&Amp", "A"},
        {"Mo&re &Options", "Mo&re &Options", "r"},
        {"&Файл", "&Файл", "Ф"},
        {"&\xE2\x82\xAC uro", "&\xE2\x82\xAC uro", "\xE2\x82\xAC"},  // one code point, not a byte
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VisibleTitle(c.title), c.visible) << c.title;
        EXPECT_EQ(MnemonicOf(c.title), c.mnemonic) << c.title;
    }
}

TEST(MnemonicsTest, HoldingAMnemonicIgnoresCase) {
    EXPECT_TRUE(HoldsMnemonic("&файл", "Ф"));
    EXPECT_TRUE(HoldsMnemonic("&Open", "o"));
    EXPECT_TRUE(HoldsMnemonic("Mo&re &Options", "O")) << "anywhere in the visible title";
    EXPECT_FALSE(HoldsMnemonic("Fish &&Open", "O")) << "a literal ampersand";
    EXPECT_FALSE(HoldsMnemonic("Open\\t&O", "O"));
    EXPECT_FALSE(HoldsMnemonic("&Open", ""));
}

// A menu built by hand: each node with a record, so the nodes have a creation order.
class MnemonicMenuTest : public testing::Test {
protected:
    MnemonicMenuTest() { document.clear("root"); }

    MenuNode& add(MenuNode& parent, const std::string& text, const char* tag = kTagItem) {
        const std::string key = document.reserveNodeKey();
        document.setNodeKey(document.addRecord(text), key);
        return document.appendNode(parent, {key, text, tag, kImageProgram, ""});
    }
    MenuNode& root() { return document.root(); }

    // The groups as "title title|title title".
    std::string groups() {
        std::string out;
        for (const MnemonicGroup& group : FindDuplicateMnemonics(document)) {
            out += out.empty() ? "" : "|";
            out += group.mnemonic + ":";
            for (const MenuNode* entry : group.entries) {
                out += " " + entry->text;
            }
        }
        return out;
    }

    MenuDocument document;
};

TEST_F(MnemonicMenuTest, RenamedTitleClashingWithASibling) {
    const auto text = [](int number) { return GetString(number); };
    add(root(), "&Print", kTagSeparator);  // separators are not part of the check
    add(root(), "&Paste");
    add(root(), "&Run");
    MenuNode& renamed = add(root(), "&Print");
    MenuNode& sub = add(root(), "&Sub", kTagSubmenu);
    MenuNode& inside = add(sub, "&Pick");

    RenamedMnemonicCheck check = CheckRenamedMnemonic(renamed, text);
    EXPECT_TRUE(check.conflict);
    EXPECT_EQ(check.mnemonic, "P");
    EXPECT_EQ(check.conflictTitle, "&Paste");
    EXPECT_EQ(check.available, (std::vector<std::string>{"i", "n", "t"}));
    EXPECT_EQ(check.messageNumber, 3323);
    EXPECT_EQ(check.message,
              "Duplicate mnemonic found: 'P'\r\nIt is already used in: '&Paste'\r\n\r\n"
              "The following mnemonics are available for use: i,n,t");

    // Other menus never conflict; a title without a mnemonic is not checked.
    EXPECT_FALSE(CheckRenamedMnemonic(inside, text).conflict);
    renamed.text = "Print&";
    EXPECT_FALSE(CheckRenamedMnemonic(renamed, text).conflict);
    EXPECT_TRUE(CheckRenamedMnemonic(renamed, text).mnemonic.empty());

    // Every letter is taken: the other message. A title holding "%s" stays as it is.
    renamed.text = "&pr \\tCtrl+P";
    root().children[1]->text = "&Paste %s";
    check = CheckRenamedMnemonic(renamed, text);
    EXPECT_EQ(check.mnemonic, "p") << "as typed";
    EXPECT_TRUE(check.available.empty());
    EXPECT_EQ(check.messageNumber, 3324);
    EXPECT_EQ(check.message,
              "Duplicate mnemonic found: 'p'\r\nIt is already used in: '&Paste %s'\r\n\r\n"
              "No unique mnemonic is available for use.");
}

TEST_F(MnemonicMenuTest, AvailableLettersKeepTheirFirstCaseAndOrder) {
    const auto text = [](int number) { return "[" + std::to_string(number) + "] %s %s %s"; };
    add(root(), "&Ab");
    MenuNode& renamed = add(root(), "&aB bCá Ábc&&");
    const RenamedMnemonicCheck check = CheckRenamedMnemonic(renamed, text);
    ASSERT_TRUE(check.conflict);
    // "a" is used by both entries; "B" is nobody's mnemonic; "á" folds to "Á".
    EXPECT_EQ(check.available, (std::vector<std::string>{"B", "C", "á"}));
    EXPECT_EQ(check.message, "[3323] a &Ab B,C,á");
}

TEST_F(MnemonicMenuTest, DuplicateGroupsPerMenuLevel) {
    // Created before "&Sub" but shown after it: its level is checked first.
    MenuNode& late = add(root(), "&Late", kTagSubmenu);
    add(late, "&Xa");
    add(late, "&xb");
    MenuNode& open = add(root(), "&Open");
    add(root(), "&open");
    add(root(), "&Open", kTagSeparator);
    add(root(), "Fish && &Other");
    MenuNode& sub = add(root(), "&Sub", kTagSubmenu);
    add(sub, "&Open");  // another level: no clash with the root's
    add(sub, "&Print");
    add(sub, "&Paste");
    add(sub, "Pick &P\\t&Q");
    add(sub, "&Quit");
    document.moveNode(late, root(), root().children.size());
    EXPECT_EQ(groups(), "O: &Open &open Fish && &Other|X: &Xa &xb|P: &Print &Paste Pick &P\\t&Q");
    EXPECT_EQ(&open, FindDuplicateMnemonics(document)[0].entries[0]);

    // An entry already listed starts no row of its own but may bring a later one.
    document.clear("root");
    add(root(), "&Alpha");
    add(root(), "&Beta &alpha");
    add(root(), "&b");
    EXPECT_EQ(groups(), "A: &Alpha &Beta &alpha|B: &b");

    document.clear("root");
    add(root(), "&One");
    add(root(), "&Two");
    EXPECT_EQ(groups(), "");
}

TEST_F(MnemonicMenuTest, EntriesWithoutMnemonic) {
    add(root(), "Fish && Chips");
    add(root(), "-", kTagSeparator);
    MenuNode& sub = add(root(), "Sub", kTagSubmenu);
    add(sub, "Save&");
    add(sub, "&Fine");
    add(root(), "Copy\\t&C");
    MenuNode& gone = add(root(), "Gone");
    document.setNodeKey(document.slotOf(gone), "");
    document.takeNode(gone);
    std::string found;
    for (const MenuNode* node : FindEntriesWithoutMnemonic(document)) {
        found += node->text + "|";
    }
    EXPECT_EQ(found, "Fish && Chips|Sub|Save&|Copy\\t&C|");
}

}  // namespace
}  // namespace vexlo
