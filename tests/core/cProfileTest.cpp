/*
 * Drives cProfile, the INI reader and writer, over an in-memory disk where Z:\tc\wincmd.ini maps
 * to /tc/wincmd.ini. Reads trim values and strip quotes, and writes quote what a read would strip.
 * List counts are the last zero-based index, so -1 means empty. The redirection cases check which
 * file an operation on a section really uses: AlternateUserIni in [Configuration], a per-section
 * RedirectSection, and a list of sections that stay in place. Each test builds its cProfile once,
 * lazily, with an optional settings file.
 */
#include <gtest/gtest.h>

#include "core/ini/AbsentMarker.h"
#include "core/ini/cProfile.h"
#include "support/CaseName.h"
#include "support/MemoryFileSystem.h"

namespace vexlo {
namespace {

using test::MemoryFileSystem;
using test::ZDrivePathMap;

const std::string kIni = "Z:\\tc\\wincmd.ini";
const std::string kHost = "/tc/wincmd.ini";

class cProfileTest : public testing::Test {
protected:
    // Creates the profile on first use only; a settingsFile passed on a later call is ignored.
    cProfile& profile(const std::string& settingsFile = "") {
        if (!profile_) {
            profile_ = std::make_unique<cProfile>(store, paths, nullptr, settingsFile);
        }
        return *profile_;
    }
    // Count is the last index, so the loop runs up to and including it and yields nothing when it
    // is -1.
    std::vector<std::string> keyList() {
        std::vector<std::string> list;
        for (long i = 0; i <= profile().SectionKeysNameOnlyCount(); ++i) {
            list.push_back(profile().SectionKeysNameOnlyList(i));
        }
        return list;
    }

