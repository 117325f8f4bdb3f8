#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"
#include "support/TempFolder.h"

namespace vexlo::test {

// A Wine prefix in a temporary folder, laid out as Wine lays one out: dosdevices/c: links to
// ../drive_c and dosdevices/z: to /, drive_c/windows exists, and user.reg and system.reg are
// written in Wine's own format (header, time stamps, doubled backslashes, \x escapes, and
// System\CurrentControlSet as a link to System\ControlSet001). Removed with everything in it
// when the object goes away.
//
//     FakeWinePrefix prefix;
//     prefix.addFile("C:\\Program Files\\totalcmd\\TOTALCMD.EXE", "MZ");
//     prefix.setUserValue("Software\\Ghisler\\Total Commander", "InstallDir",
//                         "C:\\Program Files\\totalcmd");
//     prefix.setAcp("1251");
//     prefix.writeRegistry();
//     HostPlatformOptions options;
//     options.winePrefix = prefix.path();
class FakeWinePrefix {
public:
    FakeWinePrefix();

    // The prefix folder (the value WINEPREFIX would have).
    std::string path() const;
    // The host path of a path on drive C:, Z: or a drive added with addDrive.
    std::string hostPath(const std::string& tcPath) const;

    // Writes a file, creating the folders on its way; returns its host path.
    std::string addFile(const std::string& tcPath, std::string_view bytes = {});
    // Creates a folder and the ones above it; returns its host path.
    std::string addFolder(const std::string& tcPath);
    // Adds dosdevices/<letter>: as a link to `target`, written as given (relative to
    // dosdevices, or absolute).
    void addDrive(char letter, const std::string& target);

    // Values for user.reg (keys relative to HKEY_CURRENT_USER) and system.reg (relative to
    // HKEY_LOCAL_MACHINE). An empty name is the key's default value. A DWORD is given in
    // decimal. Keys under System\CurrentControlSet are stored under System\ControlSet001, as
    // Wine stores them.
    void setUserValue(const std::string& key, const std::string& name, const std::string& value,
                      RegistryValueType type = RegistryValueType::String);
    void setSystemValue(const std::string& key, const std::string& name, const std::string& value,
                        RegistryValueType type = RegistryValueType::String);
    // Adds a line as it is to a key, for value forms the setters do not write (hex:, ...).
    void addUserLine(const std::string& key, const std::string& line);
    void addSystemLine(const std::string& key, const std::string& line);
    // The ANSI code page, ACP under System\CurrentControlSet\Control\Nls\CodePage.
    void setAcp(const std::string& codePage);

    // Writes user.reg and system.reg from the values set so far. The constructor writes them
    // once with nothing in them.
    void writeRegistry() const;

    // A text as Wine writes it between quotes: non-ASCII as \x escapes of UTF-16 code units.
    static std::string EscapeLikeWine(std::string_view utf8, std::string_view delimiters = "\"");

private:
    struct KeyContents {
        std::vector<std::string> lines;
    };
    using Hive = std::map<std::string, KeyContents>;

    static void setValue(Hive& hive, const std::string& key, const std::string& name,
                         const std::string& value, RegistryValueType type);
    static std::string StoredKey(const std::string& key);
    void writeHive(const Hive& hive, const std::string& file, const std::string& header,
                   bool withControlSetLink) const;

    TempFolder folder_;
    std::map<char, std::string> drives_;  // upper-case letter -> host folder
    Hive user_;
    Hive system_;
};

}  // namespace vexlo::test
