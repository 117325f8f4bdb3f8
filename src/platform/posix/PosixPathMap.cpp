#include "platform/posix/PosixPathMap.h"

#include <cctype>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "core/text/CaseFold.h"

namespace vexlo {

namespace {

constexpr auto kMountTableLifetime = std::chrono::seconds(2);

bool IsTcSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char UpperLetter(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::size_t LetterIndex(char c) {
    return static_cast<std::size_t>(UpperLetter(c) - 'A');
}

std::vector<std::string_view> Split(std::string_view text, bool (*isSeparator)(char)) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isSeparator(text[i])) {
            if (i > start) {
                parts.push_back(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

bool IsSlash(char c) {
    return c == '/';
}

// An absolute host path without empty and "." components, with ".." taken out against the
// component before it, and without a trailing "/" (except for the root folder).
std::string Tidy(std::string_view absolute) {
    std::vector<std::string_view> kept;
    for (const std::string_view part : Split(absolute, IsSlash)) {
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            if (!kept.empty()) {
                kept.pop_back();
            }
            continue;
        }
        kept.push_back(part);
    }
    if (kept.empty()) {
        return "/";
    }
    std::string out;
    for (const std::string_view part : kept) {
        out += '/';
        out += part;
    }
    return out;
}

std::string Join(const std::string& folder, std::string_view name) {
    std::string out = folder;
    if (!out.ends_with('/')) {
        out += '/';
    }
    out += name;
    return out;
}

std::optional<std::string> RealPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (real == nullptr) {
        return std::nullopt;
    }
    return std::string(real.get());
}

// `path` (tidied) with the folders above its last component resolved to their canonical form
// as far as they exist; the last component itself is kept, so a link stays a link.
std::string CanonicalFolderOf(const std::string& path) {
    if (path == "/") {
        return path;
    }
    std::string folder = path.substr(0, path.rfind('/'));
    std::string tail = path.substr(folder.size());
    for (;;) {
        if (folder.empty()) {
            return path;
        }
        if (const auto real = RealPath(folder)) {
            return (*real == "/" ? "" : *real) + tail;
        }
        const auto slash = folder.rfind('/');
        tail.insert(0, folder.substr(slash));
        folder.resize(slash);
    }
}

// True when `path` is `folder` or lies inside it; both tidied.
bool Contains(const std::string& folder, const std::string& path) {
    if (folder == "/") {
        return true;
    }
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

}  // namespace

PosixPathMap::PosixPathMap() : PosixPathMap(std::nullopt) {}

PosixPathMap::PosixPathMap(std::optional<std::string> winePrefix, std::string mountTable,
                           std::string sysBlockFolder)
    : prefix_(std::move(winePrefix)),
      mountTable_(std::move(mountTable)),
      sysBlockFolder_(std::move(sysBlockFolder)) {}

void PosixPathMap::loadDrives() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    if (prefix_) {
        const std::string devices = Join(*prefix_, "dosdevices");
        std::vector<std::string> names = files_.listFolder(devices);
        std::sort(names.begin(), names.end());  // "c:" before "C:" when both exist
        for (const std::string& name : names) {
            // "c::" entries are raw devices, not drives.
            if (name.size() != 2 || !IsAsciiLetter(name[0]) || name[1] != ':') {
                continue;
            }
            auto& slot = drives_[LetterIndex(name[0])];
            const std::string link = Join(devices, name);
            const auto target = RealPath(link);
            if (slot || !target || !files_.status(*target).isDirectory) {
                continue;
            }
            std::string written = *target;
            char buffer[4096];
            const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
            if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer) {
                const std::string text(buffer, static_cast<std::size_t>(length));
                written = Tidy(text.starts_with('/') ? text : Join(devices, text));
            }
            slot = Drive{*target, std::move(written)};
        }
    }
    // Without a prefix, or with one Wine has not set up yet, the root folder is still Z:.
    if (std::none_of(drives_.begin(), drives_.end(), [](const auto& d) { return d.has_value(); })) {
        drives_[LetterIndex('Z')] = Drive{"/", "/"};
    }
}

const PosixPathMap::Drive* PosixPathMap::drive(char letter) {
    if (!IsAsciiLetter(letter)) {
        return nullptr;
    }
    loadDrives();
    const auto& slot = drives_[LetterIndex(letter)];
    return slot ? &*slot : nullptr;
}

const PosixPathMap::Drive* PosixPathMap::mappedDrive(const std::string& tcPath,
                                                     std::string_view& rest) {
    if (tcPath.size() < 2 || tcPath[1] != ':') {
        return nullptr;
    }
    // "C:name" is relative to the drive's current folder, which a host path cannot express.
    rest = std::string_view(tcPath).substr(2);
    if (!rest.empty() && !IsTcSeparator(rest.front())) {
        return nullptr;
    }
    return drive(tcPath[0]);
}

std::string PosixPathMap::toHostPathAsWritten(const std::string& tcPath) {
    std::string_view rest;
    const Drive* root = mappedDrive(tcPath, rest);
    if (root == nullptr) {
        return {};
    }
    std::string host;
    host.reserve(root->target.size() + rest.size() + 1);
    host = root->target;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || IsTcSeparator(rest[i])) {
            if (i > start) {
                if (!host.ends_with('/')) {
                    host += '/';
                }
                host += rest.substr(start, i - start);
            }
            start = i + 1;
        }
    }
    if (!rest.empty() && IsTcSeparator(rest.back()) && !host.ends_with('/')) {
        host += '/';
    }
    return host;
}

