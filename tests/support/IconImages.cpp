/*
 * Builds icon files and PE and NE resource libraries as byte strings, writing every number
 * little-endian with Append16/Append32 as bytes are added, and with Put16/Put32 over bytes already
 * placed. AppendEntryStart writes the 12 bytes that an icon file entry and a resource group entry
 * share; BuildIco follows them with a 4-byte file offset, GroupDirectory with a 2-byte picture id.
 * Both library builders number the pictures of all groups 1, 2, 3, ... in group order, so the ids
 * in each group directory name the right picture resources. BuiltImage reports where the resources
 * and pictures landed, for tests that damage them.
 */
#include "support/IconImages.h"

namespace vexlo::test {

namespace {

// Low byte first: 0x1234 is written as 0x34, then 0x12.
void Append16(std::string& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

void Append32(std::string& bytes, std::uint32_t value) {
    Append16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    Append16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// Width and height fields hold one byte, so 256 or more is written as 0.
char SizeByte(int size) {
    return static_cast<char>(size >= 256 ? 0 : size);
}

// Writes width, height, colour count, a reserved byte, planes, bit count and the picture's byte
// count: 12 bytes in all.
void AppendEntryStart(std::string& bytes, const IconPicture& picture) {
    bytes.push_back(SizeByte(picture.width));
    bytes.push_back(SizeByte(picture.height));
    bytes.push_back(0);  // colour count
    bytes.push_back(0);
    Append16(bytes, 1);  // planes
    Append16(bytes, static_cast<std::uint16_t>(picture.bitCount));
    Append32(bytes, static_cast<std::uint32_t>(picture.data.size()));
}

// A group directory as resources hold it; ids of its pictures from `firstId` on.
std::string GroupDirectory(const IconGroupSpec& group, std::uint16_t firstId) {
    std::string bytes;
    // Header: reserved 0, type 1, picture count; each entry then takes 14 bytes, the 12 shared
    // ones and a 2-byte id.
    Append16(bytes, 0);
    Append16(bytes, 1);
    Append16(bytes, static_cast<std::uint16_t>(group.pictures.size()));
    for (const IconPicture& picture : group.pictures) {
        AppendEntryStart(bytes, picture);
        // Ids run on from firstId: three pictures with firstId 4 are listed as 4, 5, 6.
        Append16(bytes, firstId++);
    }
    return bytes;
}

std::string DosHeader() {
    // The 4 bytes at 0x3C give the next header's offset, 0x40, so the PE or NE header follows the
    // 0x40 DOS bytes at once.
    std::string bytes(0x40, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    Put32(bytes, 0x3C, 0x40);
    return bytes;
}

}  // namespace

void Put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::string BuildIco(const std::vector<IconPicture>& pictures) {
    std::string bytes;
    Append16(bytes, 0);
    Append16(bytes, 1);
    Append16(bytes, static_cast<std::uint16_t>(pictures.size()));
    // A 6-byte header plus 16 bytes per entry: with two pictures the first starts at 38 and the
    // second at 38 plus the first one's size, as they are appended in the same order below.
    auto offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (const IconPicture& picture : pictures) {
        AppendEntryStart(bytes, picture);
        Append32(bytes, offset);
        offset += static_cast<std::uint32_t>(picture.data.size());
    }
    for (const IconPicture& picture : pictures) {
        bytes += picture.data;
    }
    return bytes;
}

BuiltImage BuildPe(const std::vector<IconGroupSpec>& groups, bool pe32Plus) {
    constexpr std::uint32_t kSectionRva = 0x1000;
    constexpr std::uint32_t kSectionFile = 0x200;
    std::vector<const IconPicture*> pictures;
    std::vector<std::string> directories;
    for (const IconGroupSpec& group : groups) {
        // A group's first id is the count of pictures collected before it plus one: groups of 2
        // and 3 pictures get ids 1–2 and 3–5.
        directories.push_back(
            GroupDirectory(group, static_cast<std::uint16_t>(pictures.size() + 1)));
        for (const IconPicture& picture : group.pictures) {
            pictures.push_back(&picture);
        }
    }
    const std::size_t icons = pictures.size();
    const std::size_t named = groups.size();
    // Section layout: root, the two type directories, a language directory per resource, a
    // data entry per resource, names, then the data.
    const std::uint32_t root = 0;
    // Each directory is a 16-byte header plus 8 bytes per entry. With 1 group of 2 pictures: icon
    // directory 32, group directory 64, language directories 88, data entries 160, names 208.
    const auto iconDirectory = static_cast<std::uint32_t>(root + 16 + 8 * 2);
    const auto groupDirectory = static_cast<std::uint32_t>(iconDirectory + 16 + 8 * icons);
    const auto languages = static_cast<std::uint32_t>(groupDirectory + 16 + 8 * named);
    // One 24-byte language directory (header and one entry) per resource, pictures first, then
    // groups.
    const auto dataEntries = static_cast<std::uint32_t>(languages + 24 * (icons + named));
    const auto names = static_cast<std::uint32_t>(dataEntries + 16 * (icons + named));
    std::string section;
    auto directory = [&](std::uint16_t namedCount, std::uint16_t idCount) {
        section.append(12, '\0');
        Append16(section, namedCount);
        Append16(section, idCount);
    };
    // Names and data first, to know their offsets.
    std::string tail;
    std::vector<std::uint32_t> nameAt(groups.size(), 0);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!groups[i].name.empty()) {
            // A section offset; the name is a 16-bit length, then each ASCII character widened to
            // 16 bits, with no terminator.
            nameAt[i] = static_cast<std::uint32_t>(names + tail.size());
            Append16(tail, static_cast<std::uint16_t>(groups[i].name.size()));
            for (char c : groups[i].name) {
                Append16(tail, static_cast<unsigned char>(c));
            }
        }
    }
    // Pads the names to a 4-byte boundary, so the data starts aligned; the pictures themselves are
    // not padded.
    while (tail.size() % 4 != 0) {
        tail.push_back('\0');
    }
    // data[i] is picture i for i below icons, then the group directories in group order, the same
    // order as the language directories and data entries.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> data;  // section offset, size
    for (const IconPicture* picture : pictures) {
        data.emplace_back(static_cast<std::uint32_t>(names + tail.size()),
                          static_cast<std::uint32_t>(picture->data.size()));
        tail += picture->data;
    }
    for (const std::string& group : directories) {
        data.emplace_back(static_cast<std::uint32_t>(names + tail.size()),
                          static_cast<std::uint32_t>(group.size()));
        tail += group;
    }

    directory(0, 2);
    // Root entries for types 3 and 14; the high bit marks an offset to another directory rather
    // than to a data entry.
    Append32(section, 3);
    Append32(section, 0x80000000u | iconDirectory);
    Append32(section, 14);
    Append32(section, 0x80000000u | groupDirectory);
    directory(0, static_cast<std::uint16_t>(icons));
    for (std::size_t i = 0; i < icons; ++i) {
        Append32(section, static_cast<std::uint32_t>(i + 1));
        // Picture i gets id i + 1 and language directory i.
        Append32(section, 0x80000000u | static_cast<std::uint32_t>(languages + 24 * i));
    }
    std::uint16_t namedGroups = 0;
    for (const IconGroupSpec& group : groups) {
        namedGroups = static_cast<std::uint16_t>(namedGroups + (group.name.empty() ? 0 : 1));
    }
    // Named and id entries are counted apart, but the loop writes them in the given order, so the
    // named groups must come first in `groups` for the counts to describe the entries.
    directory(namedGroups, static_cast<std::uint16_t>(groups.size() - namedGroups));
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // A named group's entry holds the high bit plus its name offset; an unnamed one holds its
        // id.
        Append32(section, groups[i].name.empty() ? groups[i].id : 0x80000000u | nameAt[i]);
        Append32(section, 0x80000000u | static_cast<std::uint32_t>(languages + 24 * (icons + i)));
    }
    for (std::size_t i = 0; i < icons + named; ++i) {
        directory(0, 1);
        // One language, 0x409, per resource; no high bit, so the offset points at data entry i.
        Append32(section, 0x409);
        Append32(section, static_cast<std::uint32_t>(dataEntries + 16 * i));
    }
    for (const auto& [offset, size] : data) {
        // An RVA, not a section offset: the section is mapped at 0x1000, so data at section offset
        // 208 is given as 0x10D0; size, code page and a reserved field follow.
        Append32(section, kSectionRva + offset);
        Append32(section, size);
        Append32(section, 0);
        Append32(section, 0);
    }
    section += tail;

