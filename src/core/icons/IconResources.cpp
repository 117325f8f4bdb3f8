/*
 * Reads the icon groups of an icon file, or of a PE or NE executable, from a ByteSource and
 * rebuilds any group as a standalone icon file. open detects the format from the first bytes and
 * hands off to openIco, openPe or openNe. These fill groups_ (what callers see), places_ (where
 * each group's bytes lie, index for index with groups_) and, for executables, icons_ (the RT_ICON
 * pictures by id); readGroupDirectories then fills in each executable group's pictures. extract
 * must follow a successful open and reads through the same source, which must stay alive. A failed
 * open leaves no groups.
 */
#include "core/icons/IconResources.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/text/Utf8.h"

namespace vexlo {

namespace {

constexpr std::uint16_t kIconType = 3;        // RT_ICON
constexpr std::uint16_t kIconGroupType = 14;  // RT_GROUP_ICON
constexpr std::size_t kGroupHeader = 6;
constexpr std::size_t kGroupEntry = 14;  // in a resource's group directory
constexpr std::size_t kFileEntry = 16;   // in an icon file's directory
constexpr std::size_t kMaxSections = 96;
constexpr std::size_t kMaxNeTypes = 1024;

// Little-endian reads; `bytes` must hold at least at + 2 bytes (at + 4 for U32).
std::uint16_t U16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(U16(bytes, at)) |
           static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

// Returns false so a failing step reads `return Fail(error, ...)`; a null `error` drops the
// reason.
bool Fail(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return false;
}

// The colour depth a directory entry gives, from its colour count when its bit count is 0.
int DepthOf(int bitCount, int colorCount) {
    // A colour count of 16 gives 4 bits and 256 gives 8; a count that is not a power of two rounds
    // down (10 gives 3), and 0 or 1 gives 0.
    if (bitCount != 0) {
        return bitCount;
    }
    int depth = 0;
    while (colorCount > 1) {
        colorCount >>= 1;
        ++depth;
    }
    return depth;
}

// Both directory kinds share their first 12 bytes: width, height, colour count, reserved, planes,
// bit count at 6 and byte size at 8; a width or height byte of 0 means 256.
IconImageInfo ImageOf(std::string_view entry) {
    IconImageInfo image;
    image.width =
        static_cast<unsigned char>(entry[0]) == 0 ? 256 : static_cast<unsigned char>(entry[0]);
    image.height =
        static_cast<unsigned char>(entry[1]) == 0 ? 256 : static_cast<unsigned char>(entry[1]);
    image.bitCount = DepthOf(U16(entry, 6), static_cast<unsigned char>(entry[2]));
    image.bytes = U32(entry, 8);
    return image;
}

// The parts of a PE section header that map RVAs to file offsets; openPe cuts rawSize to what the
// file holds.
struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

// The file offset of `length` bytes at a relative virtual address; they must lie within the
// file data of one section.
std::optional<std::uint64_t> FileOffsetOf(const std::vector<Section>& sections, std::uint32_t rva,
                                          std::uint64_t length) {
    for (const Section& section : sections) {
        // Written as differences after rva >= virtualAddress, so no sum can wrap: a section at RVA
        // 0x2000 with 0x600 raw bytes at file offset 0x400 maps RVA 0x2100 with length 0x100 to
        // offset 0x500, but refuses length 0x600. The first matching section wins.
        if (rva >= section.virtualAddress && rva - section.virtualAddress < section.rawSize &&
            length <= section.rawSize - (rva - section.virtualAddress)) {
            return std::uint64_t{section.rawOffset} + (rva - section.virtualAddress);
        }
    }
    return std::nullopt;
}

// Walks a resource section: directories of types, names and languages.
class ResourceWalk {
public:
    // `base` is the resource section's RVA, and every offset given to the walk is relative to it;
    // `sections` is held by reference and must outlive the walk.
    ResourceWalk(ByteSource& source, const std::vector<Section>& sections, std::uint32_t base)
        : source_(source), sections_(sections), base_(base) {}

    struct Entry {
        std::uint32_t name = 0;    // high bit: offset of a name string
        std::uint32_t target = 0;  // high bit: offset of a subdirectory
    };

