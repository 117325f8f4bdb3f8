#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>

namespace vexlo {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's ELOOP limit
// A temporary file this old was left by a save that was killed: no save takes that long.
constexpr std::int64_t kStaleTempAgeNs = std::int64_t{10} * 60 * 1'000'000'000;
constexpr std::size_t kTempSuffixLength = 6;

std::string ReasonOf(int errorNumber) {
    return errorNumber == ELOOP ? "a symbolic link loop" : std::strerror(errorNumber);
}

bool Fail(std::string* error, const std::string& path, const std::string& reason) {
    if (error != nullptr) {
        *error = path + ": " + reason;
    }
    return false;
}

bool FailErrno(std::string* error, const std::string& path, int errorNumber) {
    return Fail(error, path, ReasonOf(errorNumber));
}

bool HasWriteBits(mode_t mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Whether the current user may write the file; root only where a write bit is set.
bool MayWrite(const std::string& path, const struct stat& info) {
    if (::geteuid() == 0) {
        return HasWriteBits(info.st_mode);
    }
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

std::int64_t Nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 +
           static_cast<std::int64_t>(time.tv_nsec);
}

FileStatus StatusOf(const struct stat& info) {
    FileStatus result;
    result.exists = true;
    result.isDirectory = S_ISDIR(info.st_mode);
    result.writable = HasWriteBits(info.st_mode);
    result.size = static_cast<std::uint64_t>(info.st_size);
    result.modifiedNs = Nanoseconds(info.st_mtim);
    result.identity = static_cast<std::uint64_t>(info.st_ino) ^
                      (static_cast<std::uint64_t>(info.st_dev) * 0x9E3779B97F4A7C15ull);
    return result;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// The contents of a symbolic link; false with errno set on failure.
bool ReadLink(const std::string& link, std::size_t sizeHint, std::string& target) {
    std::string buffer(std::max<std::size_t>(sizeHint + 1, 256), '\0');
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return false;
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            target = std::move(buffer);
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Follows a chain of symbolic links to the path of the file it finally names, which need not
// exist. Directories on the way are left as they are: only the file itself gets replaced.
bool ResolveLinks(const std::string& path, std::string& resolved, int& errorNumber) {
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                resolved = current;
                return true;
            }
            errorNumber = errno;
            return false;
        }
        if (!S_ISLNK(info.st_mode)) {
            resolved = current;
            return true;
        }
        std::string target;
        if (!ReadLink(current, static_cast<std::size_t>(info.st_size), target)) {
            errorNumber = errno;
            return false;
        }
        if (!target.starts_with('/')) {
            const auto slash = current.rfind('/');
            target.insert(0, slash == std::string::npos ? "" : current.substr(0, slash + 1));
        }
        current = std::move(target);
    }
    errorNumber = ELOOP;
    return false;
}

// The name a temporary file for `target` gets, without its random suffix.
std::string TempPrefix(const std::string& target) {
    const auto slash = target.rfind('/');
    // Leaves room for the dot and the suffix within the 255 bytes a name may have.
    return "." + target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 240) + ".";
}

bool IsSuffixLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string RandomSuffix() {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) - 2);
    std::string suffix(kTempSuffixLength, '\0');
    for (char& c : suffix) {
        c = kLetters[pick(random)];
    }
    return suffix;
}

// A temporary file that is removed unless it was renamed into place.
class TempFile {
public:
    TempFile() = default;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }

    // Creates ".<name>.XXXXXX" beside `target`; false with errno set on failure.
    bool create(const std::string& target, mode_t mode) {
        const auto slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
        const std::string prefix = TempPrefix(target);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string candidate = folder + prefix + RandomSuffix();
            fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0) {
                path_ = candidate;
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

    // Closes the file, reporting errors that the file system only gives at close.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

    // The file is in place; nothing is left to remove.
    void keep() { path_.clear(); }

private:
    int fd_ = -1;
    std::string path_;
};

