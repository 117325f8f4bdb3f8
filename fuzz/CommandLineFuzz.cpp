// Any arguments (the bytes split at zero bytes) give a request or a usage error, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/editor/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back().push_back(static_cast<char>(data[i]));
        }
    }
    const auto same = [](const std::string& path) { return path; };
    const auto unmapped = [](const std::string&) { return std::string(); };
    (void)vexlo::ParseCommandLine(args, same, same);
    (void)vexlo::ParseCommandLine(args, same, unmapped);
    return 0;
}
