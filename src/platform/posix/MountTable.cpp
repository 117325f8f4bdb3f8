/*
 * Reads the kernel's mount listing, in either the mountinfo or the mounts layout, into entries of
 * mount point, file system type and source. It then tells what kind of drive holds a host folder
 * from the entry with the deepest mount point that contains it. A device's removable flag comes
 * from its block device folder, following links and stepping from a partition to its disk. Parsing
 * and classifying are separate, and the removable check is passed in, so each can be fed its own
 * input.
 */
#include "platform/posix/MountTable.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace vexlo {

namespace {

// The fields of a line, split at spaces and tabs.
std::vector<std::string_view> Fields(std::string_view line) {
    // Runs of spaces and tabs count as one separator, and leading or trailing blanks give no empty
    // field; "  a\t b " gives a and b.
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const auto start = line.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos) {
            break;
        }
        auto end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        fields.push_back(line.substr(start, end - start));
        pos = end;
    }
    return fields;
}

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

// The kernel writes space, tab, newline and backslash in names as \ooo.
std::string Unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    // A backslash is decoded only when three octal digits follow; \040 gives 0*64+4*8+0 = 32, a
    // space. Any other backslash is copied as it stands.
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) &&
            IsOctal(field[i + 2]) && IsOctal(field[i + 3])) {
            const int value =
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            out.push_back(static_cast<char>(value));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// True when `path` is `folder` or lies inside it.
bool Contains(const std::string& folder, const std::string& path) {
    // The root contains every absolute path. Otherwise the path must match the folder and then end
    // or go on with a slash, so /media holds /media/usb but not /mediafiles.
    if (folder == "/") {
        return path.starts_with('/');
    }
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

bool IsRemote(const std::string& type) {
    // Types are compared exactly, so a FUSE file system counts as remote only when it is listed
    // with its fuse. prefix.
    static constexpr std::array<std::string_view, 22> kRemote = {"nfs",
                                                                 "nfs4",
                                                                 "cifs",
                                                                 "smb3",
                                                                 "smbfs",
                                                                 "smb2",
                                                                 "ncpfs",
                                                                 "ncp",
                                                                 "afs",
                                                                 "9p",
                                                                 "davfs",
                                                                 "coda",
                                                                 "ceph",
                                                                 "glusterfs",
                                                                 "lustre",
                                                                 "gpfs",
                                                                 "sshfs",
                                                                 "fuse.sshfs",
                                                                 "fuse.rclone",
                                                                 "fuse.s3fs",
                                                                 "fuse.gvfsd-fuse",
                                                                 "fuse.glusterfs"};
    for (const std::string_view remote : kRemote) {
        if (type == remote) {
            return true;
        }
    }
    return false;
}

bool IsCdRom(const std::string& type) {
    return type == "iso9660" || type == "udf";
}

bool UnderRemovableMountFolder(const std::string& mountPoint) {
    return Contains("/media", mountPoint) || Contains("/run/media", mountPoint);
}

// True only when the file's first character is 1; a missing or empty file gives false.
bool ReadsOne(const std::string& file) {
    std::ifstream in(file);
    char c = '\0';
    return in.get(c) && c == '1';
}

}  // namespace

std::vector<MountEntry> ParseMountTable(std::string_view text) {
    std::vector<MountEntry> mounts;
    std::size_t pos = 0;
    // Lines are split at newlines, and a last line without one is read too.
    while (pos < text.size()) {
        auto end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const auto fields = Fields(text.substr(pos, end - pos));
        pos = end + 1;

        // mountinfo: id parent major:minor root mount-point options [optional...] - type source
        if (fields.size() >= 10 && AllDigits(fields[0]) && AllDigits(fields[1])) {
            // The optional fields between the options and the separator vary in number, so the
            // dash is searched from the seventh field on. The type and the source follow it.
            std::size_t dash = 6;
            while (dash < fields.size() && fields[dash] != "-") {
                ++dash;
            }
            // A line whose dash is missing, or lacks two fields after it, is dropped. The continue
            // keeps it from being read as the other layout.
            if (dash + 2 < fields.size()) {
                mounts.push_back(
                    {Unescape(fields[4]), Unescape(fields[dash + 1]), Unescape(fields[dash + 2])});
            }
            continue;
        }
        // mounts: source mount-point type options dump pass
        if (fields.size() >= 3 && fields[1].starts_with('/')) {
            // The mounts layout is recognised by an absolute mount point in the second field; its
            // source comes first, so the fields are reordered into the entry.
            mounts.push_back({Unescape(fields[1]), Unescape(fields[2]), Unescape(fields[0])});
        }
    }
    return mounts;
}

DriveType MountDriveType(const std::vector<MountEntry>& mounts, const std::string& hostFolder,
                         const RemovableDeviceCheck& isRemovable) {
    // The deepest containing mount point wins. The >= lets a later entry with the same mount point
    // replace an earlier one.
    const MountEntry* holder = nullptr;
    for (const MountEntry& mount : mounts) {
        if (Contains(mount.mountPoint, hostFolder) &&
            (holder == nullptr || mount.mountPoint.size() >= holder->mountPoint.size())) {
            holder = &mount;
        }
    }
    // When no entry contains the folder, as with an empty table, the folder counts as Fixed.
    if (holder == nullptr) {
        return DriveType::Fixed;
    }
    // Remote and CD types are tested before the removable test, so an iso9660 mount under /media
    // is CdRom, not Removable.
    if (IsRemote(holder->fileSystem)) {
        return DriveType::Remote;
    }
    if (IsCdRom(holder->fileSystem)) {
        return DriveType::CdRom;
    }
    // A mount is removable either by where it is mounted or, for a device node source, by the
    // passed check; a missing check counts as not removable.
    if (UnderRemovableMountFolder(holder->mountPoint) ||
        (holder->source.starts_with("/dev/") && isRemovable && isRemovable(holder->source))) {
        return DriveType::Removable;
    }
    return DriveType::Fixed;
}

bool IsRemovableBlockDevice(const std::string& sysBlockFolder, const std::string& source) {
    if (!source.starts_with("/dev/")) {
        return false;
    }
    // /dev/disk/by-uuid/... and the like are links to the device node.
    std::string device = source;
    // realpath resolves the link and allocates the buffer that free releases. When it fails, the
    // source is used as written.
    if (const std::unique_ptr<char, decltype(&std::free)> real(::realpath(source.c_str(), nullptr),
                                                               &std::free);
        real != nullptr) {
        device = real.get();
    }
    const std::string name = device.substr(device.rfind('/') + 1);
    if (name.empty()) {
        return false;
    }
    // A whole disk has its own removable file. When none exists, the name is taken as a partition
    // and its disk's file is read.
    if (std::ifstream(sysBlockFolder + "/" + name + "/removable")) {
        return ReadsOne(sysBlockFolder + "/" + name + "/removable");
    }
    // A partition: sdb1 belongs to sdb, nvme0n1p2 to nvme0n1, mmcblk0p1 to mmcblk0.
    std::string disk = name;
    // Trailing digits go first, and then a p that follows a digit. So sdb1 gives sdb, nvme0n1p2
    // gives nvme0n1p and then nvme0n1, and mmcblk0p1 gives mmcblk0.
    while (!disk.empty() && disk.back() >= '0' && disk.back() <= '9') {
        disk.pop_back();
    }
    if (disk.size() >= 2 && disk.back() == 'p' && disk[disk.size() - 2] >= '0' &&
        disk[disk.size() - 2] <= '9') {
        disk.pop_back();
    }
    // A name without trailing digits is no partition, and a name made only of digits leaves
    // nothing; both give false.
    if (disk.empty() || disk == name) {
        return false;
    }
    return ReadsOne(sysBlockFolder + "/" + disk + "/removable");
}

}  // namespace vexlo