    MemoryFileSystem disk;
    ZDrivePathMap paths;
    IniStore store{disk, CodePage::Windows1252()};
    std::unique_ptr<cProfile> profile_;
};

TEST_F(cProfileTest, ReadValueAndDefaults) {
    disk.put(kHost, "[s]\nk= value \nq=\"quoted\"\n");
    auto& p = profile();
    EXPECT_EQ(p.ReadValue("s", "k", "d", kIni), "value");
    EXPECT_EQ(p.ReadValue("s", "q", "d", kIni), "quoted");
    // Defaults go through the same preparation: trailing blanks are trimmed and surrounding double
    // quotes removed, while a leading space of an unquoted default survives, as in ' d  ' giving '
    // d'.
    EXPECT_EQ(p.ReadValue("s", "missing", "d", kIni), "d");
    EXPECT_EQ(p.ReadValue("s", "missing", "\" d \"  ", kIni), " d ") << "default prepared too";
    EXPECT_EQ(p.ReadValue("s", "missing", " d  ", kIni), " d");
    // A mapped file that does not exist and a drive with no mapping both give the default.
    EXPECT_EQ(p.ReadValue("s", "k", "d", "Z:\\tc\\none.ini"), "d");
    EXPECT_EQ(p.ReadValue("s", "k", "d", "C:\\unmapped.ini"), "d");
    // The absent marker given as default is returned unchanged when the key is missing.
    EXPECT_EQ(p.ReadValue("s", "k", AbsentMarker(), kIni), "value");
    EXPECT_EQ(p.ReadValue("s", "none", AbsentMarker(), kIni), AbsentMarker());
}

TEST_F(cProfileTest, BufferSizesCutOnlyWhenAsked) {
    disk.put(kHost, "[s]\nk=abcdef\nu=\xE9\xE9\xE9\n[t]\n[uvw]\n");
    auto& p = profile();
    // The size works like a buffer with room for a terminator: 4 keeps 3 characters, and 1 keeps
    // none.
    EXPECT_EQ(p.ReadValue("s", "k", "", kIni), "abcdef");
    EXPECT_EQ(p.ReadValue("s", "k", "", kIni, 4), "abc");
    // The file is decoded as Windows-1252, so each \xE9 byte becomes two UTF-8 bytes; a size of 3
    // keeps two characters, four bytes.
    EXPECT_EQ(p.ReadValue("s", "u", "", kIni, 3), "\xC3\xA9\xC3\xA9") << "characters, not bytes";
    // The size cuts the default as well.
    EXPECT_EQ(p.ReadValue("s", "missing", "default", kIni, 4), "def");
    EXPECT_EQ(p.ReadValue("s", "k", "", kIni, 1), "");

    // "s\0t\0uvw\0\0" is 9 characters; a buffer of 8 keeps 6 and ends with two NULs.
    p.ReadFileSectionsName(kIni, 10);
    // The count is the last index: all three names fit in 10.
    EXPECT_EQ(p.FileSectionsNameCount(), 2);
    p.ReadFileSectionsName(kIni, 8);
    ASSERT_EQ(p.FileSectionsNameCount(), 2);
    EXPECT_EQ(p.FileSectionsNameList(2), "uv");
    // 6 keeps 4 characters, 's\0t\0', so two names remain and the last index is 1; 2 keeps
    // nothing, which gives -1.
    p.ReadFileSectionsName(kIni, 6);
    EXPECT_EQ(p.FileSectionsNameCount(), 1);
    EXPECT_EQ(p.FileSectionsNameList(1), "t");
    p.ReadFileSectionsName(kIni, 2);
    EXPECT_EQ(p.FileSectionsNameCount(), -1);

    // 'k=abcdef\0' needs 9; a buffer of 9 keeps 7 characters, so the only entry is cut to
    // 'k=abcde' at index 0.
    p.ReadSectionKeysNameAndValue("s", kIni, 9);
    ASSERT_EQ(p.SectionKeysNameAndValueCount(), 0);
    EXPECT_EQ(p.SectionKeysNameAndValueList(0), "k=abcde");
}

TEST_F(cProfileTest, ListsAndCounts) {
    disk.put(kHost, "[s]\nb=2\n;c=3\nA=1\nline\n=e\nc=3\n[t]\n");
    auto& p = profile();
    // A missing section and an empty one both give -1, and an index out of range gives an empty
    // string.
    p.ReadSectionKeysNameOnly("missing", kIni);
    EXPECT_EQ(p.SectionKeysNameOnlyCount(), -1);
    EXPECT_EQ(p.SectionKeysNameOnlyList(0), "");
    p.ReadSectionKeysNameOnly("t", kIni);
    EXPECT_EQ(p.SectionKeysNameOnlyCount(), -1);
    // Section names match ignoring case; the name-only list drops the ';' line, the line without
    // '=' and the entry with an empty name.
    p.ReadSectionKeysNameOnly("S", kIni);
    EXPECT_EQ(keyList(), (std::vector<std::string>{"b", "A", "c"}));
    p.SortKeysNameOnlyList();
    EXPECT_EQ(keyList(), (std::vector<std::string>{"A", "b", "c"}));
    // The name-and-value list keeps the bare line and '=e', so it has five entries and a last
    // index of 4.
    p.ReadSectionKeysNameAndValue("s", kIni);
    EXPECT_EQ(p.SectionKeysNameAndValueCount(), 4);
    EXPECT_EQ(p.SectionKeysNameAndValueList(3), "=e");
    p.ReadFileSectionsName("Z:\\none.ini");
    EXPECT_EQ(p.FileSectionsNameCount(), -1);
}

TEST_F(cProfileTest, SortIsTheExchangeSortIgnoringCase) {
    disk.put(kHost, "[s]\nmenu10=\nMenu2=\nmenu1=\nB=\na=\nmenu1=\n");
    auto& p = profile();
    p.ReadSectionKeysNameOnly("s", kIni);
    p.SortKeysNameOnlyList();
    // Text order ignoring case, not numeric order: menu10 sorts before Menu2, and the duplicate
    // menu1 stays.
    EXPECT_EQ(keyList(), (std::vector<std::string>{"a", "B", "menu1", "menu1", "menu10", "Menu2"}));
}

TEST_F(cProfileTest, WriteValueQuotesWhatReadingWouldLose) {
    struct Case {
        std::string value;
        std::string stored;
    };
    // A value is wrapped in double quotes when it starts or ends with blanks, is itself enclosed
    // in double quotes (a lone quote counts) or is enclosed in single quotes; an unmatched or
    // inner quote is written bare.
    const Case cases[] = {
        {"plain", "plain"},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
        {"\tTab", "\"\tTab\""},
        {"\"both\"", "\"\"both\"\""},
        {"\"\"x", "\"\"x"},
        {"'single'", "\"'single'\""},
        {"\"open", "\"open"},
        {"\"", "\"\"\""},
        {"", ""},
        {"a \"b\" c", "a \"b\" c"},
    };
    auto& p = profile();
    for (const Case& c : cases) {
        // The file does not exist at first, so the first write creates it with CRLF line ends, and
        // later writes replace the same key.
        p.WriteValue("s", "k", c.value, kIni);
        EXPECT_EQ(disk.get(kHost), "[s]\r\nk=" + c.stored + "\r\n") << c.value;
        EXPECT_EQ(p.ReadValue("s", "k", "", kIni), c.value);
    }
    // WriteValueAsItIs stores the text unquoted, so the following read trims its blanks.
    p.WriteValueAsItIs("s", "k", " x ", kIni);
    EXPECT_EQ(disk.get(kHost), "[s]\r\nk= x \r\n");
    EXPECT_EQ(p.ReadValue("s", "k", "", kIni), "x");
}

TEST_F(cProfileTest, AbsentMarkerWritesNothing) {
    disk.put(kHost, "[s]\nk=1\n");
    auto& p = profile();
    std::string upper = AbsentMarker();
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The marker is refused in any case and by both write calls, and it creates no new file; no
    // file on the disk is replaced.
    p.WriteValue("s", "k", AbsentMarker(), kIni);
    p.WriteValueAsItIs("s", "k", upper, kIni);
    p.WriteValue("s", "new", AbsentMarker(), "Z:\\tc\\new.ini");
    EXPECT_EQ(disk.get(kHost), "[s]\nk=1\n");
    EXPECT_FALSE(disk.get("/tc/new.ini").has_value());
    EXPECT_EQ(disk.replaces(), 0);
}

TEST(AbsentMarker, IsTheMarkerInAnyCaseAndNothingElse) {
    const std::string marker = AbsentMarker();
    std::string upper = marker;
    std::string lower = marker;
    for (std::size_t i = 0; i < marker.size(); ++i) {
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(marker[i])));
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(marker[i])));
    }
    // Only a whole match counts, in any ASCII case; a missing or extra letter, or a letter swapped
    // for a non-ASCII one, does not.
    const std::pair<std::string, bool> cases[] = {
        {marker, true},
        {upper, true},
        {lower, true},
        {"", false},
        {marker.substr(1), false},
        {marker + "x", false},
        {"x" + marker, false},
        {"\xc3\xa4" + marker.substr(1), false},
        {marker.substr(0, marker.size() - 1) + "\xc3\xa4", false},
    };
    for (const auto& [value, absent] : cases) {
        EXPECT_EQ(IsAbsent(value), absent) << value;
    }
}

