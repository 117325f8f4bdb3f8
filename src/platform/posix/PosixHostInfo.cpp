/*
 * Works out where the host program keeps its files and answers host questions through
 * PosixHostInfo. ResolveHostPlaces runs first and fills a HostPlaces from the options, then the
 * environment, then fixed defaults. PosixHostInfo keeps that result and answers from it. The ANSI
 * code page is read lazily through the registry under the Wine prefix and cached after the first
 * call. The configuration folder is created each time it is asked for.
 */
#include "platform/posix/PosixHostInfo.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace vexlo {

namespace {

constexpr const char* kCodePageKey =
    "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Nls\\CodePage";
constexpr const char* kFallbackCodePage = "windows-1252";
constexpr const char* kConfigFolderName = "vexlo-tc-editors";

// An empty variable counts as unset, so that callers fall through to their next source.
std::optional<std::string> NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

// HOME comes first, then the user's password entry, then "/" when neither gives a folder.
std::string HomeFolder() {
    if (auto home = NonEmptyVariable("HOME")) {
        return *home;
    }
    // sysconf returns -1 when there is no fixed limit, so 16384 bytes is used in that case.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return "/";
}

// Keeps a lone root, so "///" becomes "/" and "/a//" becomes "/a".
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.ends_with('/')) {
        path.pop_back();
    }
    return path;
}

bool IsFolder(PosixFileSystem& files, const std::string& path) {
    const FileStatus status = files.status(path);
    return status.exists && status.isDirectory;
}

// The canonical form of an existing folder; the path as given when it cannot be resolved.
std::string Canonical(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    return real == nullptr ? WithoutTrailingSlashes(path) : std::string(real.get());
}

// A configured empty string means no prefix at all. A configured non-empty path is made canonical
// without checking that it exists.
std::optional<std::string> FindWinePrefix(const std::optional<std::string>& configured) {
    if (configured) {
        if (configured->empty()) {
            return std::nullopt;
        }
        return Canonical(*configured);
    }
    PosixFileSystem files;
    if (const auto variable = NonEmptyVariable("WINEPREFIX")) {
        // A WINEPREFIX that is not a folder gives no prefix, with no fall-back to ~/.wine.
        if (!IsFolder(files, *variable)) {
            return std::nullopt;
        }
        return Canonical(*variable);
    }
    const std::string standard = WithoutTrailingSlashes(HomeFolder()) + "/.wine";
    if (IsFolder(files, standard)) {
        return Canonical(standard);
    }
    return std::nullopt;
}

std::string ExecutableFolder() {
    std::string buffer(4096, '\0');
    // readlink writes no terminating NUL and may truncate. A result that fills the whole buffer is
    // treated as failure, and "." is returned instead.
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return ".";
    }
    buffer.resize(static_cast<std::size_t>(length));
    const auto slash = buffer.rfind('/');
    // An executable directly under the root, such as "/vexlo", has its slash at index 0, so it
    // yields "/".
    return slash == 0 ? "/" : buffer.substr(0, slash);
}

std::uint64_t Mix(std::uint64_t x) {
    // splitmix64's finaliser
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

HostPlaces ResolveHostPlaces(const HostPlatformOptions& options) {
    HostPlaces places;
    places.winePrefix = FindWinePrefix(options.winePrefix);

    std::string configHome;
    if (options.configHome && !options.configHome->empty()) {
        configHome = *options.configHome;
    } else if (auto xdg = NonEmptyVariable("XDG_CONFIG_HOME"); xdg && xdg->starts_with('/')) {
        // An empty tempFolder is left for tempFolder() to settle on each call.
        configHome = *xdg;  // a relative one is to be ignored
    } else {
        configHome = WithoutTrailingSlashes(HomeFolder()) + "/.config";
    }
    places.configFolder = WithoutTrailingSlashes(configHome) + "/" + kConfigFolderName;

    places.programFolder = options.programFolder && !options.programFolder->empty()
                               ? WithoutTrailingSlashes(*options.programFolder)
                               : ExecutableFolder();
    if (options.tempFolder && !options.tempFolder->empty()) {
        places.tempFolder = WithoutTrailingSlashes(*options.tempFolder);
    }
    // Without an option, the compile-time VEXLO_INSTALLED_BUILD macro decides.
    places.installedBuild = options.installedBuild.value_or(VEXLO_INSTALLED_BUILD != 0);
    return places;
}

std::optional<std::string> AnsiCodePageName(const std::string& number) {
    // Only spaces are trimmed. An all-space or empty text gives nothing.
    const auto first = number.find_first_not_of(' ');
    const auto last = number.find_last_not_of(' ');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::string digits = number.substr(first, last - first + 1);
    // At most five digits keeps stoul within unsigned range, and signs are rejected. " 874 " gives
    // "windows-874", "437" gives "CP437" and "65001" gives "CP65001".
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const unsigned page = static_cast<unsigned>(std::stoul(digits));
    if (page == 874 || (page >= 1250 && page <= 1258)) {
        return "windows-" + std::to_string(page);
    }
    switch (page) {
        case 936:
            return "GBK";
        case 950:
            return "BIG5";
        default:
            return "CP" + std::to_string(page);
    }
}

PosixHostInfo::PosixHostInfo(HostPlaces places, PosixFileSystem& files, Registry& registry,
                             CodePages& codePages)
    : places_(std::move(places)), files_(files), registry_(registry), codePages_(codePages) {}

std::string PosixHostInfo::tempFolder() {
    if (!places_.tempFolder.empty()) {
        return places_.tempFolder;
    }
    // TMPDIR is read on every call, so a change to it shows up at once.
    return WithoutTrailingSlashes(NonEmptyVariable("TMPDIR").value_or("/tmp"));
}

std::string PosixHostInfo::userConfigFolder() {
    // The result of the creation is not checked; the path is returned either way.
    files_.createFolders(places_.configFolder);
    return places_.configFolder;
}

bool PosixHostInfo::programFolderWritable() {
    // Asks the system for the current user, rather than reading the mode's write bits.
    return ::access(places_.programFolder.c_str(), W_OK) == 0;
}

std::string PosixHostInfo::ansiCodePage() {
    if (ansiCodePage_) {
        return *ansiCodePage_;
    }
    // The fallback is cached before any lookup. A missing prefix, a missing value or an unknown
    // name therefore settles on windows-1252 for good, and the registry is not read again.
    ansiCodePage_ = kFallbackCodePage;
    if (!places_.winePrefix) {
        return *ansiCodePage_;
    }
    const auto value = registry_.readValue(kCodePageKey, "ACP");
    // Only a text value is parsed. A DWORD-typed value is ignored.
    if (!value || value->type == RegistryValueType::Dword) {
        return *ansiCodePage_;
    }
    // A name is kept only if the code page table can actually open it.
    if (auto name = AnsiCodePageName(value->text); name && codePages_.open(*name) != nullptr) {
        ansiCodePage_ = std::move(name);
    }
    return *ansiCodePage_;
}

std::uint64_t PosixHostInfo::randomSeed() {
    std::random_device device;
    // The first 32-bit draw fills the upper half and the second is XORed into the lower half.
    const std::uint64_t entropy = (std::uint64_t{device()} << 32) ^ device();
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The counter makes two calls within the same clock tick mix different inputs.
    static std::uint64_t counter = 0;
    return Mix(entropy ^ Mix(ticks + ++counter));
}

}  // namespace vexlo
