/*
 * Checks WineRegistry, which reads the Windows root keys from a Wine prefix's user.reg and
 * system.reg and keeps the program's own key, under HKEY_CURRENT_USER\Software\Vexlo_TC_Editors,
 * in an INI file of its own. Each test fills a FakeWinePrefix and calls writeRegistry() so the
 * files are on disk; only then is the WineRegistry built. The cases cover root key names and short
 * forms, HKEY_CLASSES_ROOT merging, the 32-bit view of machine keys, and the control set link.
 * They also cover rereading changed files, writes kept inside the own key, and running without a
 * prefix.
 */
#include "platform/posix/WineRegistry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeWinePrefix.h"
#include "support/TempFolder.h"

namespace vexlo {
namespace {

using T = RegistryValueType;

// A key relative to a hive, as FakeWinePrefix takes it; reads put a root key name in front.
constexpr const char* kTcKey = "Software\\Ghisler\\Total Commander";
// The subtree the tests below write to and delete from; writes anywhere else are expected to be
// refused.
constexpr const char* kOwnCommon = "HKEY_CURRENT_USER\\Software\\Vexlo_TC_Editors\\Common";

class WineRegistryTest : public ::testing::Test {
protected:
    // The INI file lies in the temporary config folder and does not exist until the first write.
    std::string ownFile() const { return config_.file("vexlo-tc-editors/registry.ini"); }

