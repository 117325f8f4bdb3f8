/*
 * Runs the menu subcommand in-process on a TestPlatform whose memory disk holds a settings file,
 * an extended-commands file and the companion ini of the main menu, all seen by the command as
 * Z:\tc paths. Three commands are covered: dump prints the Start menu, Directory menu or extended
 * commands as an indented tree or as JSON; resave writes them back; check lists broken items or
 * clashing and missing mnemonics. Success exits 0, check exits 1 when it lists anything, and a
 * refusal exits 2 with one stderr line. JsonString, the escaper behind the JSON, is checked on its
 * own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "cli/MenuCommand.h"
#include "core/ini/IniFile.h"
#include "support/CaseName.h"
#include "support/TestPlatform.h"

namespace vexlo {
namespace {

// Exit code plus the full text of standard output and standard error.
struct Result {
    int code;
    std::string out;
    std::string err;
};

// A Start menu with a nested submenu, a separator, a broken item, an item without a command
// and lines that are no entries; a Directory menu; the two files of the extended commands.
const char* const kWincmd =
    "; written by hand\r\n"
    "[Configuration]\r\n"
    "MainMenu=Z:\\tc\\Language\\wcmd_eng.mnu\r\n"
    "\r\n"
    "[user]\r\n"
    "; my tools\r\n"
    "menu1=-Tools\r\n"
    "menu2=Notepad\r\n"
    "cmd2=Z:\\tc\\notepad.exe\r\n"
    "param2=\r\n"
    "menu3=-Nested\r\n"
    "menu4=Deep\r\n"
    "cmd4=cm_About\r\n"
    "menu5=Gone\r\n"
    "cmd5=\"Z:\\nowhere\\gone.exe\" /s\r\n"
    "key5=3\r\n"
    "iconic5=1\r\n"
    "menu6=--\r\n"
    "menu7=--\r\n"
    "menu8=-\r\n"
    "menu9=Label only\r\n"
    "Unknown=kept\r\n"
    "\r\n"
    "[DirMenu]\r\n"
    "menu1=Home\r\n"
    "cmd1=cd Z:\\tc\r\n"
    "\r\n"
    "[Other]\r\n"
    "k=v\r\n";

// Two extended commands: em_edit has an empty param, which must stay an empty string rather than
// become absent, and a menu text with quotes; em_gone runs a program that is not on the disk.
const char* const kUsercmd =
    "[em_edit]\r\n"
    "cmd=Z:\\tc\\notepad.exe\r\n"
    "param=\r\n"
    "menu=Edit \"it\"\r\n"
    "\r\n"
    "[em_gone]\r\n"
    "cmd=Z:\\nowhere\\gone.exe\r\n"
    "\r\n";

// Its path follows the MainMenu entry of wincmd.ini, wcmd_eng.mnu giving wcmd_eng.ini in the same
// folder, and the extended-commands mode reads it as a second file.
const char* const kCompanion =
    "[em_about]\r\n"
    "cmd=cm_About\r\n"
    "button=%COMMANDER_EXE%,3\r\n"
    "iconic=-1\r\n";

class MenuCommandTest : public testing::Test {
protected:
    // The host folder /tc is seen by the command as Z:\tc. notepad.exe exists, so items running it
    // count as working, while nothing exists under Z:\nowhere; the .mnu file is empty and only its
    // companion holds commands.
    MenuCommandTest() {
        platform.disk.addFolder("/tc");
        platform.disk.addFolder("/tc/Language");
        platform.disk.put("/tc/wincmd.ini", kWincmd);
        platform.disk.put("/tc/notepad.exe", "MZ");
        platform.disk.put("/tc/Usercmd.ini", kUsercmd);
        platform.disk.put("/tc/Language/wcmd_eng.mnu", "");
        platform.disk.put("/tc/Language/wcmd_eng.ini", kCompanion);
    }

    // The fake platform is passed itself, so disk and environment changes a test makes are exactly
    // what the command sees.
    Result run(std::vector<std::string> args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = cli::RunMenuCommand(args, platform, out, err);
        return {code, out.str(), err.str()};
    }

    // An absent file reads as "(missing)", which no fixture content equals, so a lost file fails
    // comparisons visibly.
    std::string bytes(const std::string& path) const {
        return platform.disk.get(path).value_or("(missing)");
    }

    test::TestPlatform platform;
};

TEST_F(MenuCommandTest, DumpPrintsTheTreeAsShown) {
    struct Case {
        const char* mode;
        const char* expected;
    };
    // A "-Title" entry opens a submenu, shown with a trailing slash and two more spaces of indent
    // for its children; each "--" closes one level, so menu6 and menu7 close Nested and then
    // Tools, and a lone "-" is a separator. An entry without a command is still listed, comment
    // lines and keys such as Unknown are not, and extended commands are grouped under their file.
    const Case cases[] = {
        {"--start-menu",
         "Tools/\n"
         "  Notepad\n"
         "  Nested/\n"
         "    Deep\n"
         "    Gone\n"
         "-\n"
         "Label only\n"},
        {"--directory-menu", "Home\n"},
        {"--extended-commands",
         "Usercmd.ini/\n"
         "  em_edit\n"
         "  em_gone\n"
         "wcmd_eng.ini/\n"
         "  em_about\n"},
    };
    for (const Case& c : cases) {
        const Result result = run({"dump", c.mode, "/tc/wincmd.ini"});
        EXPECT_EQ(result.code, 0) << c.mode << ": " << result.err;
        EXPECT_EQ(result.out, c.expected) << c.mode;
        EXPECT_EQ(result.err, "") << c.mode;
    }
}

TEST_F(MenuCommandTest, DumpJsonGivesEveryValueAsRead) {
    struct Case {
        const char* mode;
        const char* expected;
    };
    // Values appear exactly as read: the empty param2 is "" while an absent param is null, and key
    // and iconic stay strings. The image field follows the command: the existing program gets i6,
    // cm_About i5, the cd command i7, and the missing program and the item without a command share
    // i8. Each extended-commands file carries its node name and full Z: path.
    const Case cases[] = {
        {"--start-menu",
         R"({"mode": "start", "file": "Z:\\tc\\wincmd.ini", "section": "user", "entries": [)"
         R"({"kind": "submenu", "title": "Tools", "children": [)"
         R"({"kind": "item", "title": "Notepad", "cmd": "Z:\\tc\\notepad.exe", "param": "", )"
         R"("path": null, "key": null, "iconic": null, "image": "i6"}, )"
         R"({"kind": "submenu", "title": "Nested", "children": [)"
         R"({"kind": "item", "title": "Deep", "cmd": "cm_About", "param": null, "path": null, )"
         R"("key": null, "iconic": null, "image": "i5"}, )"
         R"({"kind": "item", "title": "Gone", "cmd": "\"Z:\\nowhere\\gone.exe\" /s", )"
         R"("param": null, "path": null, "key": "3", "iconic": "1", "image": "i8"}]}]}, )"
         R"({"kind": "separator"}, )"
         R"({"kind": "item", "title": "Label only", "cmd": null, "param": null, "path": null, )"
         R"("key": null, "iconic": null, "image": "i8"}]})"
         "\n"},
        {"--directory-menu",
         R"({"mode": "directory", "file": "Z:\\tc\\wincmd.ini", "section": "DirMenu", )"
         R"("entries": [{"kind": "item", "title": "Home", "cmd": "cd Z:\\tc", "param": null, )"
         R"("path": null, "key": null, "iconic": null, "image": "i7"}]})"
         "\n"},
        {"--extended-commands",
         R"({"mode": "extended", "files": [)"
         R"({"node": "Usercmd.ini", "path": "Z:\\tc\\Usercmd.ini", "commands": [)"
         R"({"name": "em_edit", "cmd": "Z:\\tc\\notepad.exe", "param": "", "path": null, )"
         R"("iconic": null, "menu": "Edit \"it\"", "button": null, "image": "i6"}, )"
         R"({"name": "em_gone", "cmd": "Z:\\nowhere\\gone.exe", "param": null, "path": null, )"
         R"("iconic": null, "menu": null, "button": null, "image": "i8"}]}, )"
         R"({"node": "wcmd_eng.ini", "path": "Z:\\tc\\Language\\wcmd_eng.ini", "commands": [)"
         R"({"name": "em_about", "cmd": "cm_About", "param": null, "path": null, )"
         R"("iconic": "-1", "menu": null, "button": "%COMMANDER_EXE%,3", "image": "i5"}]}]})"
         "\n"},
    };
    for (const Case& c : cases) {
        const Result result = run({"dump", "--json", c.mode, "/tc/wincmd.ini"});
        EXPECT_EQ(result.code, 0) << c.mode << ": " << result.err;
        EXPECT_EQ(result.out, c.expected) << c.mode;
    }
}

TEST_F(MenuCommandTest, DumpJsonNamesTheFileARedirectionLeadsTo) {
    // RedirectSection in [user] sends the Start menu to menus.ini, and the JSON names that file
    // rather than wincmd.ini.
    platform.disk.put("/tc/wincmd.ini",
                      "[user]\r\nRedirectSection=Z:\\tc\\menus.ini\r\n[DirMenu]\r\nmenu1=Here\r\n");
    platform.disk.put("/tc/menus.ini", "[user]\r\nmenu1=-\r\n");
    EXPECT_EQ(run({"dump", "--json", "--start-menu", "/tc/wincmd.ini"}).out,
              R"({"mode": "start", "file": "Z:\\tc\\menus.ini", "section": "user", )"
              R"("entries": [{"kind": "separator"}]})"
              "\n");
    // The Directory menu is not redirected; the first 64 characters stop just past the opening
    // quote of the section value, so the section name itself is not compared.
    EXPECT_EQ(run({"dump", "--json", "--directory-menu", "/tc/wincmd.ini"}).out.substr(0, 64),
              R"({"mode": "directory", "file": "Z:\\tc\\wincmd.ini", "section": ")");
}

TEST_F(MenuCommandTest, ModeAndFileDefaultToWhatTheEditorUses) {
    // Nothing names a settings file of Total Commander yet.
    const Result none = run({"dump"});
    // With no file argument and nothing else naming a settings file, dump is refused.
    EXPECT_EQ(none.code, 2);
    EXPECT_NE(none.err.find("no Total Commander settings file found"), std::string::npos);
    EXPECT_EQ(none.out, "");

    // Once COMMANDER_INI names the file, dump finds it, and ProgramMode=2 in the program's own
    // settings file under /prog picks the Directory menu.
    platform.env.set("COMMANDER_INI", "Z:\\tc\\wincmd.ini");
    platform.disk.put("/prog/vexlo tc editors.ini", "[Common]\r\nProgramMode=2\r\n");
    EXPECT_EQ(run({"dump"}).out, "Home\n");

    platform.disk.addFolder("/cfg");
    platform.disk.put("/cfg/other.ini", "[Common]\r\nProgramMode=3\r\n");
    // --settings reads another settings file instead, where ProgramMode=3 picks the extended
    // commands; the 13 characters compared are "Usercmd.ini/" and its newline.
    EXPECT_EQ(run({"dump", "--settings", "/cfg/other.ini"}).out.substr(0, 13), "Usercmd.ini/\n");
}

TEST_F(MenuCommandTest, ResaveKeepsEverythingButTheEntryLines) {
    // Resave rewrites only entry lines of [user]: every byte before [user] and from [DirMenu] on
    // must match the original, and the comment and the Unknown line must survive inside the
    // section.
    ASSERT_EQ(run({"resave", "--start-menu", "/tc/wincmd.ini"}).code, 0);
    const std::string once = bytes("/tc/wincmd.ini");
    const std::string original = kWincmd;
    const std::size_t userStart = original.find("[user]");
    const std::size_t userEnd = original.find("[DirMenu]");
    EXPECT_EQ(once.substr(0, userStart), original.substr(0, userStart));
    ASSERT_NE(once.find("[DirMenu]"), std::string::npos);
    EXPECT_EQ(once.substr(once.find("[DirMenu]")), original.substr(userEnd));
    const std::string user = once.substr(userStart, once.find("[DirMenu]") - userStart);
    EXPECT_NE(user.find("; my tools\r\n"), std::string::npos) << user;
    EXPECT_NE(user.find("Unknown=kept\r\n"), std::string::npos) << user;

    // A second resave must give the same bytes and the same JSON dump as the first, so one save
    // already reaches a fixed point.
    const std::string before = run({"dump", "--json", "--start-menu", "/tc/wincmd.ini"}).out;
    ASSERT_EQ(run({"resave", "--start-menu", "/tc/wincmd.ini"}).code, 0);
    EXPECT_EQ(bytes("/tc/wincmd.ini"), once) << "a second save changed the file";
    EXPECT_EQ(run({"dump", "--json", "--start-menu", "/tc/wincmd.ini"}).out, before);
}

TEST_F(MenuCommandTest, ResaveOfExtendedCommandsKeepsEveryByteOfBothFiles) {
    const std::string before = run({"dump", "--json", "--extended-commands", "/tc/wincmd.ini"}).out;
    // replaces counts files the fake disk has replaced; resave must leave all three files byte for
    // byte and replace none of them, since none would change.
    const int writes = platform.disk.replaces();
    ASSERT_EQ(run({"resave", "--extended-commands", "/tc/wincmd.ini"}).code, 0);
    EXPECT_EQ(bytes("/tc/wincmd.ini"), kWincmd);
    EXPECT_EQ(bytes("/tc/Usercmd.ini"), kUsercmd) << "the empty parameter is kept too";
    EXPECT_EQ(bytes("/tc/Language/wcmd_eng.ini"), kCompanion);
    EXPECT_EQ(platform.disk.replaces(), writes) << "a file that would not change was written";
    EXPECT_EQ(run({"dump", "--json", "--extended-commands", "/tc/wincmd.ini"}).out, before);
}

TEST_F(MenuCommandTest, ResaveFailureIsOneLineAndExitTwo) {
    // A first run makes the program's own settings file; after it a run writes nothing else.
    ASSERT_EQ(run({"dump", "/tc/wincmd.ini"}).code, 0);
    // Counting replaces around a JSON dump shows that dump itself writes nothing.
    const int writesBefore = platform.disk.replaces();
    ASSERT_EQ(run({"dump", "--json", "--extended-commands", "/tc/wincmd.ini"}).code, 0);
    ASSERT_EQ(platform.disk.replaces(), writesBefore) << "dump wrote a file";

    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* mode;
        const char* reason;
    };
    // Each breakage stays in place for the later cases, since they share one fixture. failReplaces
    // makes the next replace fail with the given reason; the read-only case expects the message to
    // name the file in Z: form; for extended commands the removed companion has to be created, and
    // that fails.
    const Case cases[] = {
        {"disk full", [&] { platform.disk.failReplaces(1, "No space left on device"); },
         "--start-menu", "No space left on device"},
        {"read-only file", [&] { platform.disk.setReadOnly("/tc/wincmd.ini"); }, "--directory-menu",
         "Z:\\tc\\wincmd.ini"},
        {"extended commands",
         [&] {
             // The missing companion file is made, and making it fails.
             platform.disk.remove("/tc/Language/wcmd_eng.ini");
             platform.disk.failReplaces(1, "Input/output error");
         },
         "--extended-commands", "Input/output error"},
    };
    for (const Case& c : cases) {
        c.breakIt();
        const Result result = run({"resave", c.mode, "/tc/wincmd.ini"});
        EXPECT_EQ(result.code, 2) << c.what;
        // Exactly one newline: the whole failure fits on one line, and its text must contain the
        // expected reason.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
            << c.what << ": " << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << c.what << ": " << result.err;
    }
    // Neither wincmd.ini nor Usercmd.ini changed after any failed resave.
    EXPECT_EQ(bytes("/tc/wincmd.ini"), kWincmd);
    EXPECT_EQ(bytes("/tc/Usercmd.ini"), kUsercmd);
}

TEST_F(MenuCommandTest, CheckListsBrokenItemsWithTheirPosition) {
    // Gone's program does not exist and Label only has no command, so both are listed and the exit
    // code is 1; Notepad and Deep, which runs cm_About, pass. The text form is the submenu path
    // joined by " > ", a tab and the command as read, empty when absent; JSON gives the path as a
    // list and null for no command.
    const Result start = run({"check", "--start-menu", "/tc/wincmd.ini"});
    EXPECT_EQ(start.code, 1);
    EXPECT_EQ(start.out,
              "Tools > Nested > Gone\t\"Z:\\nowhere\\gone.exe\" /s\n"
              "Label only\t\n");
    EXPECT_EQ(run({"check", "--json", "--start-menu", "/tc/wincmd.ini"}).out,
              R"([{"position": ["Tools", "Nested"], "title": "Gone", )"
              R"("cmd": "\"Z:\\nowhere\\gone.exe\" /s"}, )"
              R"({"position": [], "title": "Label only", "cmd": null}])"
              "\n");
    // Extended commands are positioned by file name and command name.
    EXPECT_EQ(run({"check", "--extended-commands", "/tc/wincmd.ini"}).out,
              "Usercmd.ini > em_gone\tZ:\\nowhere\\gone.exe\n");

    // Home's cd command is not reported, so the Directory menu is clean: an empty JSON list and
    // exit 0.
    const Result directory = run({"check", "--json", "--directory-menu", "/tc/wincmd.ini"});
    EXPECT_EQ(directory.code, 0);
    EXPECT_EQ(directory.out, "[]\n");
}

TEST_F(MenuCommandTest, CheckMnemonicsListsWhatTheResultsWindowLists) {
    // In this Directory menu &Open and &open clash at the top level, letters compared without
    // case; inside &Tools, &Print and &Paste clash while P&ick does not. Fish && Chips has no
    // mnemonic, a doubled ampersand being a literal one.
    platform.disk.put("/tc/keys.ini",
                      "[DirMenu]\r\nmenu1=&Open\r\nmenu2=-&Tools\r\nmenu3=&Print\r\n"
                      "menu4=P&ick\r\nmenu5=&Paste\r\nmenu6=--\r\nmenu7=&open\r\n"
                      "menu8=Fish && Chips\r\n[user]\r\nmenu1=&A\r\nmenu2=&B\r\n");
    const Result groups = run({"check", "--mnemonics", "--directory-menu", "/tc/keys.ini"});
    EXPECT_EQ(groups.code, 1);
    // Clashing groups are separated by a blank line, each entry led by its submenu titles; JSON
    // carries the shared letter in upper case.
    EXPECT_EQ(groups.out, "&Open\n&open\n\n&Tools > &Print\n&Tools > &Paste\n");
    EXPECT_EQ(run({"check", "--json", "--mnemonics", "--directory-menu", "/tc/keys.ini"}).out,
              R"([{"mnemonic": "O", "entries": [{"position": [], "title": "&Open"}, )"
              R"({"position": [], "title": "&open"}]}, )"
              R"({"mnemonic": "P", "entries": [{"position": ["&Tools"], "title": "&Print"}, )"
              R"({"position": ["&Tools"], "title": "&Paste"}]}])"
              "\n");
    const Result missing =
        run({"check", "--mnemonics", "--missing", "--directory-menu", "/tc/keys.ini"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "Fish && Chips\n");
    EXPECT_EQ(
        run({"check", "--mnemonics", "--missing", "--json", "--directory-menu", "/tc/keys.ini"})
            .out,
        R"([{"position": [], "title": "Fish && Chips"}])"
        "\n");

    // Nothing to list: exit 0.
    for (const char* option : {"--mnemonics", "--missing"}) {
        // The first pass gives --mnemonics twice, which is accepted. The Start menu of keys.ini
        // has distinct &A and &B, so nothing is listed and the exit code is 0.
        std::vector<std::string> args = {"check", "--mnemonics", option, "--start-menu",
                                         "/tc/keys.ini"};
        const Result none = run(args);
        EXPECT_EQ(none.code, 0) << option;
        EXPECT_EQ(none.out, "") << option;
        EXPECT_EQ(none.err, "") << option;
    }
}

TEST_F(MenuCommandTest, RestrictedMenuIsAnError) {
    // RestrictInterface=1 in [Configuration] makes every command on the Start menu fail with a
    // message about the restriction, while the Directory menu still dumps.
    platform.disk.put("/tc/wincmd.ini",
                      "[Configuration]\r\nRestrictInterface=1\r\n[user]\r\nmenu1=A\r\n"
                      "[DirMenu]\r\nmenu1=B\r\n");
    for (const char* command : {"dump", "resave", "check"}) {
        const Result result = run({command, "--start-menu", "/tc/wincmd.ini"});
        EXPECT_EQ(result.code, 2) << command;
        EXPECT_EQ(result.out, "") << command;
        EXPECT_NE(result.err.find("restricted"), std::string::npos) << command << result.err;
    }
    EXPECT_EQ(run({"dump", "--directory-menu", "/tc/wincmd.ini"}).out, "B\n");
}

TEST_F(MenuCommandTest, EmptyMenuIsNoError) {
    // A file without a [user] section is an empty menu: nothing printed, check passes, and resave
    // leaves the bytes as they were rather than adding a section.
    platform.disk.put("/tc/empty.ini", "[Configuration]\r\n");
    const Result text = run({"dump", "--start-menu", "/tc/empty.ini"});
    EXPECT_EQ(text.code, 0);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(run({"check", "--start-menu", "/tc/empty.ini"}).code, 0);
    ASSERT_EQ(run({"resave", "--start-menu", "/tc/empty.ini"}).code, 0);
    EXPECT_EQ(bytes("/tc/empty.ini"), "[Configuration]\r\n");
}

TEST_F(MenuCommandTest, AFileThatCannotBeUsedIsAnErrorWithItsReason) {
    platform.disk.put("/tc/secret.ini", "[user]\r\nmenu1=A\r\n");
    platform.disk.setUnreadable("/tc/secret.ini");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Read failures name the file in Z: form with the system's reason; a folder or a host path
    // with a backslash is named as given, and a --settings path is checked like the menu file.
    const Case cases[] = {
        {{"dump", "--start-menu", "/tc/secret.ini"},
         "Cannot read Z:\\tc\\secret.ini: Permission denied"},
        {{"check", "--start-menu", "/tc/secret.ini"},
         "Cannot read Z:\\tc\\secret.ini: Permission denied"},
        {{"resave", "--start-menu", "/tc/secret.ini"},
         "Cannot read Z:\\tc\\secret.ini: Permission denied"},
        {{"resave", "--start-menu", "/tc"}, "/tc: is a folder"},
        {{"resave", "--start-menu", "/tc/back\\slash.ini"},
         "/tc/back\\slash.ini: a backslash in a host path has no form in Total Commander's "
         "notation"},
        {{"dump", "--settings", "/tc/a\\b.ini", "/tc/wincmd.ini"},
         "/tc/a\\b.ini: a backslash in a host path has no form in Total Commander's notation"},
    };
    for (const Case& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.code, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "vexlo-tc-cli: " + c.message + "\n");
    }
    // The unreadable file kept its bytes.
    EXPECT_EQ(bytes("/tc/secret.ini"), "[user]\r\nmenu1=A\r\n");
}

struct UsageCase {
    const char* what;
    std::vector<std::string> args;
};

// Runs RefusedWithExitTwo once per UsageCase on the MenuCommandTest fixture, so each case starts
// from the same disk.
class MenuUsageTest : public MenuCommandTest, public testing::WithParamInterface<UsageCase> {};

// Every refusal prints nothing on stdout and one line on stderr, and leaves wincmd.ini as it was.
TEST_P(MenuUsageTest, RefusedWithExitTwo) {
    const Result result = run(GetParam().args);
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(bytes("/tc/wincmd.ini"), kWincmd);
}

// Refused calls include two modes at once, --mnemonics with extended commands or with no mode,
// --missing without --mnemonics, options that do not belong to the command, a second file, a
// missing file and a folder.
INSTANTIATE_TEST_SUITE_P(
    MenuCommand, MenuUsageTest,
    testing::Values(UsageCase{"no command", {}}, UsageCase{"unknown command", {"show"}},
                    UsageCase{"unknown option", {"dump", "--all", "/tc/wincmd.ini"}},
                    UsageCase{"two modes", {"dump", "--start-menu", "--directory-menu"}},
                    UsageCase{"resave without file", {"resave", "--start-menu"}},
                    UsageCase{"check without file", {"check"}},
                    UsageCase{"mnemonics of extended commands",
                              {"check", "--mnemonics", "--extended-commands", "/tc/wincmd.ini"}},
                    UsageCase{"mnemonics without mode", {"check", "--mnemonics", "/tc/wincmd.ini"}},
                    UsageCase{"missing alone",
                              {"check", "--missing", "--start-menu", "/tc/wincmd.ini"}},
                    UsageCase{"mnemonics for dump", {"dump", "--mnemonics", "/tc/wincmd.ini"}},
                    UsageCase{"json for resave", {"resave", "--json", "/tc/wincmd.ini"}},
                    UsageCase{"two files", {"dump", "/tc/wincmd.ini", "/tc/wincmd.ini"}},
                    UsageCase{"settings without value", {"dump", "--settings"}},
                    UsageCase{"missing file", {"dump", "/tc/none.ini"}},
                    UsageCase{"folder as file", {"resave", "/tc"}}),
    test::CaseName<UsageCase>);

TEST(MenuJsonTest, StringsAreEscaped) {
    struct Case {
        std::string text;
        std::string json;
    };
    // Strings holding control bytes are built with an explicit length, since the NUL would
    // otherwise end the literal.
    const Case cases[] = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\tc\\", R"("C:\\tc\\")"},
        {std::string("a\tb\r\n\x01\x1f", 7), R"("a\u0009b\u000d\u000a\u0001\u001f")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x7f", "\"\x7f\""},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "\"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"bad \xC3 \xFF end", "\"bad \xEF\xBF\xBD \xEF\xBF\xBD end\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cli::JsonString(c.text), c.json) << c.text;
    }
}

}  // namespace
}  // namespace vexlo
