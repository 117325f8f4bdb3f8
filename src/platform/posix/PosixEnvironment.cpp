/*
 * Answers environment variable lookups for programs on the Windows side. Without a registry
 * prefix, variable reads the process environment, with PATH converted folder by folder through
 * paths_. With a prefix, buildFromRegistry fills variables_ on the first lookup, and each later
 * lookup reads only that list, whose names are stored after FoldCase. Either way, Commander_Path
 * and Commander_INI are first looked up in the process environment, and toTcPath converts them
 * when they are absolute host paths.
 */
#include "platform/posix/PosixEnvironment.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "core/text/CaseFold.h"

extern "C" char** environ;

namespace vexlo {

namespace {

// The keys are read in this order, and later keys override earlier ones. buildFromRegistry treats
// every index above 0 as a user key when joining Path.
constexpr std::array<const char*, 3> kEnvironmentKeys = {
    "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Session Manager\\Environment",
    "HKEY_CURRENT_USER\\Environment",
    "HKEY_CURRENT_USER\\Volatile Environment",
};
constexpr const char* kWindowsNtKey =
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char* kDefaultSystemRoot = "C:\\windows";
// Wine sets the profile variables when a program starts, from the user's shell folders; they
// are not in its Environment keys.
constexpr const char* kShellFoldersKey =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The profile folder above a shell folder that lies in it ("C:\users\u\AppData\Roaming").
std::optional<std::string> ProfileFolderOf(const std::string& appData) {
    for (const std::string_view tail : {"\\AppData\\Roaming", "\\Application Data"}) {
        if (appData.size() > tail.size() && FoldCase(std::string_view(appData).substr(
                                                appData.size() - tail.size())) == FoldCase(tail)) {
            return appData.substr(0, appData.size() - tail.size());
        }
    }
    return std::nullopt;
}

// The variables that come from the host even with a prefix.
bool IsCommanderVariable(const std::string& folded) {
    return folded == "commander_path" || folded == "commander_ini";
}

using Variables = std::vector<std::pair<std::string, std::string>>;

// Stored names are already folded, so the query is folded once and then compared exactly.
Variables::iterator Find(Variables& variables, const std::string& name) {
    const std::string folded = FoldCase(name);
    return std::find_if(variables.begin(), variables.end(),
                        [&](const auto& v) { return v.first == folded; });
}

}  // namespace

PosixEnvironment::PosixEnvironment(PathMap& paths, WineRegistry* registry)
    : paths_(paths), registry_(registry) {}

std::optional<std::string> PosixEnvironment::hostVariable(const std::string& name) const {
    if (name.empty() || name.find('=') != std::string::npos) {
        return std::nullopt;
    }
    // getenv finds only an exact match. The scan below then accepts any case and takes the first
    // such entry in environ.
    if (const char* value = std::getenv(name.c_str())) {
        return std::string(value);
    }
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const auto equals = text.find('=');
        if (equals != std::string_view::npos && EqualsIgnoreCase(text.substr(0, equals), name)) {
            return std::string(text.substr(equals + 1));
        }
    }
    return std::nullopt;
}

std::string PosixEnvironment::toTcPath(const std::string& value) {
    // Only absolute host paths are converted. A path that paths_ cannot map gives an empty result,
    // so the value is returned unchanged.
    if (!value.starts_with('/')) {
        return value;
    }
    const std::string tc = paths_.toTcPath(value);
    return tc.empty() ? value : tc;
}