    // The entries of the directory at `offset` within the section. Directories may not
    // overlap one another: that also stops every cycle.
    bool directory(std::uint32_t offset, std::vector<Entry>& entries, std::string* error) {
        std::string head;
        if (!readAt(offset, 16, head)) {
            return Fail(error, "a resource directory lies outside the file");
        }
        // Named and id entries are counted together; each takes 8 bytes after the 16-byte header.
        const std::size_t count = std::size_t{U16(head, 12)} + U16(head, 14);
        const std::uint64_t end = std::uint64_t{offset} + 16 + 8 * count;
        // Each directory's [offset, end) range is checked against every earlier one before its
        // body is read, and is recorded even if that read then fails.
        for (const auto& [start, stop] : tables_) {
            if (offset < stop && start < end) {
                return Fail(error, "the resource directories overlap or form a cycle");
            }
        }
        tables_.emplace_back(offset, end);
        std::string body;
        // An empty directory needs no body read.
        if (count > 0 && !readAt(offset + 16, 8 * count, body)) {
            return Fail(error, "a resource directory is cut short");
        }
        entries.clear();
        for (std::size_t i = 0; i < count; ++i) {
            entries.push_back({U32(body, 8 * i), U32(body, 8 * i + 4)});
        }
        return true;
    }

    // The data of the first language of a name's directory: its file range, or nothing.
    bool firstData(std::uint32_t languages,
                   std::optional<std::pair<std::uint64_t, std::uint32_t>>& place,
                   std::string* error) {
        std::vector<Entry> entries;
        if (!directory(languages, entries, error)) {
            return false;
        }
        // A readable but empty language directory succeeds with no place; openPe then marks such a
        // group broken.
        place.reset();
        if (entries.empty()) {
            return true;
        }
        // The third level must point at data entries; a further subdirectory is refused rather
        // than followed.
        if ((entries.front().target & 0x80000000u) != 0) {
            return Fail(error, "a resource directory is nested too deep");
        }
        std::string data;
        // The data entry sits at a section-relative offset like the directories, but the RVA it
        // holds is an image address, so it is mapped on its own below.
        if (!readAt(entries.front().target, 16, data)) {
            return Fail(error, "a resource entry lies outside the file");
        }
        const std::uint32_t rva = U32(data, 0);
        const std::uint32_t size = U32(data, 4);
        // A range that cannot be mapped, or that runs past the file's end, leaves no place without
        // failing the walk.
        if (const auto offset = FileOffsetOf(sections_, rva, size);
            offset && *offset + size <= source_.size()) {
            place.emplace(*offset, size);
        }
        return true;
    }

    // A resource's name (UTF-16 with a length in front), as UTF-8.
    std::string name(std::uint32_t offset) {
        std::string length;
        std::string text;
        // The length counts UTF-16 units, so the text takes twice that many bytes; an unreadable
        // name gives an empty one.
        if (!readAt(offset, 2, length) ||
            !readAt(offset + 2, 2 * std::size_t{U16(length, 0)}, text)) {
            return {};
        }
        return Utf16LeToUtf8(text);
    }

private:
    bool readAt(std::uint64_t offset, std::size_t length, std::string& bytes) {
        // Keeps base_ + offset within 32 bits, so the RVA sum cannot wrap to an unrelated address.
        if (offset > 0xFFFFFFFFu - base_) {
            return false;
        }
        const auto at = FileOffsetOf(sections_, static_cast<std::uint32_t>(base_ + offset), length);
        return at && source_.read(*at, length, bytes);
    }

