// Any bytes load as a Wine registry file without harm, and every key named in them can be
// asked for its values, its link and its default value.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/posix/WineRegistryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Half of the inputs get the header, so that the parser goes past it.
    if (size > 0 && data[0] % 2 == 0) {
        text = "WINE REGISTRY Version 2\n" + text;
    }
    vexlo::WineRegistryFile file;
    file.load(text);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t open = rest.find('[');
        if (open == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(open + 1);
        const std::string_view path = rest.substr(0, rest.find(']'));
        (void)file.hasKey(path);
        for (const auto& [name, value] : file.values(path)) {
            (void)file.value(path, name);
        }
        (void)file.value(path, "");
        (void)file.linkTarget(path);
    }
    return 0;
}
