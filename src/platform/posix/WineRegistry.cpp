/*
 * Maps Windows registry key paths onto the Wine prefix's hive files, and keeps the program's own
 * key in a separate file. A read turns the path into candidate places with `places`, rewrites each
 * through Wine's links with `followLinks`, and asks the hive from `hive`; the first place that
 * answers wins. Each hive and the own key file are parsed again only when their file status
 * changes. Writes and deletes reach only the own key, which `saveOwnKey` stores after each change.
 */
#include "platform/posix/WineRegistry.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

// Bounds the links followed, so links pointing back at each other still end.
constexpr int kMaxLinkHops = 16;

enum class Root { Unknown, CurrentUser, LocalMachine, ClassesRoot };

// Empty parts are dropped: "HKCU\\Software\\" and "\\HKCU\\\\Software" both give ["HKCU",
// "Software"].
std::vector<std::string_view> Components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('\\', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

std::string JoinFrom(const std::vector<std::string_view>& parts, std::size_t first) {
    std::string out;
    for (std::size_t i = first; i < parts.size(); ++i) {
        if (!out.empty()) {
            out += '\\';
        }
        out += parts[i];
    }
    return out;
}

Root RootOf(std::string_view name) {
    const std::string folded = FoldCase(name);
    if (folded == "hkey_current_user" || folded == "hkcu") {
        return Root::CurrentUser;
    }
    if (folded == "hkey_local_machine" || folded == "hklm") {
        return Root::LocalMachine;
    }
    if (folded == "hkey_classes_root" || folded == "hkcr") {
        return Root::ClassesRoot;
    }
    return Root::Unknown;
}

// A DWORD as the decimal text of its unsigned value; nothing when `text` is not a number that
// fits 32 bits.
std::optional<std::string> DwordText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    // At most ten digits keep the 64-bit sum below 10^10, so it cannot overflow before the range
    // checks.
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Negatives become two's complement: "-1" gives 4294967295, "-2147483648" gives 2147483648,
    // "-0" gives 0; "-2147483649" and "4294967296" are rejected.
    if (negative) {
        if (value > 0x80000000u) {
            return std::nullopt;
        }
        value = (0x100000000u - value) & 0xFFFFFFFFu;
    } else if (value > 0xFFFFFFFFu) {
        return std::nullopt;
    }
    return std::to_string(value);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // "/a/b" gives "/a", "/x" gives "/", and "f" gives ".".
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

}  // namespace

WineRegistry::WineRegistry(PosixFileSystem& files, std::optional<std::string> winePrefix,
                           std::string ownKeyFile)
    : files_(files), prefix_(std::move(winePrefix)), ownKeyPath_(std::move(ownKeyFile)) {
    // Without a prefix the hive paths stay empty, but `places` then returns nothing, so they are
    // never read.
    if (prefix_) {
        user_.path = *prefix_ + "/user.reg";
        machine_.path = *prefix_ + "/system.reg";
    }
}

std::optional<std::string> WineRegistry::ownSubkey(const std::string& keyPath) const {
    const auto parts = Components(keyPath);
    // Compared ignoring case; the own key itself gives an empty subkey, and
    // "HKCU\\Software\\Vexlo_TC_Editors\\A\\B" gives "A\\B".
    if (parts.size() < 3 || RootOf(parts[0]) != Root::CurrentUser ||
        FoldCase(parts[1]) != "software" || FoldCase(parts[2]) != "vexlo_tc_editors") {
        return std::nullopt;
    }
    return JoinFrom(parts, 3);
}

std::vector<WineRegistry::Place> WineRegistry::places(const std::string& keyPath) {
    std::vector<Place> result;
    const auto parts = Components(keyPath);
    // Excluding the own key here keeps its reads on the own key file and makes `values` return
    // nothing for it.
    if (!prefix_ || parts.empty() || ownSubkey(keyPath)) {
        return result;
    }
    const std::string rest = JoinFrom(parts, 1);
    switch (RootOf(parts[0])) {
        case Root::CurrentUser:
            result.push_back({Hive::User, rest});
            break;
        case Root::LocalMachine:
            result.push_back({Hive::Machine, rest});
            // "HKLM\\Software\\Foo" yields Machine "Software\\Foo", then
            // "Software\\Wow6432Node\\Foo"; a path already under Wow6432Node gets no second place.
            if (parts.size() > 1 && FoldCase(parts[1]) == "software" &&
                (parts.size() == 2 || FoldCase(parts[2]) != "wow6432node")) {
                result.push_back({Hive::Machine, "Software\\Wow6432Node\\" + JoinFrom(parts, 2)});
            }
            break;
        case Root::ClassesRoot:
            result.push_back({Hive::User, "Software\\Classes\\" + rest});
            result.push_back({Hive::Machine, "Software\\Classes\\" + rest});
            break;
        case Root::Unknown:
            break;
    }
    return result;
}

