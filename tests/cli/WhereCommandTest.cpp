/*
 * Runs the where subcommand on a host platform confined to a temporary folder and a fake process
 * list, and parses its "name: value" lines. Without a prefix every lookup must report "not found",
 * the program's settings file must be created in the program folder, and running instances must be
 * listed while the fake process receives no calls.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/WhereCommand.h"
#include "support/FakeTcProcess.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

// The "name: value" lines of the output.
std::map<std::string, std::vector<std::string>> Lines(const std::string& text) {
    // Splits each line at the first ": "; a name that occurs on several lines collects its values
    // in order.
    std::map<std::string, std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t colon = line.find(": ");
        lines[line.substr(0, colon)].push_back(line.substr(colon + 2));
    }
    return lines;
}

TEST(WhereCommandTest, WithoutWineNothingOfTotalCommanderIsFound) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "prog");
    HostPlatformOptions options;
    // An empty prefix and folders inside the temporary folder keep the run away from the real user
    // setup.
    options.winePrefix = "";
    options.configHome = (folder.path() / "config").string();
    options.programFolder = (folder.path() / "prog").string();
    test::FakeTcProcess tc;
    options.tcProcess = &tc;
    const auto platform = CreateHostPlatform(nullptr, options);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(cli::RunWhereCommand({}, *platform, out, err), 0) << err.str();
    auto lines = Lines(out.str());
    EXPECT_EQ(lines["program-folder"], std::vector<std::string>{*options.programFolder});
    EXPECT_EQ(lines["settings-file"],
              std::vector<std::string>{*options.programFolder + "/vexlo tc editors.ini"});
    for (const char* name : {"wine-prefix", "tc-folder", "wincmd-ini", "totalcmd-inc", "main-menu",
                             "main-menu-companion"}) {
        EXPECT_EQ(lines[name], std::vector<std::string>{"not found"}) << name;
    }
    EXPECT_EQ(lines["tc-running"], std::vector<std::string>{"no"});
    // The run itself creates the settings file it reports.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "prog" / "vexlo tc editors.ini"));

    // What the editor sees running, and nothing closed or started.
    tc.run("/wine/drive_c/totalcmd/TOTALCMD64.EXE");
    // Each running instance gets its own tc-running line, in the order the fake lists them.
    tc.instances.push_back({77, "TOTALCMD.EXE", ""});
    std::ostringstream seen;
    ASSERT_EQ(cli::RunWhereCommand({}, *platform, seen, err), 0) << err.str();
    EXPECT_EQ(Lines(seen.str())["tc-running"],
              (std::vector<std::string>{"4242 /wine/drive_c/totalcmd/TOTALCMD64.EXE",
                                        "77 TOTALCMD.EXE"}));
    // No calls reached the fake process, so where neither closed nor started anything.
    EXPECT_TRUE(tc.calls.empty());

    std::ostringstream usage;
    // An unknown option is refused with exit code 2.
    EXPECT_EQ(cli::RunWhereCommand({"--bogus"}, *platform, usage, err), 2);
}

}  // namespace
}  // namespace vexlo