    ByteSource& source_;
    const std::vector<Section>& sections_;
    std::uint32_t base_;
    // Ranges of the directories read so far, as [start, end) offsets within the section.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> tables_;
};

constexpr std::uint32_t kHighBit = 0x80000000u;

}  // namespace

bool IconResources::open(ByteSource& source, std::string* error) {
    // State is reset before anything is read, so a failed open never leaves an earlier file's
    // groups behind.
    source_ = &source;
    kind_ = IconFileKind::None;
    groups_.clear();
    places_.clear();
    icons_.clear();
    std::string head;
    // The source's own error text is preferred, since a read can fail for reasons other than the
    // file being short.
    if (!source.read(0, 6, head)) {
        return Fail(
            error, source.error().empty() ? "the file is too short to hold icons" : source.error());
    }
    bool ok = false;
    // An "MZ" program stores the offset of its newer header at 0x3C; the two bytes there tell a PE
    // program from an NE one.
    if (head[0] == 'M' && head[1] == 'Z') {
        std::string at;
        if (!source.read(0x3C, 4, at)) {
            return Fail(error, "the program's header is cut short");
        }
        const std::uint32_t header = U32(at, 0);
        std::string magic;
        if (!source.read(header, 2, magic)) {
            return Fail(error, "the file is a DOS program without icons");
        }
        if (magic == "PE") {
            ok = openPe(header, error);
        } else if (magic == "NE") {
            ok = openNe(header, error);
        } else {
            return Fail(error, "the file is a DOS program without icons");
        }
    } else if (U16(head, 0) == 0 && U16(head, 2) == 1 && U16(head, 4) > 0) {
        ok = openIco(error);
    } else {
        return Fail(error, "the file is neither a Windows program nor an icon file");
    }
    // Whatever a failing reader had already filled in is discarded.
    if (!ok) {
        kind_ = IconFileKind::None;
        groups_.clear();
        places_.clear();
        icons_.clear();
        return false;
    }
    // An icon file's pictures are already known from its own directory; only resources need their
    // group directories read.
    if (kind_ != IconFileKind::Ico) {
        readGroupDirectories();
    }
    return true;
}

bool IconResources::openIco(std::string* error) {
    std::string head;
    // open has already read these six bytes from the same source.
    source_->read(0, kGroupHeader, head);
    const std::size_t count = U16(head, 4);
    // The count is capped before its directory is read, so the read is at most 256 * 16 bytes.
    if (count > kMaxImagesPerGroup) {
        return Fail(error, "the icon file names too many pictures");
    }
    std::string entries;
    if (!source_->read(kGroupHeader, count * kFileEntry, entries)) {
        return Fail(error, "the icon file's directory is cut short");
    }
    IconGroupInfo group;
    GroupPlace place;
    // The range spans the header and all entries: 3 pictures give 6 + 3 * 16 = 54 bytes.
    place.directory = {0, static_cast<std::uint32_t>(kGroupHeader + count * kFileEntry)};
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view entry = std::string_view(entries).substr(i * kFileEntry, kFileEntry);
        group.images.push_back(ImageOf(entry));
        // Each picture's offset is at 12 and its size at 8; they are not checked here, so a
        // picture outside the file is dropped when extract's read fails.
        place.data.push_back({U32(entry, 12), U32(entry, 8)});
    }
    kind_ = IconFileKind::Ico;
    groups_.push_back(std::move(group));
    places_.push_back(std::move(place));
    return true;
}

