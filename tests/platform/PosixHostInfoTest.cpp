/*
 * Tests how ResolveHostPlaces turns options and the HOME, WINEPREFIX, XDG_CONFIG_HOME and TMPDIR
 * variables into a Wine prefix and configuration, program and temporary folders. It also tests
 * what a PosixHostInfo built from those places reports. Each PosixHostInfo needs HostPlaces plus a
 * PosixFileSystem, a WineRegistry and IconvCodePages, so the tests build those first. The fixture
 * points HOME at a temporary folder and clears the other two variables, so the machine's own
 * settings cannot change the results.
 */
#include "platform/posix/PosixHostInfo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ScopedVariable.h"
#include "platform/posix/IconvCodePages.h"
#include "platform/posix/WineRegistry.h"
#include "support/FakeWinePrefix.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

namespace fs = std::filesystem;
using test::ScopedVariable;

// The expected prefixes are canonical, so the cases require resolution to return the prefix with
// links resolved and no trailing slash.
std::string Canonical(const fs::path& path) {
    return fs::canonical(path).string();
}

class PosixHostInfoTest : public ::testing::Test {
protected:
    // ~/.wine must exist for the default case to find a prefix, and other/prefix is a second
    // existing prefix for the variable and option cases.
    void SetUp() override {
        fs::create_directories(home_.path() / ".wine");
        fs::create_directories(other_.path() / "prefix");
    }

    test::TempFolder home_;
    test::TempFolder other_;
    // Members are built in declaration order, so home_ exists before HOME is pointed at it.
    ScopedVariable homeVariable_{"HOME", home_.path().string()};
    ScopedVariable winePrefix_{"WINEPREFIX", std::nullopt};
    ScopedVariable xdg_{"XDG_CONFIG_HOME", std::nullopt};
};

TEST_F(PosixHostInfoTest, FindsTheWinePrefix) {
    const std::string homeWine = Canonical(home_.path() / ".wine");
    const std::string other = Canonical(other_.path() / "prefix");
    struct Case {
        std::string what;
        std::optional<std::string> option;
        std::optional<std::string> variable;
        std::optional<std::string> prefix;
    };
    // Order of precedence: the option, then WINEPREFIX, then ~/.wine. For example, option other
    // with variable homeWine gives other. An empty option means no prefix, while an empty variable
    // counts as unset.
    const std::vector<Case> cases = {
        {"~/.wine", std::nullopt, std::nullopt, homeWine},
        {"WINEPREFIX", std::nullopt, other, other},
        {"WINEPREFIX with a trailing slash", std::nullopt, other + "/", other},
        // A WINEPREFIX that names nothing is no prefix; ~/.wine does not stand in for it.
        {"WINEPREFIX naming nothing", std::nullopt, other + "/missing", std::nullopt},
        {"empty WINEPREFIX", std::nullopt, "", homeWine},
        {"option", other, homeWine, other},
        {"option for no prefix", "", other, std::nullopt},
    };
    for (const auto& c : cases) {
        // Set per case, so each case starts again from the fixture's cleared WINEPREFIX.
        ScopedVariable variable("WINEPREFIX", c.variable);
        HostPlatformOptions options;
        options.winePrefix = c.option;
        EXPECT_EQ(ResolveHostPlaces(options).winePrefix, c.prefix) << c.what;
    }

    // The folder is empty, so remove succeeds. With no variable and no option left, the default is
    // used only when ~/.wine exists.
    fs::remove(home_.path() / ".wine");
    EXPECT_EQ(ResolveHostPlaces({}).winePrefix, std::nullopt);
}