    // Building the fake prefix already writes empty user.reg and system.reg files.
    test::FakeWinePrefix prefix_;
    test::TempFolder config_;
    PosixFileSystem files_;
};

struct ReadCase {
    std::string key;
    std::string name;
    std::optional<RegistryValue> value;
};

// Presence is asserted first so the dereferences below only run when both sides hold a value; key
// and name are printed on failure.
void ExpectReads(WineRegistry& registry, const std::vector<ReadCase>& cases) {
    for (const auto& c : cases) {
        const auto value = registry.readValue(c.key, c.name);
        ASSERT_EQ(value.has_value(), c.value.has_value()) << c.key << " / " << c.name;
        if (value) {
            EXPECT_EQ(value->type, c.value->type) << c.key << " / " << c.name;
            EXPECT_EQ(value->text, c.value->text) << c.key << " / " << c.name;
        }
    }
}

TEST_F(WineRegistryTest, ReadsTheUsersAndTheMachinesFiles) {
    prefix_.setUserValue(kTcKey, "InstallDir", "C:\\Program Files\\totalcmd");
    prefix_.setUserValue(kTcKey, "IniFileName", "%APPDATA%\\GHISLER\\wincmd.ini", T::ExpandString);
    prefix_.setUserValue(kTcKey, "Windows", "30", T::Dword);
    prefix_.setUserValue(kTcKey, "", "default");
    prefix_.setUserValue(kTcKey,
                         "\xC3\x9C"
                         "bersicht",
                         "Men\xC3\xBC \xE4\xB8\xAD");  // Übersicht
    // A raw line the fake does not escape, with a hex(2) value continued onto a second line, so
    // joining of continuation lines is exercised.
    prefix_.addUserLine(kTcKey,
                        "\"Packed\"=hex(2):25,00,41,00,50,00,50,00,44,00,41,00,54,00,41,00,25,"
                        "00,5c,00,\\\n  74,00,63,00,00,00");
    // The same key in both files, so HKEY_CLASSES_ROOT shows which one comes first.
    prefix_.setUserValue("Software\\Classes\\.mnu", "", "user's menu file");
    prefix_.setSystemValue("Software\\Classes\\.mnu", "", "machine's menu file");
    prefix_.setSystemValue("Software\\Classes\\.ini", "", "inifile");
    // Only the Wow6432Node copy holds InstallDir; it is read below through the plain
    // HKEY_LOCAL_MACHINE path.
    prefix_.setSystemValue("Software\\Wow6432Node\\Ghisler\\Total Commander", "InstallDir",
                           "C:\\totalcmd32");
    prefix_.setSystemValue("Software\\Wine", "Version", "win10");
    // setAcp stores the code page under ControlSet001, which system.reg reaches only through its
    // CurrentControlSet link.
    prefix_.setAcp("1251");
    // The setters only change the fake's memory; nothing is on disk until this call.
    prefix_.writeRegistry();

    WineRegistry registry(files_, prefix_.path(), ownFile());
    const std::string user = "HKEY_CURRENT_USER\\Software\\Ghisler\\Total Commander";
    ExpectReads(
        registry,
        {
            {user, "InstallDir", RegistryValue{T::String, "C:\\Program Files\\totalcmd"}},
            {user, "IniFileName", RegistryValue{T::ExpandString, "%APPDATA%\\GHISLER\\wincmd.ini"}},
            {user, "Windows", RegistryValue{T::Dword, "30"}},
            {user, "", RegistryValue{T::String, "default"}},
            {user,
             "\xC3\xBC"
             "BERSICHT",
             RegistryValue{T::String, "Men\xC3\xBC \xE4\xB8\xAD"}},
            {user, "Packed", RegistryValue{T::ExpandString, "%APPDATA%\\tc"}},
            {"hkey_current_user\\SOFTWARE\\ghisler\\total commander", "installdir",
             RegistryValue{T::String, "C:\\Program Files\\totalcmd"}},
            {"HKCU\\Software\\Ghisler\\Total Commander\\", "windows",
             RegistryValue{T::Dword, "30"}},
            {user, "Missing", std::nullopt},
            {user + "\\Missing", "InstallDir", std::nullopt},
            // HKEY_CLASSES_ROOT: the user's classes first, then the machine's.
            {"HKEY_CLASSES_ROOT\\.mnu", "", RegistryValue{T::String, "user's menu file"}},
            {"HKEY_CLASSES_ROOT\\.INI", "", RegistryValue{T::String, "inifile"}},
            {"HKEY_LOCAL_MACHINE\\Software\\Classes\\.mnu", "",
             RegistryValue{T::String, "machine's menu file"}},
            {"HKEY_LOCAL_MACHINE\\Software\\Wine", "Version", RegistryValue{T::String, "win10"}},
            // A 32-bit program's machine-wide values in a 64-bit prefix.
            {"HKEY_LOCAL_MACHINE\\Software\\Ghisler\\Total Commander", "InstallDir",
             RegistryValue{T::String, "C:\\totalcmd32"}},
            // Wine keeps CurrentControlSet as a link to ControlSet001.
            {"HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Nls\\CodePage", "ACP",
             RegistryValue{T::String, "1251"}},
            {"HKEY_LOCAL_MACHINE\\System\\ControlSet001\\Control\\Nls\\CodePage", "acp",
             RegistryValue{T::String, "1251"}},
            // The user's and the machine's files are not mixed up.
            {"HKEY_LOCAL_MACHINE\\Software\\Ghisler\\Total Commander", "IniFileName", std::nullopt},
            {"HKEY_CURRENT_USER\\Software\\Wine", "Version", std::nullopt},
            {"HKEY_USERS\\.Default\\Software\\Wine", "Version", std::nullopt},
            {"HKEY_NOWHERE\\Software\\Ghisler\\Total Commander", "InstallDir", std::nullopt},
            {"Software\\Ghisler\\Total Commander", "InstallDir", std::nullopt},
            {"", "", std::nullopt},
        });

    // Names come back as written and in the order written, though the lookups above used other
    // cases.
    std::vector<std::string> names;
    for (const auto& [name, value] : registry.values("HKCU\\" + std::string(kTcKey))) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"InstallDir", "IniFileName", "Windows", "",
                                               "\xC3\x9C"
                                               "bersicht",
                                               "Packed"}));
}