bool IconResources::openPe(std::uint64_t header, std::string* error) {
    std::string file;
    // The 24 bytes are the "PE\0\0" signature and the file header, which has the section count at
    // 6 and the optional header's size at 20.
    if (!source_->read(header, 24, file) || file.compare(0, 4, std::string("PE\0\0", 4)) != 0) {
        return Fail(error, "the program's header is cut short");
    }
    const std::size_t sectionCount = U16(file, 6);
    const std::size_t optionalSize = U16(file, 20);
    std::string optional;
    // The magic at the optional header's start needs at least 2 bytes.
    if (!source_->read(header + 24, optionalSize, optional) || optionalSize < 2) {
        return Fail(error, "the program's header is cut short");
    }
    std::size_t directories = 0;
    std::size_t countAt = 0;
    // The optional header's magic picks the layout: the directory count and the data directories
    // sit 16 bytes further on in PE32+ than in PE32.
    switch (U16(optional, 0)) {
        case 0x10B:
            countAt = 92;
            directories = 96;
            break;  // PE32
        case 0x20B:
            countAt = 108;
            directories = 112;
            break;  // PE32+
        default:
            return Fail(error, "the program is of an unknown kind");
    }
    // Each data directory is 8 bytes (RVA, size), and resources are at index 2: 96 + 16 = 112 in a
    // PE32 header.
    const std::size_t resources = directories + 2 * 8;  // the third data directory
    // The header must be long enough to hold that entry and must declare at least three
    // directories.
    if (optionalSize < resources + 8 || U32(optional, countAt) < 3) {
        return Fail(error, "the program has no resources");
    }
    const std::uint32_t resourceRva = U32(optional, resources);
    if (resourceRva == 0 || U32(optional, resources + 4) == 0) {
        return Fail(error, "the program has no resources");
    }
    // The cap keeps the section table read at most 96 * 40 bytes.
    if (sectionCount > kMaxSections) {
        return Fail(error, "the program names too many sections");
    }
    std::string table;
    // The section table follows the optional header; each 40-byte header has VirtualAddress at 12,
    // SizeOfRawData at 16 and PointerToRawData at 20.
    if (!source_->read(header + 24 + optionalSize, 40 * sectionCount, table)) {
        return Fail(error, "the program's section table is cut short");
    }
    std::vector<Section> sections;
    for (std::size_t i = 0; i < sectionCount; ++i) {
        Section section;
        section.virtualAddress = U32(table, 40 * i + 12);
        section.rawSize = U32(table, 40 * i + 16);
        section.rawOffset = U32(table, 40 * i + 20);
        // Data past the file's end is not there to read.
        const std::uint64_t available =
            section.rawOffset < source_->size() ? source_->size() - section.rawOffset : 0;
        // A section claiming 0x1000 raw bytes at offset 0x3000 in a 0x3800-byte file keeps 0x800,
        // so a mapping never promises bytes that are not there.
        section.rawSize =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(section.rawSize, available));
        sections.push_back(section);
    }

    ResourceWalk walk(*source_, sections, resourceRva);
    std::vector<ResourceWalk::Entry> types;
    // Level one, the types, starts at offset 0 of the resource section.
    if (!walk.directory(0, types, error)) {
        return false;
    }
    std::vector<std::uint16_t> groupIds;
    for (const ResourceWalk::Entry& type : types) {
        // Only the numbered types RT_ICON and RT_GROUP_ICON are looked into; named types and all
        // others are skipped.
        if ((type.name & kHighBit) != 0 ||
            (type.name != kIconType && type.name != kIconGroupType)) {
            continue;
        }
        // A wanted type must point at a name directory; a data entry here fails the whole open.
        if ((type.target & kHighBit) == 0) {
            return Fail(error, "a resource type has no directory");
        }
        std::vector<ResourceWalk::Entry> names;
        if (!walk.directory(type.target & ~kHighBit, names, error)) {
            return false;
        }
        for (const ResourceWalk::Entry& name : names) {
            if ((name.target & kHighBit) == 0) {
                return Fail(error, "a resource has no language directory");
            }
            std::optional<std::pair<std::uint64_t, std::uint32_t>> place;
            if (!walk.firstData(name.target & ~kHighBit, place, error)) {
                return false;
            }
            // A name whose data cannot be placed still becomes a group, with an empty range, so
            // icon numbers by position still count it.
            const Range range = place ? Range{place->first, place->second} : Range{0, 0};
            const bool named = (name.name & kHighBit) != 0;
            if (type.name == kIconType) {
                // Pictures are kept only with a 16-bit numeric id and a place, since groups refer
                // to them by id; emplace keeps the first of two pictures with the same id.
                if (!named && name.name <= 0xFFFF && place) {
                    icons_.emplace(static_cast<std::uint16_t>(name.name), range);
                }
                continue;
            }
            // Groups beyond kMaxIconGroups are dropped, but pictures are still collected.
            if (groups_.size() >= kMaxIconGroups) {
                continue;
            }
            IconGroupInfo group;
            // An id above 0xFFFF leaves the group with neither name nor id, so only its position
            // reaches it.
            if (named) {
                group.name = walk.name(name.name & ~kHighBit);
            } else if (name.name <= 0xFFFF) {
                group.id = static_cast<std::uint16_t>(name.name);
            }
            group.broken = !place;
            GroupPlace where;
            where.directory = range;
            // groups_ and places_ grow together, which keeps their indices matched.
            groups_.push_back(std::move(group));
            places_.push_back(std::move(where));
        }
    }
    if (groups_.empty()) {
        return Fail(error, "the program holds no icons");
    }
    kind_ = IconFileKind::Pe;
    return true;
}