std::string PosixPathMap::toHostPath(const std::string& tcPath) {
    std::string_view rest;
    const Drive* root = mappedDrive(tcPath, rest);
    if (root == nullptr) {
        return {};
    }

    const std::vector<std::string_view> names = Split(rest, IsTcSeparator);
    const bool trailingSeparator = !rest.empty() && IsTcSeparator(rest.back());
    // Most paths exist as written, or all but their last name does (a file about to be made,
    // or one of several names tried in turn): two looks instead of one per folder.
    {
        std::string folder = root->target;
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            folder = Join(folder, names[i]);
        }
        struct stat info {};
        if (names.empty() || ::lstat(folder.c_str(), &info) == 0) {
            std::string host = names.empty() ? folder : Join(folder, names.back());
            if (!names.empty() && ::lstat(host.c_str(), &info) != 0) {
                if (auto found = findIgnoringCase(folder, names.back())) {
                    host = Join(folder, *found);
                }
            }
            if (trailingSeparator && !host.ends_with('/')) {
                host += '/';
            }
            return host;
        }
    }

    std::string host = root->target;
    bool lookingUp = true;  // until a name is missing, the folder exists and can be searched
    for (const std::string_view name : names) {
        std::string next = Join(host, name);
        if (lookingUp) {
            struct stat info {};
            if (::lstat(next.c_str(), &info) != 0) {
                if (auto found = findIgnoringCase(host, name)) {
                    next = Join(host, *found);
                } else {
                    lookingUp = false;
                }
            }
        }
        host = std::move(next);
    }
    if (trailingSeparator && !host.ends_with('/')) {
        host += '/';
    }
    return host;
}

std::optional<std::string> PosixPathMap::matchDrive(const std::string& normalized,
                                                    bool canonicalTargets,
                                                    std::size_t& matched) const {
    std::optional<std::string> best;
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        if (!drives_[i]) {
            continue;
        }
        const std::string& target =
            canonicalTargets ? drives_[i]->target : drives_[i]->writtenTarget;
        if (!Contains(target, normalized) || (best && target.size() <= matched)) {
            continue;
        }
        std::string rest = normalized.substr(target == "/" ? 0 : target.size());
        std::replace(rest.begin(), rest.end(), '/', '\\');
        best = std::string{static_cast<char>('A' + i), ':'} + (rest.empty() ? "\\" : rest);
        matched = target.size();
    }
    return best;
}

std::string PosixPathMap::toTcPath(const std::string& hostPath) {
    // A backslash would be read back as a folder separator: another file.
    if (!hostPath.starts_with('/') || hostPath.find('\\') != std::string::npos) {
        return {};
    }
    loadDrives();
    const std::string normalized = Tidy(hostPath);
    std::size_t matched = 0;
    std::optional<std::string> best = matchDrive(normalized, false, matched);
    // A path spelled through links (a prefix reached by a linked folder, say) is also tried in
    // its canonical form; the drive with the longer target wins.
    for (const auto& candidate : {normalized, CanonicalFolderOf(normalized)}) {
        std::size_t length = 0;
        if (auto tc = matchDrive(candidate, true, length); tc && (!best || length > matched)) {
            best = std::move(tc);
            matched = length;
        }
    }
    if (!best) {
        return {};
    }
    if (hostPath.ends_with('/') && !best->ends_with('\\')) {
        *best += '\\';
    }
    return *best;
}

std::optional<std::string> PosixPathMap::findIgnoringCase(const std::string& folder,
                                                          std::string_view name) {
    // A menu looks up many names in the same few folders: keep each folder's names while
    // the folder is unchanged.
    const FileStatus status = files_.status(folder);
    FolderNames& names = folderNames_[folder];
    if (!names.valid || !names.status.sameVersionAs(status)) {
        names.byFoldedName.clear();
        for (std::string& entry : files_.listFolder(folder)) {
            auto [it, added] = names.byFoldedName.emplace(FoldCase(entry), entry);
            if (!added && entry < it->second) {
                it->second = std::move(entry);  // the first by byte order when several match
            }
        }
        names.status = status;
        names.valid = true;
    }
    const auto found = names.byFoldedName.find(FoldCase(name));
    if (found == names.byFoldedName.end()) {
        return std::nullopt;
    }
    return found->second;
}

const std::vector<MountEntry>& PosixPathMap::mounts() {
    const auto now = std::chrono::steady_clock::now();
    if (mountsReadAt_ && now - *mountsReadAt_ < kMountTableLifetime) {
        return mounts_;
    }
    std::string text;
    if (!files_.readFile(mountTable_, text, nullptr) && mountTable_ == "/proc/self/mountinfo") {
        files_.readFile("/proc/mounts", text, nullptr);
    }
    mounts_ = ParseMountTable(text);
    mountsReadAt_ = now;
    driveTypes_.clear();
    return mounts_;
}

DriveType PosixPathMap::driveType(const std::string& tcPath) {
    if (tcPath.size() >= 2 && IsTcSeparator(tcPath[0]) && IsTcSeparator(tcPath[1])) {
        return DriveType::Remote;
    }
    if (tcPath.size() < 2 || tcPath[1] != ':' || !IsAsciiLetter(tcPath[0])) {
        return DriveType::Unknown;
    }
    const Drive* root = drive(tcPath[0]);
    if (root == nullptr) {
        return DriveType::NoRootDir;
    }
    // Existence checks ask for every item of a menu: one look per drive is enough.
    const std::vector<MountEntry>& table = mounts();
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(tcPath[0])));
    if (const auto cached = driveTypes_.find(letter); cached != driveTypes_.end()) {
        return cached->second;
    }
    const DriveType type = MountDriveType(table, root->target, [this](const std::string& source) {
        return IsRemovableBlockDevice(sysBlockFolder_, source);
    });
    driveTypes_[letter] = type;
    return type;
}

}  // namespace vexlo