// One WineRegistry is kept across changes to user.reg, so it must pick up a rewritten file and
// forget a removed one without being rebuilt.
TEST_F(WineRegistryTest, RereadsAFileOnlyWhenItChanged) {
    prefix_.setUserValue(kTcKey, "InstallDir", "C:\\old");
    prefix_.writeRegistry();
    WineRegistry registry(files_, prefix_.path(), ownFile());
    const std::string key = "HKEY_CURRENT_USER\\" + std::string(kTcKey);
    EXPECT_EQ(registry.readValue(key, "InstallDir")->text, "C:\\old");

    prefix_.setUserValue(kTcKey, "IniFileName", "C:\\new\\wincmd.ini");
    prefix_.writeRegistry();
    // IniFileName did not exist at the first read, so finding it proves the file was read again.
    EXPECT_EQ(registry.readValue(key, "IniFileName")->text, "C:\\new\\wincmd.ini");

    std::filesystem::remove(std::filesystem::path(prefix_.path()) / "user.reg");
    // With user.reg gone, the earlier value is not served from memory.
    EXPECT_EQ(registry.readValue(key, "InstallDir"), std::nullopt);
}

TEST_F(WineRegistryTest, OwnKeyLivesInItsIniFile) {
    // What Wine's files say about the program's key does not count.
    prefix_.setUserValue("Software\\Vexlo_TC_Editors\\Common", "IniFileName", "from Wine");
    prefix_.writeRegistry();
    const std::string userReg = test::ReadBytes(prefix_.path() + "/user.reg");
    {
        WineRegistry registry(files_, prefix_.path(), ownFile());
        // The value Wine's file holds for the own key is not seen.
        EXPECT_EQ(registry.readValue(kOwnCommon, "IniFileName"), std::nullopt);
        // A read alone does not create the INI file.
        EXPECT_FALSE(std::filesystem::exists(ownFile()));

        ASSERT_TRUE(registry.writeValue(kOwnCommon, "IniFileName", ".\\Vexlo.ini", T::String));
        // A negative DWORD is kept in its 32-bit unsigned form: -1 is stored as 4294967295.
        ASSERT_TRUE(registry.writeValue(kOwnCommon, "Count", "-1", T::Dword));
        // Root name, key names and a trailing separator are accepted in any case; the new subkey
        // becomes section common\Sub, spelled as written here.
        ASSERT_TRUE(registry.writeValue("hkcu\\software\\vexlo_tc_editors\\common\\Sub\\", "Tools",
                                        "%COMMANDER_PATH%\\tools", T::ExpandString));
        // The own key itself maps to the section with the empty name, and the default value to an
        // empty INI name.
        ASSERT_TRUE(registry.writeValue("HKEY_CURRENT_USER\\Software\\Vexlo_TC_Editors", "", "root",
                                        T::String));
        // A name differing only in case replaces IniFileName in place, keeping its first spelling
        // and position.
        ASSERT_TRUE(registry.writeValue(kOwnCommon, "iniFILEname", ".\\Other.ini", T::String));
    }
    // Sections are named relative to the own key and separated by blank lines; DWORDs carry a
    // dword: prefix and expandable strings an expand: prefix.
    EXPECT_EQ(test::ReadBytes(ownFile()),
              "[Common]\n"
              "IniFileName=.\\Other.ini\n"
              "Count=dword:4294967295\n"
              "\n"
              "[common\\Sub]\n"  // named as first written
              "Tools=expand:%COMMANDER_PATH%\\tools\n"
              "\n"
              "[]\n"
              "=root\n");

    // A fresh WineRegistry reads back what the first one wrote, ignoring case in keys and names.
    WineRegistry registry(files_, prefix_.path(), ownFile());
    ExpectReads(registry, {
                              {kOwnCommon, "IniFileName", RegistryValue{T::String, ".\\Other.ini"}},
                              {"HKCU\\SOFTWARE\\VEXLO_TC_EDITORS\\COMMON", "count",
                               RegistryValue{T::Dword, "4294967295"}},
                              {std::string(kOwnCommon) + "\\sub", "Tools",
                               RegistryValue{T::ExpandString, "%COMMANDER_PATH%\\tools"}},
                              {"HKEY_CURRENT_USER\\Software\\Vexlo_TC_Editors", "",
                               RegistryValue{T::String, "root"}},
                          });

    // Deleting a key also removes its subkeys but leaves the parent and its value.
    EXPECT_TRUE(registry.deleteKey(kOwnCommon));
    ExpectReads(registry, {{kOwnCommon, "IniFileName", std::nullopt},
                           {std::string(kOwnCommon) + "\\Sub", "Tools", std::nullopt},
                           {"HKEY_CURRENT_USER\\Software\\Vexlo_TC_Editors", "",
                            RegistryValue{T::String, "root"}}});
    // Deleting a key that is already gone still reports success.
    EXPECT_TRUE(registry.deleteKey(kOwnCommon));  // already gone
    EXPECT_EQ(test::ReadBytes(ownFile()), "[]\n=root\n");
    EXPECT_EQ(test::ReadBytes(prefix_.path() + "/user.reg"), userReg);
}