bool IconResources::openNe(std::uint64_t header, std::string* error) {
    std::string head;
    // The 0x40 bytes cover the NE header; the resource table's offset is at 0x24 and the next
    // table's offset at 0x26, both relative to the header, so equal values mean an empty resource
    // table.
    if (!source_->read(header, 0x40, head)) {
        return Fail(error, "the program's header is cut short");
    }
    const std::uint64_t table = header + U16(head, 0x24);
    if (U16(head, 0x24) == U16(head, 0x26)) {
        return Fail(error, "the program has no resources");
    }
    std::string shiftBytes;
    if (!source_->read(table, 2, shiftBytes)) {
        return Fail(error, "the resource table is cut short");
    }
    const unsigned shift = U16(shiftBytes, 0);
    // Offsets and lengths are counted in units of 1 << shift, so shift 4 turns a stored 0x20 into
    // byte 0x200; capping at 16 keeps any shifted 16-bit value below 2^32.
    if (shift > 16) {
        return Fail(error, "the resource table's alignment is impossible");
    }
    std::uint64_t at = table + 2;
    // Type records follow until a type id of 0: 8 bytes (id, count, reserved), then count entries
    // of 12 bytes each; at most kMaxNeTypes records are walked.
    for (std::size_t types = 0;; ++types) {
        std::string type;
        if (types >= kMaxNeTypes || !source_->read(at, 2, type)) {
            return Fail(error, "the resource table is cut short");
        }
        const std::uint16_t typeId = U16(type, 0);
        if (typeId == 0) {
            break;
        }
        if (!source_->read(at, 8, type)) {
            return Fail(error, "the resource table is cut short");
        }
        const std::size_t count = U16(type, 2);
        std::string entries;
        if (!source_->read(at + 8, 12 * count, entries)) {
            return Fail(error, "the resource table is cut short");
        }
        // Each type's entries are stepped over, wanted or not, to reach the next record.
        at += 8 + 12 * count;
        const std::uint16_t kind = typeId & 0x7FFF;
        // Only integer types (high bit set) of the icon or icon group kind are used.
        if ((typeId & 0x8000) == 0 || (kind != kIconType && kind != kIconGroupType)) {
            continue;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view entry = std::string_view(entries).substr(12 * i, 12);
            // Entry layout: offset at 0, length at 2 and id at 6, each 16 bits.
            const std::uint64_t offset = std::uint64_t{U16(entry, 0)} << shift;
            const std::uint64_t length = std::uint64_t{U16(entry, 2)} << shift;
            const std::uint16_t id = U16(entry, 6);
            // Tested without a sum that could wrap.
            const bool inside = offset <= source_->size() && length <= source_->size() - offset;
            const Range range{offset, static_cast<std::uint32_t>(length)};
            if (kind == kIconType) {
                if ((id & 0x8000) != 0 && inside) {
                    icons_.emplace(static_cast<std::uint16_t>(id & 0x7FFF), range);
                }
                continue;
            }
            if (groups_.size() >= kMaxIconGroups) {
                continue;
            }
            IconGroupInfo group;
            // An id without the high bit is an offset into the resource table of a name whose
            // first byte is its length; an unreadable name leaves the group nameless but listed.
            if ((id & 0x8000) != 0) {
                group.id = static_cast<std::uint16_t>(id & 0x7FFF);
            } else {
                std::string size;
                std::string name;
                if (source_->read(table + id, 1, size) &&
                    source_->read(table + id + 1, static_cast<unsigned char>(size[0]), name)) {
                    group.name = SanitizeUtf8(name);
                }
            }
            group.broken = !inside;
            groups_.push_back(std::move(group));
            // A group lying outside the file gets an empty directory range; its picture ids are
            // filled in later.
            places_.push_back(GroupPlace{inside ? range : Range{}, {}, {}});
        }
    }
    if (groups_.empty()) {
        return Fail(error, "the program holds no icons");
    }
    kind_ = IconFileKind::Ne;
    return true;
}

void IconResources::readGroupDirectories() {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        IconGroupInfo& group = groups_[i];
        GroupPlace& place = places_[i];
        std::string head;
        // A group directory must hold at least its 6-byte header, be readable, and have type 1;
        // otherwise the group stays listed but marked broken.
        if (group.broken || place.directory.size < kGroupHeader ||
            !source_->read(place.directory.offset, kGroupHeader, head) || U16(head, 2) != 1) {
            group.broken = true;
            continue;
        }
        const std::size_t count = U16(head, 4);
        std::string entries;
        // The count is capped, and its 14-byte entries must fit in the resource's own size: 2
        // pictures need 6 + 28 = 34 bytes.
        if (count > kMaxImagesPerGroup ||
            kGroupHeader + count * kGroupEntry > place.directory.size ||
            !source_->read(place.directory.offset + kGroupHeader, count * kGroupEntry, entries)) {
            group.broken = true;
            continue;
        }
        for (std::size_t n = 0; n < count; ++n) {
            const std::string_view entry =
                std::string_view(entries).substr(n * kGroupEntry, kGroupEntry);
            group.images.push_back(ImageOf(entry));
            // The picture's RT_ICON id at 12 is what extract looks up in icons_.
            place.iconIds.push_back(U16(entry, 12));
        }
    }
}