// Whether the program's folder takes the settings is asked of the system for the current user:
// root may write a folder without write bits, another user may not write root's folder that
// has them.
TEST_F(PosixHostInfoTest, ProgramFolderWritableForTheCurrentUser) {
    PosixFileSystem files;
    IconvCodePages codePages;
    WineRegistry registry(files, std::nullopt, other_.path().string() + "/registry.ini");
    const auto writable = [&](const std::string& folder) {
        HostPlatformOptions options;
        options.programFolder = folder;
        options.installedBuild = false;
        return PosixHostInfo(ResolveHostPlaces(options), files, registry, codePages)
            .programFolderWritable();
    };
    // Root may write the folder that has no write bits, so the expectation for closed follows the
    // effective user.
    const bool root = ::geteuid() == 0;
    const fs::path open = other_.path() / "open";
    const fs::path closed = other_.path() / "closed";
    fs::create_directories(open);
    fs::create_directories(closed);
    fs::permissions(closed, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(writable(open.string()));
    EXPECT_EQ(writable(closed.string()), root) << "no write bits";
    if (!root) {
        // /usr/bin normally belongs to root with only the owner's write bit, so a plain user must
        // get false even though the folder exists.
        EXPECT_FALSE(writable("/usr/bin")) << "write bits of its owner only";
    }
    EXPECT_FALSE(writable((other_.path() / "missing").string()));
    // Gives the owner's bits back before the temporary folders are removed.
    fs::permissions(closed, fs::perms::owner_all);
}

TEST_F(PosixHostInfoTest, FoldersForConfigurationProgramAndTemporaryFiles) {
    const std::string home = home_.path().string();
    {
        const HostPlaces places = ResolveHostPlaces({});
        EXPECT_EQ(places.configFolder, home + "/.config/vexlo-tc-editors");
        // By default the program folder is the folder holding the running executable, as
        // /proc/self/exe names it.
        EXPECT_EQ(places.programFolder, fs::canonical("/proc/self/exe").parent_path().string());
    }
    {
        // The trailing slash is dropped, and a relative XDG_CONFIG_HOME is ignored in favour of
        // HOME/.config. The second ScopedVariable replaces the first inside this block.
        ScopedVariable xdg("XDG_CONFIG_HOME", other_.path().string() + "/");
        EXPECT_EQ(ResolveHostPlaces({}).configFolder, other_.path().string() + "/vexlo-tc-editors");
        ScopedVariable relative("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(ResolveHostPlaces({}).configFolder, home + "/.config/vexlo-tc-editors");
    }
    HostPlatformOptions options;
    options.configHome = other_.path().string() + "/conf";
    // "/opt/vexlo/" comes back as "/opt/vexlo" even though it need not exist, so it is trimmed,
    // not canonicalised.
    options.programFolder = "/opt/vexlo/";
    const HostPlaces places = ResolveHostPlaces(options);
    EXPECT_EQ(places.configFolder, other_.path().string() + "/conf/vexlo-tc-editors");
    EXPECT_EQ(places.programFolder, "/opt/vexlo");

    PosixFileSystem files;
    IconvCodePages codePages;
    WineRegistry registry(files, std::nullopt, places.configFolder + "/registry.ini");
    PosixHostInfo host(places, files, registry, codePages);
    // The configuration folder is not made when the host is built; it is created on the first
    // userConfigFolder call.
    EXPECT_FALSE(fs::exists(places.configFolder));
    EXPECT_EQ(host.userConfigFolder(), places.configFolder);
    EXPECT_TRUE(fs::is_directory(places.configFolder));
    EXPECT_EQ(host.programFolder(), "/opt/vexlo");
    {
        // TMPDIR "/var/tmp/" gives "/var/tmp"; with TMPDIR unset, "/tmp" is used, and
        // options.tempFolder names the folder itself.
        ScopedVariable tmp("TMPDIR", "/var/tmp/");
        EXPECT_EQ(host.tempFolder(), "/var/tmp");
    }
    {
        ScopedVariable tmp("TMPDIR", std::nullopt);
        EXPECT_EQ(host.tempFolder(), "/tmp");
        options.tempFolder = other_.path().string() + "/scratch/";
        PosixHostInfo chosen(ResolveHostPlaces(options), files, registry, codePages);
        EXPECT_EQ(chosen.tempFolder(), other_.path().string() + "/scratch");
    }
    // Two calls in a row must give different seeds.
    EXPECT_NE(host.randomSeed(), host.randomSeed());
}

TEST(PosixHostInfo, AnsiCodePageOfThePrefix) {
    struct Case {
        std::optional<std::string> acp;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"1252", "windows-1252"},
        {"1251", "windows-1251"},
        {"1250", "windows-1250"},
        {"874", "windows-874"},
        {"936", "GBK"},
        {"932", "CP932"},
        {"949", "CP949"},
        {"950", "BIG5"},
        {" 1253 ", "windows-1253"},
        // A page iconv lacks, UTF-8, and nonsense fall back.
        {"65001", "windows-1252"},
        {"99999", "windows-1252"},
        {"", "windows-1252"},
        {"cp1251", "windows-1252"},
        {std::nullopt, "windows-1252"},
    };
    PosixFileSystem files;
    IconvCodePages codePages;
    test::TempFolder config;
    for (const auto& c : cases) {
        // A fresh prefix for each case keeps one case's registry from carrying over. For the
        // nullopt case no registry is written at all.
        test::FakeWinePrefix prefix;
        if (c.acp) {
            prefix.setAcp(*c.acp);
            prefix.writeRegistry();
        }
        HostPlaces places;
        places.winePrefix = prefix.path();
        places.configFolder = config.path().string();
        WineRegistry registry(files, places.winePrefix, config.file("registry.ini"));
        PosixHostInfo host(places, files, registry, codePages);
        EXPECT_EQ(host.ansiCodePage(), c.name) << c.acp.value_or("(none)");
        // Every name returned, fallback included, must open in iconv, so callers always get a
        // working converter.
        EXPECT_NE(codePages.open(host.ansiCodePage()), nullptr);
    }

    HostPlaces noPrefix;
    WineRegistry registry(files, std::nullopt, config.file("registry.ini"));
    // Without any prefix the answer is the same windows-1252 default.
    EXPECT_EQ(PosixHostInfo(noPrefix, files, registry, codePages).ansiCodePage(), "windows-1252");
}

}  // namespace
}  // namespace vexlo
