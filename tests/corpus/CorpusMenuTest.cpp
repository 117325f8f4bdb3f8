#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "cli/MenuCommand.h"
#include "core/ini/IniFile.h"
#include "core/text/Blanks.h"
#include "core/text/CaseFold.h"
#include "core/text/CodePage.h"
#include "core/text/Utf8.h"
#include "platform/Platform.h"
#include "platform/ScopedVariable.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = VEXLO_CORPUS_DIR;

std::vector<fs::path> FilesIn(const char* folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(kCorpus / folder, error)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A line without its line end.
std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// One section of a file's text (the lines before the first header have no name), its lines
// with their line ends. UTF-16 is compared as UTF-8.
struct Section {
    std::string name;
    std::vector<std::string> lines;
    std::string text() const {
        std::string joined;
        for (const std::string& line : lines) {
            joined += line;
        }
        return joined;
    }
};

std::vector<Section> SplitSections(const std::string& bytes) {
    const std::string text = bytes.starts_with("\xFF\xFE") ? Utf16LeToUtf8(bytes.substr(2)) : bytes;
    std::vector<Section> sections(1);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        const std::string line = text.substr(start, end - start);
        start = end;
        const std::string_view trimmed = TrimBlanks(TrimLineEnd(line));
        const std::size_t close = trimmed.rfind(']');
        if (trimmed.starts_with('[') && close != std::string_view::npos) {
            sections.push_back({std::string(TrimBlanks(trimmed.substr(1, close - 1))), {}});
        }
        sections.back().lines.push_back(line);
    }
    return sections;
}

// The key name of a "name=value" line; empty for comments, blank lines and other text.
std::string KeyName(std::string_view line) {
    const std::string_view trimmed = TrimBlanks(TrimLineEnd(line));
    const std::size_t equals = trimmed.find('=');
    if (trimmed.empty() || trimmed.front() == ';' || equals == std::string_view::npos) {
        return {};
    }
    return FoldCase(TrimBlanks(trimmed.substr(0, equals)));
}

// menuN, cmdN, paramN, pathN, keyN, iconicN.
bool IsNumberedEntryKey(const std::string& name) {
    for (const std::string_view prefix : {"menu", "cmd", "param", "path", "key", "iconic"}) {
        if (name.size() > prefix.size() && name.starts_with(prefix) &&
            name.find_first_not_of("0123456789", prefix.size()) == std::string::npos) {
            return true;
        }
    }
    return false;
}

// The lines a save must keep: all but blank lines and entry keys, without their line ends;
// a section's header is the first.
std::vector<std::string> KeptLines(const Section& section,
                                   const std::function<bool(const std::string&)>& isEntry) {
    std::vector<std::string> kept;
    for (const std::string& line : section.lines) {
        if (!TrimBlanks(TrimLineEnd(line)).empty() && !isEntry(KeyName(line))) {
            kept.emplace_back(TrimLineEnd(line));
        }
    }
    return kept;
}

// After a save of `edited` (all sections when empty): every other section has its bytes,
// and the saved ones keep their lines that are no entries, in order. A saved section left
// with no line at all may be gone.
void ExpectOnlyEntriesChanged(const std::string& before, const std::string& after,
                              const std::string& edited,
                              const std::function<bool(const std::string&)>& isEntry) {
    std::vector<Section> old = SplitSections(before);
    const std::vector<Section> now = SplitSections(after);
    std::size_t editedAt = 0;
    for (std::size_t i = 1; i < old.size() && editedAt == 0 && !edited.empty(); ++i) {
        editedAt = EqualsIgnoreCase(old[i].name, edited) ? i : 0;
    }
    if (editedAt != 0 && now.size() + 1 == old.size() &&
        (editedAt == now.size() || !EqualsIgnoreCase(now[editedAt].name, edited))) {
        EXPECT_EQ(KeptLines(old[editedAt], isEntry).size(), 1U)
            << "[" << edited << "] was removed with lines that are no entries";
        old.erase(old.begin() + static_cast<std::ptrdiff_t>(editedAt));
        editedAt = 0;
    }
    ASSERT_EQ(old.size(), now.size()) << "sections were added or removed";
    for (std::size_t i = 0; i < old.size(); ++i) {
        SCOPED_TRACE("section [" + old[i].name + "]");
        ASSERT_EQ(now[i].name, old[i].name);
        if (i == editedAt || (i > 0 && edited.empty())) {
            EXPECT_EQ(KeptLines(now[i], isEntry), KeptLines(old[i], isEntry));
        } else {
            EXPECT_EQ(now[i].text(), old[i].text());
        }
    }
}

