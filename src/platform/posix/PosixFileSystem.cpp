#include "platform/posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace vexlo {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's ELOOP limit

bool Fail(std::string* error, const std::string& path, const std::string& reason) {
    if (error != nullptr) {
        *error = path + ": " + reason;
    }
    return false;
}

bool FailErrno(std::string* error, const std::string& path, int errorNumber) {
    return Fail(error, path, std::strerror(errorNumber));
}

bool HasWriteBits(mode_t mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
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

std::string RandomSuffix() {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) - 2);
    std::string suffix(6, '\0');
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
        // Leaves room for the dot and the suffix within the 255 bytes a name may have.
        const std::string name =
            target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 240);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string candidate = folder + "." + name + "." + RandomSuffix();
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

// Makes the rename durable. Some file systems refuse to sync a folder; the file is in place
// by then, so failures are ignored.
void SyncFolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        SyncFile(fd);
        ::close(fd);
    }
}

}  // namespace

FileStatus PosixFileSystem::status(const std::string& hostPath) {
    FileStatus result;
    struct stat info {};
    if (::stat(hostPath.c_str(), &info) != 0) {
        return result;
    }
    result.exists = true;
    result.isDirectory = S_ISDIR(info.st_mode);
    result.writable = HasWriteBits(info.st_mode);
    result.size = static_cast<std::uint64_t>(info.st_size);
    result.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                        static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    result.identity = static_cast<std::uint64_t>(info.st_ino) ^
                      (static_cast<std::uint64_t>(info.st_dev) * 0x9E3779B97F4A7C15ull);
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

bool PosixFileSystem::readFile(const std::string& hostPath, std::string& bytes,
                               std::string* error) {
    return readFileStart(hostPath, std::numeric_limits<std::size_t>::max(), bytes, error);
}

bool PosixFileSystem::readFileStart(const std::string& hostPath, std::size_t limit,
                                    std::string& bytes, std::string* error) {
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return FailErrno(error, hostPath, errno);
    }
    struct stat info {};
    std::size_t expected = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        expected = static_cast<std::size_t>(info.st_size);
    }
    // One byte more than expected, so that the end shows without growing the buffer.
    std::string data(std::min(expected > 0 ? expected + 1 : 64 * 1024, limit), '\0');
    std::size_t used = 0;
    while (used < limit) {
        if (used == data.size()) {
            data.resize(std::min(data.size() * 2, limit));
        }
        const ssize_t got = ::read(fd, data.data() + used, data.size() - used);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int readError = errno;
            ::close(fd);
            return FailErrno(error, hostPath, readError);
        }
        if (got == 0) {
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    data.resize(used);
    bytes = std::move(data);
    return true;
}

bool PosixFileSystem::replaceFile(const std::string& hostPath, std::string_view bytes,
                                  std::string* error) {
    std::string target;
    int errorNumber = 0;
    if (!ResolveLinks(hostPath, target, errorNumber)) {
        return FailErrno(error, hostPath, errorNumber);
    }

    struct stat original {};
    bool exists = true;
    if (::stat(target.c_str(), &original) != 0) {
        if (errno != ENOENT) {
            return FailErrno(error, hostPath, errno);
        }
        exists = false;
    }
    if (exists) {
        if (S_ISDIR(original.st_mode)) {
            return FailErrno(error, hostPath, EISDIR);
        }
        if (!S_ISREG(original.st_mode)) {
            return Fail(error, hostPath, "not a regular file");
        }
        if (!HasWriteBits(original.st_mode)) {
            return Fail(error, hostPath, "the file is read-only");
        }
    }

    // Until its permissions are set, the copy of an existing file is readable by its owner
    // only; a new file takes the umask like any other.
    TempFile temp;
    if (!temp.create(target, exists ? S_IRUSR | S_IWUSR : 0666)) {
        return FailErrno(error, hostPath, errno);
    }
    if (!WriteAll(temp.fd(), bytes) || (exists && !CopyOwnerAndMode(temp.fd(), original)) ||
        !SyncFile(temp.fd()) || !temp.close()) {
        return FailErrno(error, hostPath, errno);
    }
    if (::rename(temp.path().c_str(), target.c_str()) != 0) {
        return FailErrno(error, hostPath, errno);
    }
    temp.keep();
    SyncFolderOf(target);
    return true;
}

}  // namespace vexlo