    std::string bytes = DosHeader();
    bytes += std::string("PE\0\0", 4);
    // Machine: x86-64 for PE32+, i386 otherwise.
    Append16(bytes, pe32Plus ? 0x8664 : 0x14C);
    Append16(bytes, 1);  // sections
    // Time stamp, symbol table pointer and symbol count, all zero.
    bytes.append(12, '\0');
    // The PE32+ optional header is 16 bytes longer, and its data directories start at 112 instead
    // of 96.
    const std::uint16_t optionalSize = pe32Plus ? 240 : 224;
    Append16(bytes, optionalSize);
    Append16(bytes, 0x2102);  // a DLL
    std::string optional(optionalSize, '\0');
    Put16(optional, 0, pe32Plus ? 0x20B : 0x10B);
    const std::size_t directories0 = pe32Plus ? 112 : 96;
    Put16(optional, 68, 2);  // a program with windows
    // 16 data directories; the resource one is index 2, 16 bytes past their start, with the
    // section's RVA and size.
    Put32(optional, directories0 - 4, 16);
    Put32(optional, directories0 + 16, kSectionRva);
    Put32(optional, directories0 + 20, static_cast<std::uint32_t>(section.size()));
    bytes += optional;
    std::string header(40, '\0');
    // Virtual size at 8, RVA at 12, raw size at 16, file offset at 20; both sizes are the unpadded
    // section length.
    header.replace(0, 5, ".rsrc");
    Put32(header, 8, static_cast<std::uint32_t>(section.size()));
    Put32(header, 12, kSectionRva);
    Put32(header, 16, static_cast<std::uint32_t>(section.size()));
    Put32(header, 20, kSectionFile);
    bytes += header;
    // The headers take at most 344 bytes, so padding to 0x200 puts the section at its file offset;
    // a file offset is then 0x200 plus a section offset.
    bytes.resize(kSectionFile, '\0');
    bytes += section;

