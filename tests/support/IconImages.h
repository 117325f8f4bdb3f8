#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexlo::test {

// Small Windows programs, 16-bit icon libraries and icon files built in memory, holding the
// icons a test asks for and nothing else.

struct IconPicture {
    int width = 16;  // 256 is written as 0, as in real files
    int height = 16;
    int bitCount = 32;
    std::string data;  // the picture's bytes (a DIB or a PNG); any bytes for the reader itself
};

struct IconGroupSpec {
    std::uint16_t id = 1;
    std::string name;  // a named resource when not empty (ASCII)
    std::vector<IconPicture> pictures;
};

// What was built, with the places tests damage.
struct BuiltImage {
    std::string bytes;
    std::uint32_t resourceStart = 0;   // file offset of the resource section (PE) or table (NE)
    std::uint32_t groupDirectory = 0;  // PE: section offset of the RT_GROUP_ICON directory
    std::vector<std::uint32_t> pictureOffsets;  // file offsets of the pictures, in order
};

// A PE32 (or PE32+) library with one resource section. Groups keep the given order (give the
// named ones first, as linkers do); the pictures get RT_ICON ids 1, 2, 3, ...
BuiltImage BuildPe(const std::vector<IconGroupSpec>& groups, bool pe32Plus = false);
// A 16-bit library (NE), resources aligned to 1 << alignShift bytes.
BuiltImage BuildNe(const std::vector<IconGroupSpec>& groups, unsigned alignShift = 4);
// An icon file.
std::string BuildIco(const std::vector<IconPicture>& pictures);

// Little-endian numbers into bytes, for damaging what was built.
void Put16(std::string& bytes, std::size_t at, std::uint16_t value);
void Put32(std::string& bytes, std::size_t at, std::uint32_t value);

}  // namespace vexlo::test