bool WriteAll(int fd, std::string_view bytes) {
    constexpr std::size_t kChunk = std::size_t{1} << 30;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(fd, bytes.data() + done, std::min(bytes.size() - done, kChunk));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncFile(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Gives the new file the original's owner, group and permissions. Only root can give a file
// away; anyone else keeps at least the group when allowed to.
bool CopyOwnerAndMode(int fd, const struct stat& original) {
    struct stat current {};
    if (::fstat(fd, &current) != 0) {
        return false;
    }
    if ((current.st_uid != original.st_uid || current.st_gid != original.st_gid) &&
        ::fchown(fd, original.st_uid, original.st_gid) != 0) {
        if (::geteuid() == 0) {
            return false;
        }
        (void)::fchown(fd, static_cast<uid_t>(-1), original.st_gid);
    }
    return ::fchmod(fd, original.st_mode & 07777) == 0;
}

// Gives the new file the original's user extended attributes ("user.DOSATTRIB", where Wine
// keeps the hidden and system marks). A file system without them has none to keep.
void CopyUserAttributes(int from, int to) {
    const ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size <= 0) {
        return;
    }
    std::string names(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::flistxattr(from, names.data(), names.size());
    if (got <= 0) {
        return;
    }
    names.resize(static_cast<std::size_t>(got));
    for (std::size_t at = 0; at < names.size();) {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        if (!name.starts_with("user.")) {
            continue;
        }
        const ssize_t length = ::fgetxattr(from, name.c_str(), nullptr, 0);
        if (length < 0) {
            continue;
        }
        std::string value(static_cast<std::size_t>(length), '\0');
        const ssize_t read = ::fgetxattr(from, name.c_str(), value.data(), value.size());
        if (read >= 0) {
            (void)::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(read), 0);
        }
    }
}

// Makes the rename durable. Some file systems refuse to sync a folder; the file is in place
// by then, so failures are ignored.
void SyncFolderOf(const std::string& path) {
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        SyncFile(fd);
        ::close(fd);
    }
}

// Removes the temporary files of saves of `target` that were killed: exactly the names a save
// creates, and only when they are old enough that no other save can still be writing them.
void RemoveStaleTemps(const std::string& target, const std::vector<std::string>& names) {
    const std::string prefix = TempPrefix(target);
    const std::string folder = FolderOf(target);
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    for (const std::string& name : names) {
        if (name.size() != prefix.size() + kTempSuffixLength || !name.starts_with(prefix) ||
            !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         IsSuffixLetter)) {
            continue;
        }
        const std::string path = folder + "/" + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            Nanoseconds(now) - Nanoseconds(info.st_mtim) > kStaleTempAgeNs) {
            ::unlink(path.c_str());
        }
    }
}

// A descriptor that is closed at the end of its scope.
class ScopedFd {
public:
    explicit ScopedFd(int fd) : fd_(fd) {}
    ~ScopedFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Opens a file for reading without blocking on a FIFO or a device.
int OpenForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

// Reads a regular file from its start through its descriptor, up to `limit` bytes; false
// with errno set on failure, or EFBIG when the file holds more than kMaxFileSize bytes.
bool ReadWhole(int fd, std::size_t expected, std::size_t limit, std::string& bytes) {
    const std::size_t cap = std::min<std::size_t>(limit, FileSystem::kMaxFileSize + 1);
    // One byte more than expected, so that the end shows without growing the buffer.
    std::string data(std::min(expected > 0 ? expected + 1 : 64 * 1024, cap), '\0');
    std::size_t used = 0;
    while (used < cap) {
        if (used == data.size()) {
            data.resize(std::min(data.size() * 2, cap));
        }
        const ssize_t got =
            ::pread(fd, data.data() + used, data.size() - used, static_cast<off_t>(used));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    if (used > FileSystem::kMaxFileSize) {
        errno = EFBIG;
        return false;
    }
    data.resize(used);
    bytes = std::move(data);
    return true;
}

// Moves the temporary file to the target's name. A target that did not exist must not
// appear meanwhile: it would be overwritten unseen.
bool RenameIntoPlace(const std::string& temp, const std::string& target, bool targetExisted) {
    if (!targetExisted) {
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS) {
            return false;
        }
    }
    return ::rename(temp.c_str(), target.c_str()) == 0;
}

}  // namespace

