/*
 * Tests IconResources, which opens a byte source holding a PE, NE or icon file, lists its icon
 * groups and extracts any group as a standalone icon file. Inputs come from test builders fed
 * IconGroupSpec lists. ReadIco reopens each extracted file with the same reader and also walks its
 * directory by hand. open must succeed before groups, kind, extract or groupOfIconNumber mean
 * anything. Truncated, damaged, missing and very large inputs check that refusals carry a reason
 * and that reads stay near the icon data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/icons/IconResources.h"
#include "support/IconImages.h"
#include "support/MemoryFileSystem.h"

namespace vexlo {
namespace {

using test::BuiltImage;
using test::IconGroupSpec;
using test::IconPicture;

// Every picture is square, with 40 + size bytes of fill, so pictures differ in both length and
// content. Picture(16, 32, 'a') holds 56 'a' bytes.
IconPicture Picture(int size, int depth, char fill) {
    return IconPicture{size, size, depth, std::string(static_cast<std::size_t>(40 + size), fill)};
}

// A named group first, as linkers write them, then two numbered ones.
std::vector<IconGroupSpec> ThreeGroups() {
    // The ids 5 and 200 are used again by the number tests, where -5 and -200 name these groups by
    // id.
    return {
        IconGroupSpec{0, "MAINICON", {Picture(16, 32, 'a'), Picture(32, 8, 'b')}},
        IconGroupSpec{5, "", {Picture(48, 4, 'c')}},
        IconGroupSpec{200, "", {Picture(256, 32, 'd'), Picture(24, 24, 'e')}},
    };
}

// The count, sizes, depths and data of the pictures an icon file holds.
struct IcoContents {
    std::vector<std::string> sizes;  // "WxH@depth"
    // Raw picture bytes, cut by each directory entry's own offset and length so they do not depend
    // on the reader.
    std::vector<std::string> data;
};

// Expects the reader to accept the bytes as an icon file with exactly one group, and records each
// image's size and depth from the reader. It then parses the directory itself: a 6-byte header
// whose count is read from its low byte at offset 4, followed by 16-byte entries with the
// little-endian data length at 8 and the data offset at 12.
IcoContents ReadIco(const std::string& ico) {
    IconResources reader;
    MemoryByteSource source(ico);
    IcoContents contents;
    EXPECT_TRUE(reader.open(source, nullptr));
    EXPECT_EQ(reader.kind(), IconFileKind::Ico);
    // With any other group count both lists stay empty, so the caller's size assertion fails
    // before any indexing.
    if (reader.groups().size() != 1) {
        return contents;
    }
    for (const IconImageInfo& image : reader.groups()[0].images) {
        contents.sizes.push_back(std::to_string(image.width) + "x" + std::to_string(image.height) +
                                 "@" + std::to_string(image.bitCount));
    }
    const auto count = static_cast<std::size_t>(static_cast<unsigned char>(ico[4]));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        // Builds a little-endian 32-bit value from the top byte down. For example, bytes 01 00 00
        // 00 give 1.
        auto u32 = [&](std::size_t at) {
            std::uint32_t value = 0;
            for (int b = 3; b >= 0; --b) {
                value =
                    value << 8 | static_cast<unsigned char>(ico[at + static_cast<std::size_t>(b)]);
            }
            return value;
        };
        contents.data.push_back(ico.substr(u32(entry + 12), u32(entry + 8)));
    }
    return contents;
}

// One file format under test: its name, a builder for its bytes, and the kind open should report.
struct KindCase {
    const char* what;
    std::function<std::string()> build;
    IconFileKind kind;
};

class IconResourcesKinds : public testing::TestWithParam<KindCase> {};

// Every format carries the same three groups, so the expectations are shared. The named group
// comes first with no id, then ids 5 and 200. Each extract must match its spec's pictures in
// order, size, depth and bytes. Index 3 is one past the last group and must be refused.
TEST_P(IconResourcesKinds, ListsGroupsInResourceOrderAndExtractsEachAsAnIconFile) {
    const std::string bytes = GetParam().build();
    MemoryByteSource source(bytes);
    IconResources reader;
    std::string error;
    ASSERT_TRUE(reader.open(source, &error)) << error;
    EXPECT_EQ(reader.kind(), GetParam().kind);
    const auto& groups = reader.groups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_FALSE(groups[0].id.has_value());
    EXPECT_EQ(groups[0].name, "MAINICON");
    EXPECT_EQ(groups[1].id, std::optional<std::uint16_t>(5));
    EXPECT_EQ(groups[2].id, std::optional<std::uint16_t>(200));

    const std::vector<IconGroupSpec> specs = ThreeGroups();
    for (std::size_t g = 0; g < specs.size(); ++g) {
        SCOPED_TRACE(g);
        std::string ico;
        ASSERT_TRUE(reader.extract(g, ico, &error)) << error;
        const IcoContents contents = ReadIco(ico);
        ASSERT_EQ(contents.data.size(), specs[g].pictures.size());
        for (std::size_t p = 0; p < contents.data.size(); ++p) {
            const IconPicture& picture = specs[g].pictures[p];
            EXPECT_EQ(contents.sizes[p], std::to_string(picture.width) + "x" +
                                             std::to_string(picture.height) + "@" +
                                             std::to_string(picture.bitCount));
            EXPECT_EQ(contents.data[p], picture.data);
        }
    }
    std::string ico;
    EXPECT_FALSE(reader.extract(3, ico, &error));
}

// Covers 32-bit and 64-bit PE (the second BuildPe argument) and NE with its default and a 9-bit
// alignment shift. The last lambda turns each case's what into its test name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IconResourcesKinds,
    testing::Values(
        KindCase{"pe32", [] { return test::BuildPe(ThreeGroups()).bytes; }, IconFileKind::Pe},
        KindCase{"pe32plus", [] { return test::BuildPe(ThreeGroups(), true).bytes; },
                 IconFileKind::Pe},
        KindCase{"ne", [] { return test::BuildNe(ThreeGroups()).bytes; }, IconFileKind::Ne},
        KindCase{"ne_aligned_to_512", [] { return test::BuildNe(ThreeGroups(), 9).bytes; },
                 IconFileKind::Ne}),
    [](const auto& param) { return std::string(param.param.what); });

// For a plain icon file the single group is the whole file, so extracting it must return identical
// bytes. Number 0 names that group, while -1, read as a resource id, names nothing.
TEST(IconResources, AnIconFileIsOneGroupWithoutId) {
    const std::vector<IconPicture> pictures = {Picture(16, 4, 'x'), Picture(256, 32, 'y')};
    const std::string bytes = test::BuildIco(pictures);
    MemoryByteSource source(bytes);
    IconResources reader;
    ASSERT_TRUE(reader.open(source, nullptr));
    ASSERT_EQ(reader.groups().size(), 1u);
    EXPECT_FALSE(reader.groups()[0].id.has_value());
    std::string ico;
    ASSERT_TRUE(reader.extract(0, ico, nullptr));
    EXPECT_EQ(ico, bytes);
    EXPECT_EQ(reader.groupOfIconNumber(0), std::optional<std::size_t>(0));
    EXPECT_EQ(reader.groupOfIconNumber(-1), std::nullopt);
}

// Non-negative numbers count groups in list order, so 2 is index 2 and 3 is past the end. Negative
// numbers name a group by id, so -5 finds id 5 at index 1 and -2 finds nothing. -70000 exceeds any
// 16-bit id, and 1L << 40 lies far beyond the group count.
TEST(IconResources, IconNumbersCountGroupsOrNameResourceIds) {
    const std::string bytes = test::BuildPe(ThreeGroups()).bytes;
    MemoryByteSource source(bytes);
    IconResources reader;
    ASSERT_TRUE(reader.open(source, nullptr));
    const struct {
        long number;
        std::optional<std::size_t> group;
    } cases[] = {{0, 0},
                 {2, 2},
                 {3, std::nullopt},
                 {-5, 1},
                 {-200, 2},
                 {-2, std::nullopt},
                 {-70000, std::nullopt},
                 {1L << 40, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(reader.groupOfIconNumber(c.number), c.group) << c.number;
    }
}

// None of these can yield icons: empty input, plain text, a 64-byte block holding only the MZ
// signature, and PE and NE images built with no groups. Each must fail open with a non-empty error
// and leave groups empty.
TEST(IconResources, FilesWithoutIconsAreRefusedWithAReason) {
    std::string dos(0x40, '\0');
    dos.replace(0, 2, "MZ");
    const std::string noIcons = test::BuildPe({}).bytes;
    for (const std::string& bytes :
         {std::string(), std::string("hello world"), dos, noIcons, test::BuildNe({}).bytes}) {
        MemoryByteSource source(bytes);
        IconResources reader;
        std::string error;
        EXPECT_FALSE(reader.open(source, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(reader.groups().empty());
    }
}

// Every prefix of a file opens or is refused, and whatever opens extracts or refuses.
TEST(IconResources, EveryTruncationGivesGroupsOrARefusal) {
    // Every length below the full size is tried. A cut that still opens may only produce extracts
    // that exceed the cut by at most a 6-byte header and eight 16-byte directory entries.
    for (const std::string& whole :
         {test::BuildPe(ThreeGroups()).bytes, test::BuildPe(ThreeGroups(), true).bytes,
          test::BuildNe(ThreeGroups()).bytes, test::BuildIco(ThreeGroups()[0].pictures)}) {
        for (std::size_t size = 0; size < whole.size(); ++size) {
            const std::string cut = whole.substr(0, size);
            MemoryByteSource source(cut);
            IconResources reader;
            if (!reader.open(source, nullptr)) {
                continue;
            }
            for (std::size_t g = 0; g < reader.groups().size(); ++g) {
                std::string ico;
                if (reader.extract(g, ico, nullptr)) {
                    EXPECT_LE(ico.size(), cut.size() + 6 + 16 * 8);
                }
            }
        }
    }
}

TEST(IconResources, AGroupWhosePicturesLieOutsideIsRefusedAndTheOthersStay) {
    BuiltImage built = test::BuildNe({IconGroupSpec{1, "", {Picture(16, 32, 'a')}},
                                      IconGroupSpec{2, "", {Picture(32, 32, 'b')}}});
    // The second picture's length (in 16-byte units) reaches far past the file's end.
    test::Put16(built.bytes, built.resourceStart + 2 + 8 + 12 + 2, 0xFFFF);
    MemoryByteSource source(built.bytes);
    IconResources reader;
    // open still succeeds, because only one picture's length is bad. Group 0 must still extract,
    // while group 1 is refused with a reason.
    ASSERT_TRUE(reader.open(source, nullptr));
    ASSERT_EQ(reader.groups().size(), 2u);
    std::string ico;
    std::string error;
    EXPECT_TRUE(reader.extract(0, ico, &error)) << error;
    EXPECT_FALSE(reader.extract(1, ico, &error));
    EXPECT_FALSE(error.empty());
}

// Describes one overwrite in a built PE: field computes the resource-section offset of a 32-bit
// word from the image layout, and value computes what to write there.
struct DamageCase {
    const char* what;
    // Section offset of the 32-bit field to change, from the built image, and its new value.
    std::function<std::uint32_t(const BuiltImage&)> field;
    std::function<std::uint32_t(const BuiltImage&)> value;
};

class IconResourcesDamage : public testing::TestWithParam<DamageCase> {};

// Applies one DamageCase and expects open to refuse it with a non-empty error.
TEST_P(IconResourcesDamage, IsRefusedWithoutACrash) {
    BuiltImage built = test::BuildPe(ThreeGroups());
    test::Put32(built.bytes, built.resourceStart + GetParam().field(built),
                GetParam().value(built));
    MemoryByteSource source(built.bytes);
    IconResources reader;
    std::string error;
    EXPECT_FALSE(reader.open(source, &error));
    EXPECT_FALSE(error.empty());
}

// The root directory's entries sit at 16 and 24: RT_ICON, then RT_GROUP_ICON.
INSTANTIATE_TEST_SUITE_P(
    Damage, IconResourcesDamage,
    testing::Values(DamageCase{"group_directory_is_the_root",
                               [](const BuiltImage&) { return 16u + 8 + 4; },
                               [](const BuiltImage&) { return 0x80000000u; }},
                    DamageCase{"group_directory_overlaps_the_icon_directory",
                               [](const BuiltImage&) { return 16u + 8 + 4; },
                               [](const BuiltImage&) { return 0x80000000u | (16 + 16 + 8); }},
                    DamageCase{"a_name_points_back_at_its_own_directory",
                               [](const BuiltImage& b) { return b.groupDirectory + 16 + 4; },
                               [](const BuiltImage& b) { return 0x80000000u | b.groupDirectory; }},
                    DamageCase{"a_language_entry_is_a_directory_again",
                               [](const BuiltImage& b) {
                                   // The first group's language directory follows the five
                                   // pictures'.
                                   return b.groupDirectory + 16 + 8 * 3 + 24 * 5 + 16 + 4;
                               },
                               [](const BuiltImage&) { return 0x80000000u; }},
                    DamageCase{"a_directory_outside_the_section",
                               [](const BuiltImage& b) { return b.groupDirectory + 16 + 4; },
                               [](const BuiltImage&) { return 0x80000000u | 0x7FFFFFF0u; }},
                    DamageCase{"a_type_without_a_directory",
                               [](const BuiltImage&) { return 16u + 4; },
                               [](const BuiltImage&) { return 0x100u; }},
                    DamageCase{"directory_counts_past_the_section",
                               [](const BuiltImage& b) { return b.groupDirectory + 12; },
                               [](const BuiltImage&) { return 0xFFFFFFFFu; }}),
    [](const auto& param) { return std::string(param.param.what); });

// Appends 40 MiB after the image and reads through FileByteSource over a memory file system that
// counts reads. Opening may read at most the image plus one kBlock, and every read must be a range
// read. Extracting the last group may add at most two more blocks.
TEST(IconResources, ALargeFileIsReadOnlyWhereItsIconsAre) {
    BuiltImage built = test::BuildPe(ThreeGroups(), true);
    const std::size_t tables = built.bytes.size();
    std::string bytes = built.bytes;
    bytes.append(std::size_t{40} << 20, '\x90');  // what a large program carries after them
    test::MemoryFileSystem files;
    files.put("/big.exe", bytes);
    FileByteSource source(files, "/big.exe");
    IconResources reader;
    ASSERT_TRUE(reader.open(source, nullptr));
    EXPECT_EQ(reader.groups().size(), 3u);
    EXPECT_LE(files.bytesRead(), tables + FileByteSource::kBlock);
    EXPECT_EQ(files.reads(), files.rangeReads());

    const std::size_t before = files.bytesRead();
    std::string ico;
    ASSERT_TRUE(reader.extract(2, ico, nullptr));
    EXPECT_LE(files.bytesRead() - before, 2 * FileByteSource::kBlock);
}

// The path was never put into the file system, and the error must name it.
TEST(IconResources, AMissingFileIsRefusedWithItsReason) {
    test::MemoryFileSystem files;
    FileByteSource source(files, "/gone.dll");
    IconResources reader;
    std::string error;
    EXPECT_FALSE(reader.open(source, &error));
    EXPECT_NE(error.find("/gone.dll"), std::string::npos) << error;
}

}  // namespace
}  // namespace vexlo
