/*
 * Tests the editing methods of IniFile: setValue, deleteKey, deleteSection and replaceKeys. Each
 * table case edits parsed bytes and compares serialize() exactly, then parses and serializes again
 * to show the result is stable. Other tests cover refused input, namely text that would add lines,
 * headers or = signs, invalid UTF-8, and names the code page cannot hold. They also check that
 * modified() turns true only on a real change, and run a scale test with 3000 keys. replaceKeys
 * must give the bytes and modified() state of deleting matching keys and setting entries one by
 * one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "core/ini/IniFile.h"
#include "core/text/CaseFold.h"
#include "core/text/Utf8.h"
#include "support/CaseName.h"

namespace vexlo {
namespace {

// Every parse here uses Windows-1252, which decides what NameTheCodePageCannotHold can and cannot
// write.
IniFile Parse(std::string_view bytes) {
    return IniFile::Parse(std::string(bytes), CodePage::Windows1252());
}

// edit is run on the parsed file, and after is the exact byte result expected.
struct WriteCase {
    const char* what;
    std::string before;
    std::function<void(IniFile&)> edit;
    std::string after;
};

// Short names in test listings.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.what;
}

// ASSERT_TRUE here returns from Set only, not from the calling test. gtest still records the
// failure, and the edit sequence goes on.
void Set(IniFile& file, std::string_view section, std::string_view key, std::string_view value) {
    std::string error;
    ASSERT_TRUE(file.setValue(section, key, value, &error)) << error;
}

class IniFileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(IniFileWrite, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    IniFile file = Parse(c.before);
    c.edit(file);
    EXPECT_EQ(file.serialize(), c.after) << c.what;
    // Reparsing and serializing again must give the same bytes, so every written line reads back
    // as it was written.
    EXPECT_EQ(Parse(file.serialize()).serialize(), c.after) << c.what;
}

// Replacing keeps the key's spelling, indentation and the blanks around the old value ("  old  "
// becomes "  new value  "), and drops quotes. A new key goes after the section's last non-blank
// line, before trailing blanks. A new section goes at the end of the file, after a break is added
// to a last line that lacks one. New line ends copy the most common one, with CRLF on a tie or for
// an empty file.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFileWrite,
    testing::Values(
        WriteCase{"replace in place keeps spelling and layout",
                  "[a]\r\n  KEY \t=  old  \r\nz=1\r\n",
                  [](IniFile& f) { Set(f, "a", "key", "new value"); },
                  "[a]\r\n  KEY \t=  new value  \r\nz=1\r\n"},
        WriteCase{"replace empty value", "[a]\nk=\nj=  \n",
                  [](IniFile& f) {
                      Set(f, "a", "k", "1");
                      // Blanks after = are kept as layout, so "j=  " becomes "j=  2".
                      Set(f, "a", "j", "2");
                  },
                  "[a]\nk=1\nj=  2\n"},
        WriteCase{"replace quoted value", "[a]\nk=\"x\"\n",
                  [](IniFile& f) { Set(f, "a", "k", "y"); }, "[a]\nk=y\n"},
        WriteCase{"same text keeps the line", "[a]\nk = \"v\"  \n",
                  [](IniFile& f) { Set(f, "a", "k", "\"v\""); }, "[a]\nk = \"v\"  \n"},
        WriteCase{"first of equal keys", "[a]\nk=1\nk=2\n",
                  [](IniFile& f) { Set(f, "a", "K", "3"); }, "[a]\nk=3\nk=2\n"},
        WriteCase{"first of equal sections", "[a]\nk=1\n[A]\nk=2\n",
                  [](IniFile& f) { Set(f, "a", "j", "3"); }, "[a]\nk=1\nj=3\n[A]\nk=2\n"},
        WriteCase{"new key after last non-blank line", "[a]\r\nk=1\r\n\r\n\r\n[b]\r\n",
                  [](IniFile& f) { Set(f, "a", "j", "2"); },
                  "[a]\r\nk=1\r\nj=2\r\n\r\n\r\n[b]\r\n"},
        WriteCase{"new key after a comment", "[a]\nk=1\n; note\n\n[b]\n",
                  [](IniFile& f) { Set(f, "a", "j", "2"); }, "[a]\nk=1\n; note\nj=2\n\n[b]\n"},
        WriteCase{"new key into header-only section", "[a]\n[b]\n",
                  [](IniFile& f) { Set(f, "a", "j", "2"); }, "[a]\nj=2\n[b]\n"},
        WriteCase{"new key at end of file without line break", "[a]\nk=1",
                  [](IniFile& f) { Set(f, "a", "j", "2"); }, "[a]\nk=1\nj=2\n"},
        WriteCase{"new section at the end", "[a]\r\nk=1\r\n\r\n",
                  [](IniFile& f) { Set(f, "b", "j", "2"); }, "[a]\r\nk=1\r\n\r\n[b]\r\nj=2\r\n"},
        WriteCase{"new section after a missing final break", "[a]\nk=1",
                  [](IniFile& f) { Set(f, "b", "j", "2"); }, "[a]\nk=1\n[b]\nj=2\n"},
        WriteCase{"new file is CRLF", "", [](IniFile& f) { Set(f, "b", "j", "2"); },
                  "[b]\r\nj=2\r\n"},
        WriteCase{"most common line end wins", "[a]\nk=1\nj=2\r\n",
                  [](IniFile& f) { Set(f, "b", "x", "1"); }, "[a]\nk=1\nj=2\r\n[b]\nx=1\n"},
        WriteCase{"CRLF on a tie", "[a]\nk=1\r\n", [](IniFile& f) { Set(f, "b", "x", "1"); },
                  "[a]\nk=1\r\n[b]\r\nx=1\r\n"},
        WriteCase{"CR-only file", "[a]\rk=1\r", [](IniFile& f) { Set(f, "a", "x", "1"); },
                  "[a]\rk=1\rx=1\r"},
        WriteCase{"unnamed part", "k=1\n[a]\n", [](IniFile& f) { Set(f, "", "j", "2"); },
                  "k=1\nj=2\n[a]\n"},
        WriteCase{"unnamed part when empty", "[a]\n", [](IniFile& f) { Set(f, "", "j", "2"); },
                  "j=2\n[a]\n"},
        WriteCase{"value written as it is", "[a]\n",
                  [](IniFile& f) { Set(f, "a", "k", " x = y ;z "); }, "[a]\nk= x = y ;z \n"},
        WriteCase{"commented key written by its name", "[a]\n;k=1\n",
                  [](IniFile& f) { Set(f, "a", ";k", "2"); }, "[a]\n;k=2\n"},
        WriteCase{"delete key removes its line", "[a]\r\nk=1\r\nj=2\r\n",
                  [](IniFile& f) { f.deleteKey("a", "K"); }, "[a]\r\nj=2\r\n"},
        WriteCase{"delete first of equal keys", "[a]\nk=1\nk=2\n",
                  [](IniFile& f) { f.deleteKey("a", "k"); }, "[a]\nk=2\n"},
        WriteCase{"delete both equal keys", "[a]\nk=1\nx=0\nk=2\n",
                  [](IniFile& f) {
                      f.deleteKey("a", "k");
                      // Each deleteKey removes only the first match, so a second call is needed
                      // for the other k, and x=0 between them stays.
                      f.deleteKey("a", "k");
                  },
                  "[a]\nx=0\n"},
        WriteCase{"deleting the last key keeps the header", "[a]\nk=1\n[b]\n",
                  [](IniFile& f) { f.deleteKey("a", "k"); }, "[a]\n[b]\n"},
        WriteCase{"delete missing key changes nothing", "[a]\nk=1\n",
                  [](IniFile& f) { f.deleteKey("a", "x"); }, "[a]\nk=1\n"},
        WriteCase{"delete section up to the next header", "[a]\nk=1\n;c\n\n[b]\nj=2\n",
                  [](IniFile& f) { f.deleteSection("A"); }, "[b]\nj=2\n"},
        WriteCase{"delete first of equal sections", "[a]\nk=1\n[b]\n[A]\nk=2\n",
                  [](IniFile& f) { f.deleteSection("a"); }, "[b]\n[A]\nk=2\n"},
        WriteCase{"delete the unnamed part", "x=1\n;c\n[a]\n",
                  [](IniFile& f) { f.deleteSection(""); }, "[a]\n"},
        WriteCase{"delete then write again", "[a]\nk=1\n\n[b]\n",
                  [](IniFile& f) {
                      // Deleting [a] also removes its blank line, because a section runs up to the
                      // next header.
                      f.deleteSection("a");
                      // [a] no longer exists, so it is created again at the end of the file, after
                      // [b].
                      Set(f, "a", "k", "2");
                      // k=3 goes into [b], ahead of the new [a], because [b] ends where [a]
                      // begins.
                      Set(f, "b", "k", "3");
                  },
                  "[b]\nk=3\n[a]\nk=2\n"},
        WriteCase{"delete all keys then add", "[a]\nk1=1\nk2=2\nk3=3\n\n[b]\n",
                  [](IniFile& f) {
                      for (const char* key : {"k1", "k2", "k3"}) {
                          f.deleteKey("a", key);
                      }
                      // With every key gone, new keys go straight after the header and before the
                      // kept blank line. K1 is added as new because k1 was deleted.
                      Set(f, "a", "n1", "x");
                      Set(f, "a", "K1", "y");
                  },
                  "[a]\nn1=x\nK1=y\n\n[b]\n"}),
    test::CaseName<WriteCase>);

// Each refusal would change the file's structure if written, through a line break in a value, key
// or section, an = or leading [ in a key, "] " in a section, or a NUL in a key. Each must fail
// with an error, leave modified() false and keep the bytes.
TEST(IniFileWriteRefusals, NamesAndValuesThatWouldBreakTheFile) {
    const std::string before = "[a]\nk=1\n";
    struct Refusal {
        std::string section;
        std::string key;
        std::string value;
    };
    const Refusal refusals[] = {
        {"a", "k", "1\r\n[evil]"}, {"a", "k", "x\ny"},
        {"a", "k\n", "1"},         {"a", "k=x", "1"},
        {"a", "[k", "1"},          {"a\nb", "k", "1"},
        {"a] b", "k", "1"},        {"a", std::string("k\0", 2), "1"},
    };
    for (const Refusal& r : refusals) {
        IniFile file = Parse(before);
        std::string error;
        EXPECT_FALSE(file.setValue(r.section, r.key, r.value, &error)) << r.key << r.value;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(file.modified());
        EXPECT_EQ(file.serialize(), before);
    }
    IniFile file = Parse(before);
    // A trailing ] is accepted because a header runs to its last ], so "[a]]" reads back as
    // section "a]". A null error pointer is allowed.
    EXPECT_TRUE(file.setValue("a]", "k", "1", nullptr)) << "a trailing ] reads back";
    EXPECT_EQ(Parse(file.serialize()).value("a]", "k"), "1");
}

// Invalid UTF-8 in any one of section, key or value gives this exact message and no change.
TEST(IniFileWriteRefusals, TextThatIsNotValidUtf8) {
    const std::string bad = "caf\xE9 \xFF";
    const std::string before = "[a]\nk=1\n";
    using Texts = std::tuple<std::string, std::string, std::string>;
    for (const auto& [section, key, value] :
         {Texts{bad, "k", "1"}, Texts{"a", bad, "1"}, Texts{"a", "k", bad}}) {
        IniFile file = Parse(before);
        std::string error;
        EXPECT_FALSE(file.setValue(section, key, value, &error));
        EXPECT_EQ(error, "the text to write is not valid UTF-8");
        EXPECT_EQ(file.serialize(), before);
    }
}

// A section or key name with a character that Windows-1252 cannot hold is refused, and the file
// keeps its bytes.
TEST(IniFileWriteRefusals, NameTheCodePageCannotHold) {
    IniFile file = Parse("[a]\n");
    std::string error;
    EXPECT_FALSE(file.setValue("\xE6\x97\xA5", "k", "1", &error));
    EXPECT_FALSE(file.setValue("a", "\xE6\x97\xA5", "1", &error));
    EXPECT_EQ(file.serialize(), "[a]\n");
}

// Deleting a missing key or section, or setting the value already stored, leaves modified() false.
// Only the real deletion sets it.
TEST(IniFileModified, OnlyRealChangesCount) {
    IniFile file = Parse("[a]\nk=1\n");
    file.deleteKey("a", "x");
    file.deleteSection("x");
    EXPECT_TRUE(file.setValue("a", "k", "1", nullptr));
    EXPECT_FALSE(file.modified());
    file.deleteKey("a", "k");
    EXPECT_TRUE(file.modified());
}

// 3000 keys stay in order. MENU2 updates menu2 in place, since the key count stays 3000, and
// [next] keeps its value.
TEST(IniFileWriteScale, ManyKeysKeepOrderAndFirstWins) {
    IniFile file = Parse("[user]\r\nold=1\r\n\r\n[next]\r\nx=1\r\n");
    // Deleting [user] first makes the keys go into a new [user] at the end of the file, after
    // [next].
    file.deleteSection("user");
    for (int i = 1; i <= 3000; ++i) {
        Set(file, "user", "menu" + std::to_string(i), "Item " + std::to_string(i));
    }
    Set(file, "user", "MENU2", "changed");
    const IniFile reread = Parse(file.serialize());
    const auto keys = reread.keyNames("user");
    ASSERT_EQ(keys.size(), 3000U);
    EXPECT_EQ(keys.front(), "menu1");
    EXPECT_EQ(keys.back(), "menu3000");
    EXPECT_EQ(reread.value("user", "menu2"), "changed");
    EXPECT_EQ(reread.value("next", "x"), "1");
}

// Replacing a family of keys in one pass gives the bytes that deleting each of them and setting
// the new entries one by one give.
using Entries = std::vector<std::pair<std::string, std::string>>;

// Matches "item" in any case followed by one or more digits and nothing else. "Item12" matches;
// "item", "item1a" and "; item" do not.
bool IsItemKey(std::string_view key) {
    return StartsWithIgnoringCase(key, "item") && key.size() > 4 &&
           key.find_first_not_of("0123456789", 4) == std::string_view::npos;
}

// Builds the reference bytes. keyNames lists duplicates, and each deleteKey removes the first
// match, so every matching copy goes. Entries are then set in order, and modified() is reported
// when asked for.
std::string OneByOne(std::string_view before, const std::string& section, const Entries& entries,
                     bool* modified = nullptr) {
    IniFile file = Parse(before);
    for (const std::string& key : file.keyNames(section)) {
        if (IsItemKey(key)) {
            file.deleteKey(section, key);
        }
    }
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(file.setValue(section, key, value, nullptr)) << key;
    }
    if (modified != nullptr) {
        *modified = file.modified();
    }
    return file.serialize();
}

TEST(IniFileReplaceKeys, GivesTheBytesOfEditsOneByOne) {
    struct Case {
        const char* what;
        std::string before;
        std::string section;
        Entries entries;
    };
    // Many names, each again later in another case: the later value wins in the first place.
    Entries many;
    // 120 entries, 40 numbers in three spellings, each valued prefix plus i*7%40; for i=3 the Item
    // round gives "Item21". Names ignore case, so the later rounds overwrite item1..item40 in
    // place.
    for (const char* prefix : {"item", "ITEM", "Item"}) {
        for (int i = 1; i <= 40; ++i) {
            many.emplace_back(prefix + std::to_string(i), prefix + std::to_string(i * 7 % 40));
        }
    }
    const Case cases[] = {
        {"many names, each three times", "[m]\nitem3=a\nitem50=b\n", "m", many},
        {"same keys again", "[m]\r\nitem1=a\r\nitem2=b\r\n", "m", {{"item1", "a"}, {"item2", "b"}}},
        {"keys among others, blanks kept at the end",
         "[m]\r\n; note\r\nitem1=a\r\nother=1\r\nITEM2=b\r\n\r\n\r\n[n]\r\nitem1=z\r\n",
         "m",
         {{"item1", "x"}, {"item2", "y"}, {"item3", " padded "}}},
        {"fewer keys", "[m]\nitem1=a\nitem2=b\nitem3=c\n", "m", {{"item1", "only"}}},
        {"no keys: the section stays", "[m]\nitem1=a\n\n[n]\n", "m", {}},
        {"missing section, last line without end", "[n]\nk=1", "m", {{"item1", "a"}}},
        {"missing section and no keys", "[n]\nk=1", "m", {}},
        {"section last without a line end",
         "[m]\r\nitem1=a",
         "m",
         {{"item1", "b"}, {"item2", "c"}}},
        {"duplicate keys in file and entries",
         "[m]\nitem1=a\nitem1=b\n",
         "m",
         {{"item1", "x"}, {"Item1", "y"}, {"item2", "z"}}},
        {"an entry that names a kept key",
         "[m]\nother=1\nitem1=a\n",
         "m",
         {{"item1", "b"}, {"OTHER", "2"}, {"; item", "c"}}},
        {"second of two equal sections untouched",
         "[m]\nitem1=a\n[M]\nitem1=b\n",
         "m",
         {{"item1", "c"}}},
        {"blank-only section", "[m]\n\n\n[n]\n", "m", {{"item1", "a"}}},
        {"lines before the first header", "item1=a\nitem2=b\n[m]\n", "", {{"item1", "c"}}},
        // Lines read are taken back only where their bytes and line end are the new ones.
        {"another line end, blanks around =, a changed value",
         "[m]\r\nitem1=a\nitem2 = b\r\nitem3=c\r\nitem4=d\r\n",
         "m",
         {{"item1", "a"}, {"item2", "b"}, {"item3", "C"}, {"item4", "d"}}},
        {"one key in the middle, one gone",
         "[m]\nitem1=a\nitem2=b\nitem3=c\nitem4=d\n",
         "m",
         {{"item1", "a"}, {"item9", "x"}, {"item2", "b"}, {"item4", "d"}}},
        {"the same text in another case, and quotes",
         "[m]\nITEM1=a\nitem2=\" b \"\nitem3=c\n",
         "m",
         {{"item1", "a"}, {"item2", " b "}, {"item3", "c"}, {"item3", "c2"}}},
        {"removed lines before",
         "[m]\nitem1=a\nitem2=b\nitem3=c\nitem4=d\nitem5=e\n",
         "m",
         {{"item5", "e"}, {"item1", "a"}}},
    };
    // The one-pass replaceKeys must match the reference in bytes, in modified() and in the value
    // read for item1.
    for (const Case& c : cases) {
        bool modifiedOneByOne = false;
        const std::string expected = OneByOne(c.before, c.section, c.entries, &modifiedOneByOne);
        IniFile file = Parse(c.before);
        std::string error;
        // The predicate picks the keys to remove, and entries are then written in order.
        ASSERT_TRUE(file.replaceKeys(c.section, IsItemKey, c.entries, &error)) << c.what << error;
        EXPECT_EQ(file.serialize(), expected) << c.what;
        EXPECT_EQ(file.modified(), modifiedOneByOne) << c.what;
        EXPECT_EQ(file.value(c.section, "item1"), Parse(expected).value(c.section, "item1"))
            << c.what;
    }
}

TEST(IniFileReplaceKeys, WorksOnEditedFilesAndOtherEncodings) {
    // After other edits (removed lines waiting, an index built), and in UTF-16.
    IniFile file = Parse("[m]\r\nitem1=a\r\nkeep=1\r\nitem2=b\r\n\r\n[z]\r\n");
    file.deleteKey("m", "keep");
    // These earlier edits leave a removed line and an added item9. item9 matches IsItemKey, so the
    // reference must delete it too.
    Set(file, "m", "item9", "n");
    const Entries entries = {{"item1", "A"}, {"item2", "B"}};
    std::string expected;
    {
        IniFile other = Parse("[m]\r\nitem1=a\r\nkeep=1\r\nitem2=b\r\n\r\n[z]\r\n");
        other.deleteKey("m", "keep");
        Set(other, "m", "item9", "n");
        for (const char* key : {"item1", "item2", "item9"}) {
            other.deleteKey("m", key);
        }
        for (const auto& [key, value] : entries) {
            Set(other, "m", key, value);
        }
        expected = other.serialize();
    }
    ASSERT_TRUE(file.replaceKeys("m", IsItemKey, entries, nullptr));
    EXPECT_EQ(file.serialize(), expected);
    EXPECT_EQ(file.value("m", "item2"), "B");
    // item9 matched the predicate and is not among the entries, so it is gone.
    EXPECT_EQ(file.value("m", "item9"), std::nullopt);

    // A UTF-16 LE file with a byte order mark and a non-ASCII value; new text must be written in
    // UTF-16 and read back unchanged.
    const std::string utf16 =
        std::string("\xFF\xFE", 2) + Utf8ToUtf16Le("[m]\r\nitem1=\xC3\xA9\r\nx=1\r\n");
    IniFile wide = IniFile::Parse(utf16, CodePage::Windows1252());
    const Entries wideEntries = {{"item1", "\xE2\x82\xAC"}, {"item2", "b"}};
    ASSERT_TRUE(wide.replaceKeys("m", IsItemKey, wideEntries, nullptr));
    EXPECT_EQ(wide.serialize(), OneByOne(utf16, "m", wideEntries));
    EXPECT_EQ(IniFile::Parse(wide.serialize(), CodePage::Windows1252()).value("m", "item1"),
              "\xE2\x82\xAC");
}

// One bad entry refuses the whole call even after valid ones: a line break in a value, = in a key,
// or text the code page cannot hold. The file stays unmodified with its bytes.
TEST(IniFileReplaceKeys, ARefusedEntryLeavesTheFileAsItWas) {
    const std::string before = "[m]\nitem1=a\n";
    for (const Entries& entries :
         {Entries{{"item1", "ok"}, {"item2", "x\ny"}}, Entries{{"item1", "ok"}, {"a=b", "1"}},
          Entries{{"item1", "\xE6\x97\xA5"}, {"\xE6\x97\xA5", "1"}}}) {
        IniFile file = Parse(before);
        std::string error;
        EXPECT_FALSE(file.replaceKeys("m", IsItemKey, entries, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(file.modified());
        EXPECT_EQ(file.serialize(), before);
    }
}

}  // namespace
}  // namespace vexlo