std::optional<std::size_t> IconResources::groupOfIconNumber(long number) const {
    // 2 names the third group in resource order; -101 names the group whose id is 101.
    if (number >= 0) {
        if (static_cast<unsigned long>(number) < groups_.size()) {
            return static_cast<std::size_t>(number);
        }
        return std::nullopt;
    }
    // No 16-bit id lies below -0xFFFF, and the bound also keeps -number from overflowing.
    if (number < -0xFFFF) {
        return std::nullopt;
    }
    // The first group with that id wins.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].id && *groups_[i].id == -number) {
            return i;
        }
    }
    return std::nullopt;
}

bool IconResources::extract(std::size_t index, std::string& ico, std::string* error) {
    if (index >= groups_.size()) {
        return Fail(error, "there is no such icon");
    }
    const IconGroupInfo& group = groups_[index];
    const GroupPlace& place = places_[index];
    if (group.broken) {
        return Fail(error, "the icon's directory cannot be read");
    }
    // The directory entries as an icon file has them, without the data offset.
    std::string rawEntries;
    // The entries are read again from the file, because their first 8 bytes are copied into the
    // output unchanged.
    if (kind_ == IconFileKind::Ico) {
        source_->read(kGroupHeader, group.images.size() * kFileEntry, rawEntries);
    } else {
        source_->read(place.directory.offset + kGroupHeader, group.images.size() * kGroupEntry,
                      rawEntries);
    }
    const std::size_t stride = kind_ == IconFileKind::Ico ? kFileEntry : kGroupEntry;
    std::vector<std::string> kept;  // each: 8 bytes of entry, then the picture
    // If the entries were read short, the loop stops at the last entry fully present.
    for (std::size_t i = 0; i < group.images.size() && rawEntries.size() >= (i + 1) * stride; ++i) {
        Range range;
        if (kind_ == IconFileKind::Ico) {
            range = place.data[i];
        } else {
            // A picture whose RT_ICON id was never found is left out.
            const auto icon = icons_.find(place.iconIds[i]);
            if (icon == icons_.end()) {
                continue;
            }
            range = icon->second;
            // A 16-bit library rounds its resources up to its alignment.
            if (kind_ == IconFileKind::Ne && group.images[i].bytes > 0 &&
                group.images[i].bytes <= range.size) {
                range.size = group.images[i].bytes;
            }
        }
        std::string data;
        // Empty, oversized (over 16 MiB) or unreadable pictures are left out.
        if (range.size == 0 || range.size > kMaxIconImageBytes ||
            !source_->read(range.offset, range.size, data)) {
            continue;
        }
        // Each kept entry starts with its first 8 bytes (sizes, colours, planes, bit count); the
        // size and offset that follow in an icon file are written afresh below.
        kept.push_back(rawEntries.substr(i * stride, 8) + data);
    }
    if (kept.empty()) {
        return Fail(error, "the icon's pictures cannot be read");
    }
    auto put16 = [&](std::uint32_t value) {
        ico.push_back(static_cast<char>(value & 0xFF));
        ico.push_back(static_cast<char>(value >> 8 & 0xFF));
    };
    auto put32 = [&](std::uint32_t value) {
        put16(value & 0xFFFF);
        put16(value >> 16);
    };
    // `ico` is cleared only once some picture is known, so a failed extract leaves it as it was.
    ico.clear();
    // Header: reserved 0, type 1 (icon), then the picture count.
    put16(0);
    put16(1);
    put16(static_cast<std::uint32_t>(kept.size()));
    // Picture data starts after the header and the 16-byte entries: two pictures of 40 and 104
    // bytes get offsets 38 and 78.
    auto offset = static_cast<std::uint32_t>(kGroupHeader + kFileEntry * kept.size());
    for (const std::string& image : kept) {
        const auto size = static_cast<std::uint32_t>(image.size() - 8);
        ico.append(image, 0, 8);
        put32(size);
        put32(offset);
        offset += size;
    }
    // The data follows in the same order as the entries, matching the offsets just written.
    for (const std::string& image : kept) {
        ico.append(image, 8, std::string::npos);
    }
    return true;
}

}  // namespace vexlo
