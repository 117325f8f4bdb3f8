/*
 * Checks how PosixEnvironment answers variable() lookups. Without a registry it reads the host
 * environment, matching names regardless of case, and shows PATH as folders on drive Z:. With a
 * Wine prefix registry it builds what Windows would have: system Environment values first, then
 * user values, Volatile Environment, profile folders, SystemRoot and windir defaults, and %NAME%
 * expansion. In that mode host variables are hidden except COMMANDER_PATH and COMMANDER_INI, which
 * are laid over the registry's. ExpandVariables is tested separately with a plain lookup function.
 */
#include "platform/posix/PosixEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ScopedVariable.h"
#include "platform/posix/PosixPathMap.h"
#include "support/FakeWinePrefix.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

using T = RegistryValueType;
using test::ScopedVariable;

// One expected lookup; an empty optional means the variable must not exist.
struct VariableCase {
    std::string name;
    std::optional<std::string> value;
};

// Checks every case, naming the variable in any failure.
void ExpectVariables(Environment& environment, const std::vector<VariableCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(environment.variable(c.name), c.value) << c.name;
    }
}

// Each ScopedVariable sets a host variable, or removes it when given nullopt, for this test only.
TEST(PosixEnvironment, WithoutPrefixIsTheHostsMatchedWithoutRegardToCase) {
    ScopedVariable path("VEXLO_TEST_Path", "C:\\x=y");
    ScopedVariable upper("VEXLO_TEST_BOTH", "upper");
    ScopedVariable mixed("VEXLO_TEST_Both", "mixed");
    // An empty value is set, not missing, and must come back as an empty string.
    ScopedVariable empty("VEXLO_TEST_EMPTY", "");
    ScopedVariable missing("VEXLO_TEST_MISSING", std::nullopt);
    // A Cyrillic name that only a Unicode-aware fold can match with its lowercase spelling.
    ScopedVariable cyrillic("VEXLO_TEST_\xD0\x9F", "cyrillic");

    PosixPathMap paths;
    PosixEnvironment environment(paths);
    // A prefix of a name does not match, and neither does a name with "=" in it, so host entries
    // are not split at the wrong "=". The empty name finds nothing.
    ExpectVariables(environment, {
                                     {"VEXLO_TEST_Path", "C:\\x=y"},
                                     {"vexlo_test_path", "C:\\x=y"},
                                     {"VEXLO_TEST_PATH", "C:\\x=y"},
                                     // An exact match wins over one that differs in case.
                                     {"VEXLO_TEST_BOTH", "upper"},
                                     {"VEXLO_TEST_Both", "mixed"},
                                     {"vexlo_test_empty", ""},
                                     {"vexlo_test_\xD0\xBF", "cyrillic"},
                                     {"VEXLO_TEST_MISSING", std::nullopt},
                                     {"VEXLO_TEST_PAT", std::nullopt},
                                     {"VEXLO_TEST_PATH=C:\\x", std::nullopt},
                                     {"", std::nullopt},
                                 });
}

TEST(PosixEnvironment, WithoutPrefixPathListsFoldersOnDriveZ) {
    PosixPathMap paths;
    // Built before PATH is set, and it sees both values set below, so the host PATH is read at
    // each lookup.
    PosixEnvironment environment(paths);
    {
        // The empty entry and the relative entry are dropped. Each absolute folder gets "Z:",
        // slashes become backslashes and doubled slashes collapse. A trailing slash stays as a
        // trailing backslash, and entries are joined with ";".
        ScopedVariable path("PATH", "/usr/local/bin::relative/bin:/opt/tc bin/:/usr//bin");
        // The host variable is PATH, yet any spelling of the name finds it.
        for (const std::string name : {"PATH", "Path", "path"}) {
            EXPECT_EQ(environment.variable(name),
                      "Z:\\usr\\local\\bin;Z:\\opt\\tc bin\\;Z:\\usr\\bin")
                << name;
        }
    }
    // An empty host PATH gives an empty value, not a missing one.
    ScopedVariable path("PATH", "");
    EXPECT_EQ(environment.variable("Path"), "");
}

// A prefix whose registry holds environments as Wine keeps them.
class PosixEnvironmentPrefix : public ::testing::Test {
protected:
    // Registry key holding the machine-wide variables, read from the prefix's system hive.
    static constexpr const char* kSystem =
        "System\\CurrentControlSet\\Control\\Session Manager\\Environment";

