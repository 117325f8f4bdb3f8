#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "platform/posix/OwnKeyFile.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/posix/WineRegistryFile.h"

namespace vexlo {

// The registry on Linux. Reads come from the Wine prefix's user.reg (HKEY_CURRENT_USER) and
// system.reg (HKEY_LOCAL_MACHINE); HKEY_CLASSES_ROOT is Software\Classes of the user's, then of
// the machine's. Those files are never written: Wine may be running and owns them. Each is
// parsed once and again only when it changes on disk. Keys that Wine marks as links (such as
// System\CurrentControlSet) are followed, and a key missing under HKLM\Software is also looked
// for under Software\Wow6432Node, where 32-bit programs in a 64-bit prefix write.
//
// HKEY_CURRENT_USER\Software\Vexlo_TC_Editors and everything below it is the program's own and
// lives in `ownKeyFile` instead (see OwnKeyFile), with or without a prefix; it is the only
// part that can be written. Without a prefix, nothing else exists.
class WineRegistry : public Registry {
public:
    using NamedValue = WineRegistryFile::NamedValue;

    WineRegistry(PosixFileSystem& files, std::optional<std::string> winePrefix,
                 std::string ownKeyFile);

    std::optional<RegistryValue> readValue(const std::string& keyPath,
                                           const std::string& valueName) override;
    // Only under the program's own key. A DWORD must be a decimal number that fits 32 bits
    // (negative numbers stand for their two's complement, as a Long does).
    bool writeValue(const std::string& keyPath, const std::string& valueName,
                    const std::string& value, RegistryValueType type) override;
    // Only the program's own key and keys below it. Deleting a key that does not exist succeeds.
    bool deleteKey(const std::string& keyPath) override;

    // The values of a key in the order the file holds them, with their names as written;
    // empty when the key is missing. Not for the program's own key.
    std::vector<NamedValue> values(const std::string& keyPath);

    bool hasPrefix() const { return prefix_.has_value(); }

private:
    enum class Hive { User, Machine };
    struct Place {
        Hive hive;
        std::string path;  // relative to the hive's root
    };
    struct CachedFile {
        std::string path;
        FileStatus version;
        bool read = false;
        WineRegistryFile file;
    };

    // The places a key path may be found at, in the order they are tried; empty for an unknown
    // root, the own key, or without a prefix.
    std::vector<Place> places(const std::string& keyPath);
    // The place with the links on its way followed.
    Place followLinks(Place place);
    WineRegistryFile& hive(Hive which);
    // The own key's path below its root, when `keyPath` names it or a key below it.
    std::optional<std::string> ownSubkey(const std::string& keyPath) const;
    bool loadOwnKey();
    bool saveOwnKey();

    PosixFileSystem& files_;
    std::optional<std::string> prefix_;
    CachedFile user_;
    CachedFile machine_;
    std::string ownKeyPath_;
    FileStatus ownKeyVersion_;
    bool ownKeyRead_ = false;
    OwnKeyFile ownKey_;
};

}  // namespace vexlo