TEST_F(WineRegistryTest, WritesNothingOutsideItsOwnKey) {
    prefix_.setUserValue(kTcKey, "InstallDir", "C:\\totalcmd");
    prefix_.writeRegistry();
    const std::string userReg = test::ReadBytes(prefix_.path() + "/user.reg");
    const std::string systemReg = test::ReadBytes(prefix_.path() + "/system.reg");
    WineRegistry registry(files_, prefix_.path(), ownFile());

    // Outside the own key: a sibling that only starts with its name, the same path under
    // HKEY_LOCAL_MACHINE, an unknown root, and the empty key.
    for (const std::string key :
         {"HKEY_CURRENT_USER\\Software\\Ghisler\\Total Commander", "HKEY_CURRENT_USER\\Software",
          "HKEY_CURRENT_USER\\Software\\Vexlo_TC_EditorsX", "HKEY_CURRENT_USER\\Vexlo_TC_Editors",
          "HKEY_LOCAL_MACHINE\\Software\\Vexlo_TC_Editors\\Common", "HKEY_NOWHERE\\Software", ""}) {
        EXPECT_FALSE(registry.writeValue(key, "InstallDir", "C:\\elsewhere", T::String)) << key;
        EXPECT_FALSE(registry.deleteKey(key)) << key;
    }
    // A DWORD must be a number.
    for (const std::string number : {"", "abc", "4294967296", "-2147483649", "1.5"}) {
        // Refused as DWORD text: empty, letters, above 4294967295, below -2147483648, and a
        // fraction.
        EXPECT_FALSE(registry.writeValue(kOwnCommon, "Count", number, T::Dword)) << number;
    }
    EXPECT_EQ(test::ReadBytes(prefix_.path() + "/user.reg"), userReg);
    EXPECT_EQ(test::ReadBytes(prefix_.path() + "/system.reg"), systemReg);
    // Refused writes do not even create the INI file.
    EXPECT_FALSE(std::filesystem::exists(ownFile()));

    // A settings file that cannot be written is reported, and left as it was.
    ASSERT_TRUE(registry.writeValue(kOwnCommon, "IniFileName", "a", T::String));
    // Making the INI file read-only makes the next write fail.
    ASSERT_EQ(::chmod(ownFile().c_str(), 0444), 0);
    EXPECT_FALSE(registry.writeValue(kOwnCommon, "IniFileName", "b", T::String));
    // The failed write leaves the earlier value in what the registry reads back.
    EXPECT_EQ(registry.readValue(kOwnCommon, "IniFileName")->text, "a");
}

// With no prefix, Wine's values stay invisible even though the fake prefix holds them, while the
// own key still reads and writes.
TEST_F(WineRegistryTest, WithoutPrefixOnlyTheOwnKeyExists) {
    prefix_.setUserValue(kTcKey, "InstallDir", "C:\\totalcmd");
    prefix_.writeRegistry();
    WineRegistry registry(files_, std::nullopt, ownFile());
    EXPECT_FALSE(registry.hasPrefix());
    EXPECT_EQ(registry.readValue("HKEY_CURRENT_USER\\" + std::string(kTcKey), "InstallDir"),
              std::nullopt);
    EXPECT_TRUE(registry.values("HKEY_CURRENT_USER\\" + std::string(kTcKey)).empty());
    ASSERT_TRUE(registry.writeValue(kOwnCommon, "IniFileName", "Z:\\home\\u\\v.ini", T::String));
    EXPECT_EQ(registry.readValue(kOwnCommon, "IniFileName")->text, "Z:\\home\\u\\v.ini");
}

}  // namespace
}  // namespace vexlo