    BuiltImage built;
    built.bytes = std::move(bytes);
    built.resourceStart = kSectionFile;
    // A section offset, unlike pictureOffsets, which are file offsets.
    built.groupDirectory = groupDirectory;
    for (std::size_t i = 0; i < icons; ++i) {
        built.pictureOffsets.push_back(kSectionFile + data[i].first);
    }
    return built;
}

BuiltImage BuildNe(const std::vector<IconGroupSpec>& groups, unsigned alignShift) {
    // With the default shift 4, every resource starts on a 16-byte boundary and lengths count
    // 16-byte units.
    const std::uint32_t align = 1u << alignShift;
    // File offset of the resource table, after the 0x40-byte DOS header and the 0x40-byte NE
    // header.
    constexpr std::uint32_t kTable = 0x80;
    std::vector<std::string> pictures;
    std::vector<std::string> directories;
    for (const IconGroupSpec& group : groups) {
        directories.push_back(
            GroupDirectory(group, static_cast<std::uint16_t>(pictures.size() + 1)));
        for (const IconPicture& picture : group.pictures) {
            pictures.push_back(picture.data);
        }
    }
    // Table: shift, two types with their entries, the end mark, the names.
    const auto tableSize =
        static_cast<std::uint32_t>(2 + 8 + 12 * pictures.size() + 8 + 12 * groups.size() + 2);
    // The table: 2 bytes of shift, for each type an 8-byte header plus 12 bytes per resource, and
    // a 2-byte end mark; the names follow as a length byte and characters, their offsets counted
    // from the table's start.
    std::string names;
    std::vector<std::uint16_t> nameAt(groups.size(), 0);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!groups[i].name.empty()) {
            nameAt[i] = static_cast<std::uint16_t>(tableSize + names.size());
            names.push_back(static_cast<char>(groups[i].name.size()));
            names += groups[i].name;
        }
    }
    const auto residentNames = static_cast<std::uint32_t>(tableSize + names.size());
    // First aligned offset after table, names and the one-byte resident name table: one unnamed
    // group of one picture at shift 4 gives 0x80 + 44 + 1 = 173, rounded up to 176.
    std::uint32_t next = (kTable + residentNames + 1 + align - 1) / align * align;
    std::vector<std::uint32_t> offsets;
    std::string data;
    const std::uint32_t dataStart = next;
    // Records the resource's file offset, pads up to it, then moves `next` to the aligned end, so
    // every resource starts on a boundary; offsets holds pictures first, then group directories.
    auto place = [&](const std::string& blob) {
        offsets.push_back(next);
        data.resize(next - dataStart, '\0');
        data += blob;
        next = (next + static_cast<std::uint32_t>(blob.size()) + align - 1) / align * align;
    };
    for (const std::string& picture : pictures) {
        place(picture);
    }
    for (const std::string& directory : directories) {
        place(directory);
    }
    data.resize(next - dataStart, '\0');  // the last resource is padded too

    std::string table;
    Append16(table, static_cast<std::uint16_t>(alignShift));
    auto entries = [&](std::uint16_t type, std::size_t count, std::size_t first,
                       const std::vector<std::string>& blobs, auto idOf) {
        Append16(table, type);
        Append16(table, static_cast<std::uint16_t>(count));
        Append32(table, 0);
        for (std::size_t i = 0; i < count; ++i) {
            // Offset and length in alignment units, the length rounded up: a 20-byte picture at
            // shift 4 takes 2 units.
            Append16(table, static_cast<std::uint16_t>(offsets[first + i] >> alignShift));
            Append16(table,
                     static_cast<std::uint16_t>((blobs[i].size() + align - 1) >> alignShift));
            Append16(table, 0x1C30);
            // Either 0x8000 plus an integer id, or a name's table offset without that bit.
            Append16(table, idOf(i));
            Append32(table, 0);
        }
    };
    // Type ids with the high bit, 3 for pictures and 14 for groups; pictures get ids 1, 2, 3, ...
    // as GroupDirectory expects.
    entries(0x8003, pictures.size(), 0, pictures,
            [](std::size_t i) { return static_cast<std::uint16_t>(0x8000 | (i + 1)); });
    entries(0x800E, groups.size(), pictures.size(), directories, [&](std::size_t i) {
        return groups[i].name.empty() ? static_cast<std::uint16_t>(0x8000 | groups[i].id)
                                      : nameAt[i];
    });
    // A zero type ends the type list.
    Append16(table, 0);
    table += names;

    std::string bytes = DosHeader();
    std::string header(0x40, '\0');
    header[0] = 'N';
    header[1] = 'E';
    // Both offsets are relative to the NE header at 0x40: the resource table right after it, the
    // resident name table right after the table and names.
    Put16(header, 0x24, static_cast<std::uint16_t>(kTable - 0x40));
    Put16(header, 0x26, static_cast<std::uint16_t>(kTable - 0x40 + residentNames));
    Put16(header, 0x32, static_cast<std::uint16_t>(alignShift));
    bytes += header;
    bytes += table;
    bytes.push_back('\0');  // an empty resident name table
    // Pads from the end of the headers to dataStart, so the offsets recorded by place are file
    // offsets.
    bytes.resize(dataStart, '\0');
    bytes += data;

    BuiltImage built;
    built.bytes = std::move(bytes);
    // The table's file offset; groupDirectory stays 0 for NE.
    built.resourceStart = kTable;
    built.pictureOffsets.assign(offsets.begin(),
                                offsets.begin() + static_cast<long>(pictures.size()));
    return built;
}

}  // namespace vexlo::test