IniEncoding EncodingOf(const std::string& bytes) {
    return IniFile::Parse(bytes, CodePage::Windows1252()).encoding();
}

// Empty values of extended commands are not written, so they read back as missing.
std::string EmptyAsNull(std::string json) {
    const std::string empty = R"(: "")";
    for (std::size_t at = json.find(empty); at != std::string::npos; at = json.find(empty, at)) {
        json.replace(at, empty.size(), ": null");
    }
    return json;
}

class CorpusMenuTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(kCorpus)) {
            GTEST_SKIP() << "no corpus at " << kCorpus;
        }
        fs::create_directories(home.path() / "prog");
        HostPlatformOptions options;
        options.winePrefix = "";
        options.configHome = (home.path() / "config").string();
        options.programFolder = (home.path() / "prog").string();
        platform = CreateHostPlatform(nullptr, options);
    }

    // Runs a menu command that must succeed and returns what it printed.
    std::string run(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = cli::RunMenuCommand(args, *platform, out, err);
        EXPECT_EQ(code, 0) << args[0] << " " << args[1] << ": " << err.str();
        return out.str();
    }

    // Dumps, saves back twice and dumps again; checks that the encodings stay, that the dump
    // did not change and that the second save changed no byte of `watched`. Returns the dump.
    std::string resaveTwice(const char* mode, const std::string& wincmd,
                            const std::vector<std::string>& watched, bool emptyIsMissing) {
        const std::string dumped = run({"dump", mode, "--json", wincmd});
        std::vector<std::string> original;
        for (const std::string& file : watched) {
            original.push_back(test::ReadBytes(file));
        }
        run({"resave", mode, wincmd});
        std::vector<std::string> once;
        for (std::size_t i = 0; i < watched.size(); ++i) {
            once.push_back(test::ReadBytes(watched[i]));
            if (!original[i].empty()) {
                EXPECT_EQ(EncodingOf(once[i]), EncodingOf(original[i])) << watched[i];
            }
        }
        run({"resave", mode, wincmd});
        for (std::size_t i = 0; i < watched.size(); ++i) {
            EXPECT_EQ(test::ReadBytes(watched[i]), once[i])
                << watched[i] << ": a second save changed it";
        }
        const std::string again = run({"dump", mode, "--json", wincmd});
        EXPECT_EQ(emptyIsMissing ? EmptyAsNull(again) : again,
                  emptyIsMissing ? EmptyAsNull(dumped) : dumped);
        return dumped;
    }

    std::string tcPath(const std::string& hostPath) { return platform->paths().toTcPath(hostPath); }

    // Whether a dump names the file as the one its menu was read from (letter case aside).
    bool readFrom(const std::string& dumped, const std::string& hostPath) {
        return FoldCase(dumped).find(FoldCase(R"("file": )" + cli::JsonString(tcPath(hostPath)))) !=
               std::string::npos;
    }

    test::TempFolder home;
    std::unique_ptr<Platform> platform;
    // Nothing of the machine's own: Total Commander's folder is the one of the file at hand,
    // and no program is looked for along the search path.
    test::ScopedVariable path{"PATH", ""};
    std::optional<test::ScopedVariable> commanderPath;
};

const std::pair<const char*, const char*> kMenuModes[] = {{"--start-menu", "user"},
                                                          {"--directory-menu", "DirMenu"}};

TEST_F(CorpusMenuTest, MenusSurviveAResave) {
    const auto files = FilesIn("wincmd");
    ASSERT_FALSE(files.empty());
    int menus = 0;
    for (const fs::path& source : files) {
        for (const auto& [mode, section] : kMenuModes) {
            SCOPED_TRACE(source.filename().string() + " " + mode);
            test::TempFolder folder;
            commanderPath.reset();
            commanderPath.emplace("COMMANDER_PATH", tcPath(folder.path().string()));
            const std::string original = test::ReadBytes(source.string());
            const std::string wincmd = folder.write("wincmd.ini", original);
            const std::string dumped = resaveTwice(mode, wincmd, {wincmd}, false);
            menus += dumped.find(R"("entries": [])") == std::string::npos ? 1 : 0;
            if (!readFrom(dumped, wincmd)) {
                // The menu lives in a file that is not there: nothing was written.
                EXPECT_EQ(test::ReadBytes(wincmd), original);
                continue;
            }
            ExpectOnlyEntriesChanged(original, test::ReadBytes(wincmd), section,
                                     IsNumberedEntryKey);
        }
    }
    EXPECT_GE(menus, 20) << "too few menus were read to show anything";
}