    // The system values are written in ExpandString form where they refer to %SystemRoot%, which
    // the environment has to supply itself. Plain strings such as OS and ProgramData can then be
    // referred to by user values.
    void SetUp() override {
        prefix_.setSystemValue(kSystem, "PATH", "%SystemRoot%\\system32;%SystemRoot%",
                               T::ExpandString);
        prefix_.setSystemValue(kSystem, "TEMP", "%SystemRoot%\\temp", T::ExpandString);
        prefix_.setSystemValue(kSystem, "ComSpec", "%SystemRoot%\\system32\\cmd.exe",
                               T::ExpandString);
        prefix_.setSystemValue(kSystem, "OS", "Windows_NT");
        prefix_.setSystemValue(kSystem, "ProgramData", "C:\\ProgramData");
        prefix_.setSystemValue(kSystem, "Commander_Path", "C:\\from registry");
        // The user's Path is appended to the system PATH rather than replacing it.
        prefix_.setUserValue("Environment", "Path", "C:\\tools;%BASE%\\bin", T::ExpandString);
        // Expanded after the plain strings of the same key, whatever their order.
        prefix_.setUserValue("Environment", "TOOLS", "%BASE%\\tools", T::ExpandString);
        prefix_.setUserValue("Environment", "BASE", "D:\\base");
        // USERPROFILE is not given in this prefix, so this reference stays unexpanded.
        prefix_.setUserValue("Environment", "TEMP", "%USERPROFILE%\\Temp", T::ExpandString);
        prefix_.setUserValue("Environment", "Odd", "50% of %OS%", T::ExpandString);
        // A plain string is never expanded, even if it names a known variable.
        prefix_.setUserValue("Environment", "Stays", "%ProgramData%", T::String);
        prefix_.setUserValue("Volatile Environment", "APPDATA", "C:\\users\\u\\AppData\\Roaming");
        prefix_.setUserValue("Volatile Environment", "\xC3\x9C", "\xE4\xB8\xAD");
        // Writes the hive files before any test body builds a WineRegistry on the prefix.
        prefix_.writeRegistry();
    }

    test::FakeWinePrefix prefix_;
    test::TempFolder config_;
    PosixFileSystem files_;
    // The host COMMANDER_* variables are removed so that only the registry's values show, unless a
    // test sets them again.
    ScopedVariable commanderPath_{"COMMANDER_PATH", std::nullopt};
    ScopedVariable commanderIni_{"COMMANDER_INI", std::nullopt};
    // A host-only variable that the Windows-side environment has to hide.
    ScopedVariable hostOnly_{"VEXLO_TEST_HOST_ONLY", "host"};
};

// SystemRoot defaults to C:\windows, and windir and ComSpec follow from it. Commander_Path comes
// from the registry because the host has none.
TEST_F(PosixEnvironmentPrefix, BuildsTheEnvironmentWindowsWould) {
    PosixPathMap paths(prefix_.path());
    WineRegistry registry(files_, prefix_.path(), config_.file("registry.ini"));
    PosixEnvironment environment(paths, &registry);
    ExpectVariables(environment,
                    {
                        {"SystemRoot", "C:\\windows"},
                        {"windir", "C:\\windows"},
                        {"WINDIR", "C:\\windows"},
                        {"ComSpec", "C:\\windows\\system32\\cmd.exe"},
                        {"os", "Windows_NT"},
                        // The user's Path after the system's.
                        {"PATH", "C:\\windows\\system32;C:\\windows;C:\\tools;D:\\base\\bin"},
                        {"path", "C:\\windows\\system32;C:\\windows;C:\\tools;D:\\base\\bin"},
                        {"TOOLS", "D:\\base\\tools"},
                        // Other user variables replace the system's; unknown names stay as written.
                        {"TEMP", "%USERPROFILE%\\Temp"},
                        {"Odd", "50% of %OS%"},  // the first pair of "%" is taken
                        {"Stays", "%ProgramData%"},
                        {"APPDATA", "C:\\users\\u\\AppData\\Roaming"},
                        {"\xC3\xBC", "\xE4\xB8\xAD"},
                        {"Commander_Path", "C:\\from registry"},
                        {"Commander_INI", std::nullopt},
                        // The host's own variables are not the Windows side's.
                        {"VEXLO_TEST_HOST_ONLY", std::nullopt},
                        {"HOME", std::nullopt},
                        {"", std::nullopt},
                    });
}