TEST_F(cProfileTest, ReadValueOrComment) {
    disk.put(kHost, "[s]\nmenu1=on\n;menu2=off\n");
    auto& p = profile();
    // With ';' as the comment prefix, a commented key is still read and flagged, and a missing key
    // clears the flag.
    EXPECT_EQ(p.ReadValueOrComment("s", "menu1", AbsentMarker(), kIni, ";"), "on");
    EXPECT_FALSE(p.LastReadedKeyIsCommented());
    EXPECT_EQ(p.ReadValueOrComment("s", "menu2", AbsentMarker(), kIni, ";"), "off");
    EXPECT_TRUE(p.LastReadedKeyIsCommented());
    EXPECT_EQ(p.ReadValueOrComment("s", "menu3", AbsentMarker(), kIni, ";"), AbsentMarker());
    EXPECT_FALSE(p.LastReadedKeyIsCommented());
}

TEST_F(cProfileTest, DeleteValueAndSection) {
    disk.put(kHost, "[s]\nk=1\nj=2\n[t]\nx=1\n");
    auto& p = profile();
    // Key and section names match ignoring case; deleting a section removes its keys, and deleting
    // from a missing file does not create it.
    p.DeleteValue("s", "K", kIni);
    EXPECT_EQ(disk.get(kHost), "[s]\nj=2\n[t]\nx=1\n");
    p.DeleteSection("S", kIni);
    EXPECT_EQ(disk.get(kHost), "[t]\nx=1\n");
    p.DeleteSection("x", "Z:\\tc\\none.ini");
    EXPECT_FALSE(disk.get("/tc/none.ini").has_value());
}