void PosixEnvironment::buildFromRegistry() {
    // Set first, so the list is built only once even if a later step finds nothing. variable calls
    // this only when registry_ is non-null.
    built_ = true;
    const auto lookup = [this](const std::string& name) -> std::optional<std::string> {
        const auto it = Find(variables_, name);
        return it == variables_.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    const auto set = [this](const std::string& name, std::string value) {
        if (const auto it = Find(variables_, name); it != variables_.end()) {
            it->second = std::move(value);
        } else {
            variables_.emplace_back(FoldCase(name), std::move(value));
        }
    };

    // SystemRoot comes first so that expandable values in the Environment keys can use
    // %SystemRoot%. A missing or empty value falls back to C:\windows.
    const auto systemRoot = registry_->readValue(kWindowsNtKey, "SystemRoot");
    set("SystemRoot",
        systemRoot && !systemRoot->text.empty() ? systemRoot->text : kDefaultSystemRoot);

    const auto shellFolder = [this](const char* name) -> std::optional<std::string> {
        const auto value = registry_->readValue(kShellFoldersKey, name);
        return value && !value->text.empty() ? std::optional<std::string>(value->text)
                                             : std::nullopt;
    };
    if (const auto appData = shellFolder("AppData")) {
        set("APPDATA", *appData);
        if (const auto profile = ProfileFolderOf(*appData)) {
            set("USERPROFILE", *profile);
        }
    }
    if (const auto localAppData = shellFolder("Local AppData")) {
        set("LOCALAPPDATA", *localAppData);
    }
    // USERNAME comes from the host's USER variable. A registry value of the same name set below
    // replaces it.
    if (const auto user = hostVariable("USER")) {
        set("USERNAME", *user);
    }

    for (std::size_t k = 0; k < kEnvironmentKeys.size(); ++k) {
        const auto values = registry_->values(kEnvironmentKeys[k]);
        // Within each key, the plain strings are set before any expandable one. An expandable
        // value can thus use a plain value of the same key whatever their order, but it sees other
        // expandable values only in the order values() returns them.
        for (const RegistryValueType pass :
             {RegistryValueType::String, RegistryValueType::ExpandString}) {
            for (const auto& [name, value] : values) {
                if (value.type != pass || name.empty()) {
                    continue;
                }
                std::string text = pass == RegistryValueType::ExpandString
                                       ? ExpandVariables(value.text, lookup)
                                       : value.text;
                // The user's Path goes after the system's rather than in its place.
                if (k > 0 && FoldCase(name) == "path") {
                    // Example: a system Path of "C:\windows\system32" and a user Path of
                    // "C:\tools" give "C:\windows\system32;C:\tools". An empty or missing system
                    // Path leaves the user's unchanged. A Volatile Environment Path is appended to
                    // that result the same way.
                    if (const auto system = lookup(name); system && !system->empty()) {
                        text = *system + ";" + text;
                    }
                }
                set(name, std::move(text));
            }
        }
    }
    // lookup("SystemRoot") always has a value here, because it was set above and set never removes
    // an entry.
    if (!lookup("windir")) {
        set("windir", *lookup("SystemRoot"));
    }
}

std::optional<std::string> PosixEnvironment::variable(const std::string& name) {
    if (name.empty() || name.find('=') != std::string::npos) {
        return std::nullopt;
    }
    const std::string folded = FoldCase(name);
    // The host value wins for these two names. When the host lacks one, the lookup continues below
    // as for any other name.
    if (IsCommanderVariable(folded)) {
        if (auto value = hostVariable(name)) {
            return toTcPath(*value);
        }
    }
    // With a prefix, the process environment is not consulted for any other name.
    if (registry_ != nullptr && registry_->hasPrefix()) {
        if (!built_) {
            buildFromRegistry();
        }
        const auto it = Find(variables_, name);
        return it == variables_.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    if (folded == "path") {
        if (const char* hostPath = std::getenv("PATH")) {
            std::string joined;
            std::string_view rest = hostPath;
            // Example: PATH "/usr/bin::/opt/x" splits into "/usr/bin", "" and "/opt/x". The empty
            // entry and any folder paths_ cannot map are dropped, and the rest are joined by ';'.
            // When nothing maps, the result is an empty string rather than nothing.
            for (;;) {
                const auto colon = rest.find(':');
                const std::string folder(rest.substr(0, colon));
                // Empty and relative entries name the current folder, which has no drive.
                const std::string tc = folder.starts_with('/') ? paths_.toTcPath(folder) : "";
                if (!tc.empty()) {
                    joined += (joined.empty() ? "" : ";") + tc;
                }
                if (colon == std::string_view::npos) {
                    break;
                }
                rest.remove_prefix(colon + 1);
            }
            return joined;
        }
    }
    // Reached for every name other than PATH, and for PATH when it is unset.
    return hostVariable(name);
}

}  // namespace vexlo