WineRegistry::Place WineRegistry::followLinks(Place place) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        const auto parts = Components(place.path);
        const WineRegistryFile& file = hive(place.hive);
        bool moved = false;
        std::string prefix;
        // Prefixes are tried shortest first, and the first link found rewrites the path; the next
        // hop starts over, since the new path may cross further links.
        for (std::size_t i = 0; i < parts.size() && !moved; ++i) {
            if (!prefix.empty()) {
                prefix += '\\';
            }
            prefix += parts[i];
            const auto target = file.linkTarget(prefix);
            if (!target) {
                continue;
            }
            // Wine's links name the kernel's paths: \Registry\Machine\... or
            // \Registry\User\<user>\...
            const auto to = Components(*target);
            // A target outside \Registry\Machine or \Registry\User\<user> is not followed; the
            // place reached so far is returned.
            if (to.size() < 2 || FoldCase(to[0]) != "registry") {
                return place;
            }
            const std::string hiveName = FoldCase(to[1]);
            Place next;
            if (hiveName == "machine") {
                next = {Hive::Machine, JoinFrom(to, 2)};
            } else if (hiveName == "user" && to.size() >= 3) {
                next = {Hive::User, JoinFrom(to, 3)};
            } else {
                return place;
            }
            // For a link "System\\CurrentControlSet" to
            // "\\Registry\\Machine\\System\\ControlSet001", "System\\CurrentControlSet\\Control"
            // becomes Machine "System\\ControlSet001\\Control".
            const std::string below = JoinFrom(parts, i + 1);
            if (!below.empty()) {
                next.path += next.path.empty() ? below : "\\" + below;
            }
            place = std::move(next);
            moved = true;
        }
        if (!moved) {
            return place;
        }
    }
    return place;
}

WineRegistryFile& WineRegistry::hive(Hive which) {
    CachedFile& cached = which == Hive::User ? user_ : machine_;
    const FileStatus now = files_.status(cached.path);
    if (cached.read && now.sameVersionAs(cached.version)) {
        return cached.file;
    }
    std::string bytes;
    // A missing, unreadable or folder path leaves the hive empty, yet marks it read with that
    // status, so it is not retried until the status changes.
    if (now.exists && !now.isDirectory && files_.readFile(cached.path, bytes, nullptr)) {
        cached.file.load(std::move(bytes));
    } else {
        cached.file.clear();
    }
    cached.version = now;
    cached.read = true;
    return cached.file;
}

std::optional<RegistryValue> WineRegistry::readValue(const std::string& keyPath,
                                                     const std::string& valueName) {
    if (const auto subkey = ownSubkey(keyPath)) {
        if (!loadOwnKey()) {
            return std::nullopt;
        }
        return ownKey_.value(*subkey, valueName);
    }
    // The first place holding the value wins, so Wow6432Node is consulted only when the plain key
    // lacks it.
    for (const Place& start : places(keyPath)) {
        const Place place = followLinks(start);
        if (auto value = hive(place.hive).value(place.path, valueName)) {
            return value;
        }
    }
    return std::nullopt;
}

std::vector<WineRegistry::NamedValue> WineRegistry::values(const std::string& keyPath) {
    for (const Place& start : places(keyPath)) {
        const Place place = followLinks(start);
        WineRegistryFile& file = hive(place.hive);
        // Unlike `readValue`, the first place where the key exists wins even when it holds no
        // values.
        if (file.hasKey(place.path)) {
            return file.values(place.path);
        }
    }
    return {};
}

bool WineRegistry::writeValue(const std::string& keyPath, const std::string& valueName,
                              const std::string& value, RegistryValueType type) {
    const auto subkey = ownSubkey(keyPath);
    if (!subkey || !loadOwnKey()) {
        return false;
    }
    RegistryValue stored{type, value};
    // DWORDs are stored as unsigned decimal text; other types keep the value as given.
    if (type == RegistryValueType::Dword) {
        auto text = DwordText(value);
        if (!text) {
            return false;
        }
        stored.text = std::move(*text);
    }
    ownKey_.setValue(*subkey, valueName, stored);
    return saveOwnKey();
}

bool WineRegistry::deleteKey(const std::string& keyPath) {
    const auto subkey = ownSubkey(keyPath);
    if (!subkey || !loadOwnKey()) {
        return false;
    }
    const std::string before = ownKey_.text();
    ownKey_.deleteKey(*subkey);
    // When nothing changed, as for a key that does not exist, it succeeds without writing.
    return ownKey_.text() == before || saveOwnKey();
}

bool WineRegistry::loadOwnKey() {
    const FileStatus now = files_.status(ownKeyPath_);
    if (ownKeyRead_ && now.sameVersionAs(ownKeyVersion_)) {
        return true;
    }
    std::string bytes;
    // A missing file parses as an empty key; an existing one that cannot be read fails and keeps
    // the previous state.
    if (now.exists && !files_.readFile(ownKeyPath_, bytes, nullptr)) {
        return false;
    }
    ownKey_.parse(bytes);
    ownKeyVersion_ = now;
    ownKeyRead_ = true;
    return true;
}

bool WineRegistry::saveOwnKey() {
    if (!files_.createFolders(FolderOf(ownKeyPath_)) ||
        !files_.replaceFile(ownKeyPath_, ownKey_.text(), nullptr)) {
        ownKeyRead_ = false;  // what is in memory is not what is on disk
        return false;
    }
    // Recording the status after our own write keeps the next `loadOwnKey` from parsing it again.
    ownKeyVersion_ = files_.status(ownKeyPath_);
    return true;
}

}  // namespace vexlo