TEST_F(cProfileTest, FailedWriteIsVisibleToCallersThatAsk) {
    disk.put(kHost, "[s]\nk=1\n");
    disk.setReadOnly(kHost);
    auto& p = profile();
    // A read-only file keeps its content and sets the flag, and an unmapped drive fails too; a new
    // file on the mapped drive succeeds and clears the flag.
    p.WriteValue("s", "k", "2", kIni);
    EXPECT_TRUE(p.LastWriteFailed());
    EXPECT_EQ(disk.get(kHost), "[s]\nk=1\n");
    p.WriteValue("s", "k", "2", "Q:\\nowhere.ini");
    EXPECT_TRUE(p.LastWriteFailed());
    p.WriteValue("s", "k", "2", "Z:\\tc\\other.ini");
    EXPECT_FALSE(p.LastWriteFailed());
}

// Redirection: which file an operation on [section] of wincmd.ini really uses.
struct RedirectCase {
    // Label printed as the case name and in failure output.
    const char* what;
    std::string wincmd;
    std::string section;
    std::string key;
    // The path ResolveFile should return, in Z: form.
    std::string expected;
};

// Short names in test listings.
void PrintTo(const RedirectCase& c, std::ostream* os) {
    *os << c.what;
}

class cProfileRedirect : public cProfileTest, public testing::WithParamInterface<RedirectCase> {};

TEST_P(cProfileRedirect, ResolvesTheFile) {
    const RedirectCase& c = GetParam();
    disk.put(kHost, c.wincmd);
    EXPECT_EQ(profile().ResolveFile(c.section, c.key, kIni), c.expected) << c.what;
}

// wincmd.ini content that names an absolute alternate file.
const std::string kAlt = "[Configuration]\nAlternateUserIni=Z:\\alt\\user.ini\n";

// The cases trace these rules: a section goes to AlternateUserIni unless it is Configuration or
// listed as not redirected. A section's own RedirectSection overrides that: 0 keeps the section in
// place, 1 uses the alternate if one exists, and a file name is used as given when it holds a
// backslash and is otherwise placed beside wincmd.ini. RedirectSection and AlternateUserIni
// themselves never move, and an empty alternate names no file.
INSTANTIATE_TEST_SUITE_P(
    Cases, cProfileRedirect,
    testing::Values(
        RedirectCase{"nothing set", "[user]\nmenu1=x\n", "user", "menu1", kIni},
        RedirectCase{"alternate takes the section", kAlt, "user", "menu1", "Z:\\alt\\user.ini"},
        RedirectCase{"listed sections stay", kAlt, "Shortcuts", "C+A", kIni},
        RedirectCase{"listed sections ignore case", kAlt, "shortcutswin", "", kIni},
        RedirectCase{"Configuration stays", kAlt, "Configuration", "x", kIni},
        RedirectCase{"0 keeps it", kAlt + "[user]\nRedirectSection=0\n", "user", "", kIni},
        RedirectCase{"1 sends to the alternate", kAlt + "[Shortcuts]\nRedirectSection=1\n",
                     "Shortcuts", "", "Z:\\alt\\user.ini"},
        RedirectCase{"1 without alternate keeps it", "[user]\nRedirectSection=1\n", "user", "",
                     kIni},
        RedirectCase{"bare name beside wincmd.ini", "[DirMenu]\nRedirectSection=dirs.ini\n",
                     "DirMenu", "menu1", "Z:\\tc\\dirs.ini"},
        RedirectCase{"forward slash is relative too",
                     "[DirMenu]\nRedirectSection=CONFIG/Dirs.ini\n", "DirMenu", "",
                     "Z:\\tc\\CONFIG/Dirs.ini"},
        RedirectCase{"name with backslash as it is",
                     kAlt + "[user]\nRedirectSection=Z:\\own\\u.ini\n", "user", "",
                     "Z:\\own\\u.ini"},
        RedirectCase{"the keys themselves are never redirected",
                     "[user]\nRedirectSection=dirs.ini\n", "user", "redirectsection", kIni},
        RedirectCase{"AlternateUserIni itself", kAlt, "Configuration", "AlternateUserIni", kIni},
        RedirectCase{"empty value names no file", "[Configuration]\nAlternateUserIni=\n", "user",
                     "", kIni},
        RedirectCase{"relative alternate beside wincmd.ini",
                     "[Configuration]\nAlternateUserIni=user.ini\n", "user", "",
                     "Z:\\tc\\user.ini"}),
    test::CaseName<RedirectCase>);

