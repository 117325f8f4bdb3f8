#include "platform/posix/PosixEnvironment.h"

#include <cstdlib>
#include <string_view>

extern "C" char** environ;

namespace vexlo {

namespace {

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> PosixEnvironment::variable(const std::string& name) {
    if (name.empty() || name.find('=') != std::string::npos) {
        return std::nullopt;
    }
    if (const char* value = std::getenv(name.c_str())) {
        return std::string(value);
    }
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const auto equals = text.find('=');
        if (equals != std::string_view::npos &&
            SameNameIgnoringCase(text.substr(0, equals), name)) {
            return std::string(text.substr(equals + 1));
        }
    }
    return std::nullopt;
}

}  // namespace vexlo