TEST_F(CorpusMenuTest, RedirectedMenusAreSavedInTheirTarget) {
    struct Placed {
        const char* corpusFile;
        const char* name;  // in the folder of wincmd.ini
    };
    struct Case {
        const char* main;
        std::vector<Placed> targets;
        const char* userFile;  // where each menu lives
        const char* dirMenuFile;
    };
    const Case cases[] = {
        {"bvcft6-wincmd.ini", {{"bvcft6-user.ini", "user.ini"}}, "user.ini", "user.ini"},
        // AlternateUserIni holds what the main file lacks.
        {"steegher-wincmd.ini",
         {{"steegher-wincmduser.ini", "WincmdUser.ini"}},
         "WincmdUser.ini",
         "WincmdUser.ini"},
        // Redirected below %COMMANDER_PATH%, one name in another letter case than on disk.
        {"turbobasic-wincmd.ini",
         {{"turbobasic-usermenu.ini", "ini/userMenu.ini"},
          {"turbobasic-dirmenu.ini", "ini/DirMenu.ini"}},
         "ini/userMenu.ini",
         "ini/DirMenu.ini"},
    };
    for (const Case& c : cases) {
        for (const auto& [mode, section] : kMenuModes) {
            SCOPED_TRACE(std::string(c.main) + " " + mode);
            test::TempFolder folder;
            commanderPath.reset();
            commanderPath.emplace("COMMANDER_PATH", tcPath(folder.path().string()));
            fs::create_directories(folder.path() / "ini");
            const std::string main = test::ReadBytes((kCorpus / "wincmd" / c.main).string());
            const std::string wincmd = folder.write("wincmd.ini", main);
            std::vector<std::string> watched = {wincmd};
            std::vector<std::string> originals = {main};
            for (const Placed& target : c.targets) {
                originals.push_back(
                    test::ReadBytes((kCorpus / "wincmd" / target.corpusFile).string()));
                watched.push_back(folder.write(target.name, originals.back()));
            }
            const std::string edited =
                folder.file(std::string_view(mode) == "--start-menu" ? c.userFile : c.dirMenuFile);
            const std::string dumped = resaveTwice(mode, wincmd, watched, false);
            EXPECT_TRUE(readFrom(dumped, edited)) << dumped.substr(0, 200);
            for (std::size_t i = 0; i < watched.size(); ++i) {
                SCOPED_TRACE(watched[i]);
                if (watched[i] == edited) {
                    ExpectOnlyEntriesChanged(originals[i], test::ReadBytes(watched[i]), section,
                                             IsNumberedEntryKey);
                } else {
                    EXPECT_EQ(test::ReadBytes(watched[i]), originals[i]);
                }
            }
            std::size_t filesNow = 0;
            for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
                filesNow += entry.is_regular_file() ? 1U : 0U;
            }
            EXPECT_EQ(filesNow, watched.size()) << "a save made a file of its own";
        }
    }
}

TEST_F(CorpusMenuTest, ExtendedCommandsSurviveAResave) {
    const auto files = FilesIn("usercmd");
    ASSERT_FALSE(files.empty());
    for (const fs::path& source : files) {
        SCOPED_TRACE(source.filename().string());
        test::TempFolder folder;
        commanderPath.reset();
        commanderPath.emplace("COMMANDER_PATH", tcPath(folder.path().string()));
        const std::string original = test::ReadBytes(source.string());
        const std::string usercmd = folder.write("usercmd.ini", original);
        folder.write("wcmd_eng.mnu", "");
        const std::string settings =
            "[Configuration]\r\nMainMenu=" + tcPath(folder.file("wcmd_eng.mnu")) + "\r\n";
        const std::string wincmd = folder.write("wincmd.ini", settings);
        const std::string companion = folder.file("wcmd_eng.ini");
        const std::string dumped =
            resaveTwice("--extended-commands", wincmd, {usercmd, companion}, true);
        EXPECT_NE(dumped.find(R"("commands": [{"name": )"), std::string::npos)
            << dumped.substr(0, 200);
        EXPECT_EQ(test::ReadBytes(wincmd), settings);
        EXPECT_EQ(test::ReadBytes(usercmd), original) << "a save without edits changes no byte";
    }
}

}  // namespace
}  // namespace vexlo