TEST(PosixEnvironmentProfile, ProfileFoldersComeFromTheShellFolders) {
    // Wine keeps APPDATA and its kin out of its Environment keys, and TEMP refers to them.
    test::FakeWinePrefix prefix;
    test::TempFolder config;
    prefix.setUserValue("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                        "AppData", "C:\\users\\u\\AppData\\Roaming");
    prefix.setUserValue("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                        "Local AppData", "C:\\users\\u\\AppData\\Local");
    prefix.setUserValue("Environment", "TEMP", "%USERPROFILE%\\Temp", T::ExpandString);
    prefix.writeRegistry();
    ScopedVariable user("USER", "u");
    PosixFileSystem files;
    PosixPathMap paths(prefix.path());
    WineRegistry registry(files, prefix.path(), config.file("registry.ini"));
    PosixEnvironment environment(paths, &registry);
    ExpectVariables(environment, {
                                     {"APPDATA", "C:\\users\\u\\AppData\\Roaming"},
                                     {"LOCALAPPDATA", "C:\\users\\u\\AppData\\Local"},
                                     {"USERPROFILE", "C:\\users\\u"},
                                     {"TEMP", "C:\\users\\u\\Temp"},
                                     {"USERNAME", "u"},
                                 });
}

// addFolder returns the host path of a folder inside the prefix's drive C:.
TEST_F(PosixEnvironmentPrefix, HostCommanderVariablesAreLaidOver) {
    const std::string totalcmd =
        prefix_.addFolder("C:\\Program Files\\totalcmd");  // a host path on drive C:
    PosixPathMap paths(prefix_.path());
    WineRegistry registry(files_, prefix_.path(), config_.file("registry.ini"));
    PosixEnvironment environment(paths, &registry);

    // Set after the environment is built and still seen, so host values are not captured at
    // construction. The host path is mapped back to its Windows form, while a value already in
    // Windows form is kept. The mixed-case host name "Commander_Ini" still matches.
    ScopedVariable commanderPath("COMMANDER_PATH", totalcmd);
    ScopedVariable commanderIni("Commander_Ini", "C:\\users\\u\\wincmd.ini");
    ExpectVariables(environment, {
                                     {"Commander_Path", "C:\\Program Files\\totalcmd"},
                                     {"COMMANDER_PATH", "C:\\Program Files\\totalcmd"},
                                     {"commander_ini", "C:\\users\\u\\wincmd.ini"},
                                     {"windir", "C:\\windows"},
                                 });
}

// Three prefixes show where SystemRoot and windir come from: the empty default, the Windows NT
// CurrentVersion key, and an explicit windir value.
TEST(PosixEnvironmentDefaults, SystemRootFromThePrefixOrCWindows) {
    PosixFileSystem files;
    test::TempFolder config;
    {
        test::FakeWinePrefix prefix;  // nothing in the registry
        PosixPathMap paths(prefix.path());
        WineRegistry registry(files, prefix.path(), config.file("registry.ini"));
        PosixEnvironment environment(paths, &registry);
        // With nothing in the registry the defaults still exist, but PATH does not.
        ExpectVariables(
            environment,
            {{"SystemRoot", "C:\\windows"}, {"windir", "C:\\windows"}, {"PATH", std::nullopt}});
    }
    {
        test::FakeWinePrefix prefix;
        // SystemRoot taken from the prefix replaces the C:\windows default, and windir follows it.
        prefix.setSystemValue("Software\\Microsoft\\Windows NT\\CurrentVersion", "SystemRoot",
                              "D:\\WINNT");
        prefix.setSystemValue("System\\CurrentControlSet\\Control\\Session Manager\\Environment",
                              "PATH", "%SystemRoot%\\system32;%windir%", T::ExpandString);
        prefix.writeRegistry();
        PosixPathMap paths(prefix.path());
        WineRegistry registry(files, prefix.path(), config.file("registry.ini"));
        PosixEnvironment environment(paths, &registry);
        // windir is not known yet while PATH is expanded.
        ExpectVariables(environment, {{"SystemRoot", "D:\\WINNT"},
                                      {"windir", "D:\\WINNT"},
                                      {"PATH", "D:\\WINNT\\system32;%windir%"}});
    }
    {
        test::FakeWinePrefix prefix;
        prefix.setSystemValue("System\\CurrentControlSet\\Control\\Session Manager\\Environment",
                              "windir", "E:\\windows", T::ExpandString);
        prefix.writeRegistry();
        PosixPathMap paths(prefix.path());
        WineRegistry registry(files, prefix.path(), config.file("registry.ini"));
        PosixEnvironment environment(paths, &registry);
        // An explicit windir overrides the one derived from SystemRoot but does not change
        // SystemRoot.
        ExpectVariables(environment, {{"SystemRoot", "C:\\windows"}, {"windir", "E:\\windows"}});
    }
}

// The lookup knows only A, so each case shows what is kept when a reference is unknown, unclosed
// or empty.
TEST(PosixEnvironmentExpand, KeepsWhatItCannotExpand) {
    const auto lookup = [](const std::string& name) -> std::optional<std::string> {
        if (name == "A") {
            return "alpha";
        }
        return std::nullopt;
    };
    // In "%B%\%A%" the unknown B is kept as written and scanning continues, so A is still
    // expanded. In "50% %A%" the first "%" pair encloses " ", which is unknown and kept, and the
    // "%" left after A has no partner.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"%A%\\x", "alpha\\x"},
        {"%A%%A%", "alphaalpha"},
        {"%B%\\%A%", "%B%\\alpha"},
        {"100%", "100%"},
        {"%A", "%A"},
        {"50% %A%", "50% %A%"},
        {"%%", "%%"},
        {"", ""},
        {"no variables", "no variables"},
    };
    for (const auto& [text, expanded] : cases) {
        EXPECT_EQ(ExpandVariables(text, lookup), expanded) << text;
    }
}

}  // namespace
}  // namespace vexlo
