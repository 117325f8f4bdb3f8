#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/icons/ByteSource.h"

namespace vexlo {

enum class IconFileKind {
    None,
    Ico,  // an icon file: one group
    Pe,   // a 32- or 64-bit Windows program or library
    Ne,   // a 16-bit program or icon library (.icl)
};

// One picture of an icon group, as its directory describes it.
struct IconImageInfo {
    int width = 0;  // 256 for the directory's 0
    int height = 0;
    int bitCount = 0;  // colour depth; from the colour count when the directory gives none
    std::uint32_t bytes = 0;
};

struct IconGroupInfo {
    // The group's resource id; for a named resource (and an icon file) nothing.
    std::optional<std::uint16_t> id;
    std::string name;  // a named resource's name (UTF-8)
    std::vector<IconImageInfo> images;
    // The group's own directory could not be read; it is listed but cannot be extracted.
    bool broken = false;
};

// The icon groups of a Windows program, library, 16-bit icon library or icon file. Only the
// headers and the resources asked for are read; every offset and size is checked against the
// file, so any bytes give groups or a refusal.
class IconResources {
public:
    // Reads the file's resource tables. False, with the reason, when the file holds no icon
    // resources or they cannot be read; a file that is none of the kinds above is refused too.
    bool open(ByteSource& source, std::string* error);

    IconFileKind kind() const { return kind_; }
    // In resource order: the order in which Windows counts icon numbers.
    const std::vector<IconGroupInfo>& groups() const { return groups_; }

    // The group an icon number names: a number from 0 counts groups in order, a negative
    // number -n names the group whose resource id is n.
    std::optional<std::size_t> groupOfIconNumber(long number) const;

    // The group as the bytes of an icon file. Pictures whose data cannot be found or read are
    // left out; false when none is left.
    bool extract(std::size_t group, std::string& ico, std::string* error);

private:
    struct Range {
        std::uint64_t offset = 0;
        std::uint32_t size = 0;
    };
    struct GroupPlace {
        Range directory;          // the group directory (resources) or the ICONDIR (icon file)
        std::vector<Range> data;  // icon files: the pictures' places
        std::vector<std::uint16_t> iconIds;  // resources: the pictures' RT_ICON ids
    };

    bool openIco(std::string* error);
    bool openPe(std::uint64_t header, std::string* error);
    bool openNe(std::uint64_t header, std::string* error);
    void readGroupDirectories();

    ByteSource* source_ = nullptr;
    IconFileKind kind_ = IconFileKind::None;
    std::vector<IconGroupInfo> groups_;
    std::vector<GroupPlace> places_;
    std::map<std::uint16_t, Range> icons_;  // RT_ICON resources by id
};

// Limits that keep a crafted file from costing much.
inline constexpr std::size_t kMaxIconGroups = 10000;
inline constexpr std::size_t kMaxImagesPerGroup = 256;
inline constexpr std::uint32_t kMaxIconImageBytes = 16u << 20;

}  // namespace vexlo
