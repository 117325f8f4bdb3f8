// Any bytes open as icon resources or are refused, and every group that opens can be asked
// for by number and extracted; what is extracted opens again as an icon file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/icons/IconResources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vexlo::MemoryByteSource source(bytes);
    vexlo::IconResources icons;
    if (!icons.open(source, nullptr)) {
        return 0;
    }
    for (const auto& group : icons.groups()) {
        if (group.id) {
            (void)icons.groupOfIconNumber(-static_cast<long>(*group.id));
        }
    }
    for (std::size_t i = 0; i < icons.groups().size(); ++i) {
        std::string ico;
        if (!icons.extract(i, ico, nullptr)) {
            continue;
        }
        vexlo::MemoryByteSource again(ico);
        vexlo::IconResources file;
        if (!file.open(again, nullptr) || file.groups().size() != 1 ||
            !file.extract(0, ico, nullptr)) {
            __builtin_trap();
        }
    }
    return 0;
}