// user stays through RedirectSection=0, Shortcuts stays as a listed section and DirMenu goes to
// the alternate; the existing alternate file keeps its '\n' line ends after the write.
TEST_F(cProfileTest, RedirectedReadsAndWritesUseTheTarget) {
    disk.put(kHost,
             "[Configuration]\nAlternateUserIni=Z:\\alt\\user.ini\n[Shortcuts]\nC+A=x\n"
             "[user]\nRedirectSection=0\nmenu1=here\n");
    disk.put("/alt/user.ini", "[DirMenu]\nmenu1=there\n[user]\nmenu1=not used\n");
    auto& p = profile();
    EXPECT_EQ(p.ReadValue("user", "menu1", "", kIni), "here");
    EXPECT_EQ(p.ReadValue("DirMenu", "menu1", "", kIni), "there");
    p.WriteValue("DirMenu", "menu2", "new", kIni);
    p.WriteValue("Shortcuts", "C+B", "y", kIni);
    EXPECT_EQ(disk.get("/alt/user.ini"),
              "[DirMenu]\nmenu1=there\nmenu2=new\n[user]\nmenu1=not used\n");
    EXPECT_NE(disk.get(kHost)->find("C+B=y"), std::string::npos);
    // The count 1 is the alternate's two DirMenu keys, menu1 and menu2.
    p.ReadSectionKeysNameOnly("DirMenu", kIni);
    EXPECT_EQ(p.SectionKeysNameOnlyCount(), 1);
    p.DeleteSection("DirMenu", kIni);
    EXPECT_EQ(disk.get("/alt/user.ini"), "[user]\nmenu1=not used\n");
    // Reads the entry in wincmd.ini directly, without resolving a target file.
    EXPECT_EQ(p.ReadValueWithoutRedirection("Configuration", "AlternateUserIni", "", kIni),
              "Z:\\alt\\user.ini");
}

// The second file's RedirectSection=third.ini is not followed. RedirectSection itself is never
// redirected, so the write lands in wincmd.ini, and the next read resolves afresh to wincmd.ini,
// which has no menu1.
TEST_F(cProfileTest, RedirectionIsOneLevelDeepAndNeverCached) {
    disk.put(kHost, "[user]\nRedirectSection=second.ini\n");
    disk.put("/tc/second.ini", "[user]\nRedirectSection=third.ini\nmenu1=second\n");
    auto& p = profile();
    EXPECT_EQ(p.ReadValue("user", "menu1", "", kIni), "second");
    p.WriteValueAsItIs("user", "RedirectSection", "0", kIni);
    EXPECT_EQ(p.ReadValue("user", "menu1", "none", kIni), "none");
}

TEST_F(cProfileTest, SectionsNotRedirectedComeFromTheSettingsFile) {
    disk.put("/prog/settings.ini", "[Common]\nTCSectionsNotRedirectedByDefault=user; DirMenu\n");
    disk.put(kHost, kAlt);
    auto& p = profile("Z:\\prog\\settings.ini");
    // The value is split at ';' without trimming, and the list replaces the built-in one, so
    // Shortcuts is now redirected.
    EXPECT_EQ(p.SectionsNotRedirected(), (std::vector<std::string>{"user", " DirMenu"}));
    EXPECT_EQ(p.ResolveFile("user", "", kIni), kIni);
    EXPECT_EQ(p.ResolveFile("DirMenu", "", kIni), "Z:\\alt\\user.ini") << "entries not trimmed";
    EXPECT_EQ(p.ResolveFile("Shortcuts", "", kIni), "Z:\\alt\\user.ini");
}

TEST_F(cProfileTest, ExpanderRunsOnRedirectionTargets) {
    disk.put(kHost, "[user]\nRedirectSection=%CONFIG%\\u.ini\n");
    // The expander replaces the first %CONFIG% with Z:\cfg before the target is returned.
    cProfile p(
        store, paths,
        [](const std::string& path) {
            std::string out = path;
            const std::string name = "%CONFIG%";
            if (const auto at = out.find(name); at != std::string::npos) {
                out.replace(at, name.size(), "Z:\\cfg");
            }
            return out;
        },
        "");
    EXPECT_EQ(p.ResolveFile("user", "menu1", kIni), "Z:\\cfg\\u.ini");
}

}  // namespace
}  // namespace vexlo