FileStatus PosixFileSystem::status(const std::string& hostPath) {
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) != 0) {
        FileStatus missing;
        if (errno != ENOENT && errno != ENOTDIR) {
            missing.problem = ReasonOf(errno);
        }
        return missing;
    }
    FileStatus result = StatusOf(info);
    result.writable = MayWrite(hostPath, info);
    return result;
}

std::vector<std::string> PosixFileSystem::listFolder(const std::string& hostPath) {
    std::vector<std::string> names;
    DIR* folder = ::opendir(hostPath.c_str());
    if (folder == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(folder);
    return names;
}

bool PosixFileSystem::createFolders(const std::string& hostPath) {
    if (hostPath.empty()) {
        return false;
    }
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode);
    }
    auto end = hostPath.find_last_not_of('/');
    if (end == std::string::npos) {
        return false;
    }
    const auto slash = hostPath.rfind('/', end);
    if (slash != std::string::npos && slash > 0 && !createFolders(hostPath.substr(0, slash))) {
        return false;
    }
    // Another process may have created it in the meantime.
    return ::mkdir(hostPath.c_str(), 0777) == 0 ||
           (errno == EEXIST && ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

namespace {

// The status of a file opened for reading (fd from OpenForReading), which must be a regular
// file; false with the reason otherwise.
bool RegularFileStatus(int fd, const std::string& hostPath, struct stat& info, std::string* error) {
    if (fd < 0) {
        return FailErrno(error, hostPath, errno);
    }
    if (::fstat(fd, &info) != 0) {
        return FailErrno(error, hostPath, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return FailErrno(error, hostPath, EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        return Fail(error, hostPath, "not a regular file");
    }
    return true;
}

}  // namespace

bool PosixFileSystem::readFile(const std::string& hostPath, std::string& bytes,
                               std::string* error) {
    return readFileStart(hostPath, std::numeric_limits<std::size_t>::max(), bytes, error);
}

bool PosixFileSystem::readFileStart(const std::string& hostPath, std::size_t limit,
                                    std::string& bytes, std::string* error) {
    const ScopedFd fd(OpenForReading(hostPath));
    struct stat info {};
    if (!RegularFileStatus(fd.get(), hostPath, info, error)) {
        return false;
    }
    if (static_cast<std::uint64_t>(info.st_size) > kMaxFileSize) {
        return Fail(error, hostPath, "larger than 256 MB, too large for a settings file");
    }
    if (!ReadWhole(fd.get(), static_cast<std::size_t>(info.st_size), limit, bytes)) {
        if (errno == EFBIG) {
            return Fail(error, hostPath, "larger than 256 MB, too large for a settings file");
        }
        return FailErrno(error, hostPath, errno);
    }
    return true;
}

bool PosixFileSystem::readRange(const std::string& hostPath, std::uint64_t offset,
                                std::size_t length, std::string& bytes, std::string* error) {
    const ScopedFd fd(OpenForReading(hostPath));
    struct stat info {};
    if (!RegularFileStatus(fd.get(), hostPath, info, error)) {
        return false;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const std::size_t wanted =
        offset >= size ? 0
                       : static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset));
    std::string data(wanted, '\0');
    std::size_t used = 0;
    while (used < wanted) {
        const ssize_t got =
            ::pread(fd.get(), data.data() + used, wanted - used, static_cast<off_t>(offset + used));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FailErrno(error, hostPath, errno);
        }
        if (got == 0) {
            break;  // the file shrank meanwhile
        }
        used += static_cast<std::size_t>(got);
    }
    data.resize(used);
    bytes = std::move(data);
    return true;
}

ReplaceResult PosixFileSystem::replaceIfUnchanged(const std::string& hostPath,
                                                  std::string_view bytes,
                                                  const FileStatus* expected,
                                                  ReadOnlyFile readOnly) {
    ReplaceResult result;
    auto fail = [&](int errorNumber) {
        FailErrno(&result.error, hostPath, errorNumber);
        return result;
    };
    auto failWith = [&](const std::string& reason) {
        Fail(&result.error, hostPath, reason);
        return result;
    };

    std::string target;
    int errorNumber = 0;
    if (!ResolveLinks(hostPath, target, errorNumber)) {
        return fail(errorNumber);
    }

    // The original stays open: a write into it after the rename shows through it.
    const ScopedFd original(OpenForReading(target));
    struct stat originalInfo {};
    bool exists = true;
    if (original.get() >= 0) {
        if (::fstat(original.get(), &originalInfo) != 0) {
            return fail(errno);
        }
    } else if (::stat(target.c_str(), &originalInfo) != 0) {
        // A file that cannot be read (mode 0200) may still be written.
        if (errno != ENOENT) {
            return fail(errno);
        }
        exists = false;
    }
    FileStatus before;
    if (exists) {
        if (S_ISDIR(originalInfo.st_mode)) {
            return fail(EISDIR);
        }
        if (!S_ISREG(originalInfo.st_mode)) {
            return failWith("not a regular file");
        }
        if (readOnly == ReadOnlyFile::Refuse && !MayWrite(target, originalInfo)) {
            return failWith("the file is read-only");
        }
        before = StatusOf(originalInfo);
    }
    if (expected != nullptr && !before.sameVersionAs(*expected)) {
        result.outcome = ReplaceOutcome::ChangedBefore;
        return result;
    }

    // Until its permissions are set, the copy of an existing file is readable by its owner
    // only; a new file takes the umask like any other.
    TempFile temp;
    if (!temp.create(target, exists ? S_IRUSR | S_IWUSR : 0666)) {
        const int createError = errno;
        if (createError == EACCES || createError == EPERM || createError == EROFS) {
            return failWith("the folder " + FolderOf(target) +
                            " cannot be written: " + std::strerror(createError));
        }
        return fail(createError);
    }
    struct stat writtenInfo {};
    if (exists && original.get() >= 0) {
        CopyUserAttributes(original.get(), temp.fd());
    }
    if (!WriteAll(temp.fd(), bytes) || (exists && !CopyOwnerAndMode(temp.fd(), originalInfo)) ||
        !SyncFile(temp.fd()) || ::fstat(temp.fd(), &writtenInfo) != 0 || !temp.close()) {
        return fail(errno);
    }

    // The last look before the rename.
    struct stat now {};
    FileStatus current;
    if (::stat(target.c_str(), &now) == 0) {
        current = StatusOf(now);
    } else if (errno != ENOENT) {
        return fail(errno);
    }
    if (!current.sameVersionAs(before)) {
        result.outcome = ReplaceOutcome::ChangedBefore;
        return result;
    }
    if (!RenameIntoPlace(temp.path(), target, exists)) {
        if (errno == EEXIST) {
            result.outcome = ReplaceOutcome::ChangedBefore;
            return result;
        }
        return fail(errno);
    }
    temp.keep();
    SyncFolderOf(target);
    result.written = StatusOf(writtenInfo);
    result.written.writable = readOnly == ReadOnlyFile::Refuse || MayWrite(target, writtenInfo);

    // A write into the old file between the last look and the rename would be lost.
    struct stat after {};
    if (original.get() >= 0 && ::fstat(original.get(), &after) == 0 &&
        !StatusOf(after).sameVersionAs(before)) {
        result.outcome = ReplaceOutcome::ChangedAfter;
        if (!ReadWhole(original.get(), static_cast<std::size_t>(after.st_size),
                       std::numeric_limits<std::size_t>::max(), result.changedBytes)) {
            result.outcome = ReplaceOutcome::Failed;
            return failWith(
                "another program changed the file while it was saved, and what it "
                "wrote cannot be read: " +
                std::string(std::strerror(errno)));
        }
        return result;
    }
    result.outcome = ReplaceOutcome::Replaced;
    RemoveStaleTemps(target, listFolder(FolderOf(target)));
    return result;
}

}  // namespace vexlo
